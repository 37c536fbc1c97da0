/*
 * Fetches account pictures by URL straight from the server's handler, with no player or token, and
 * checks their type, decoded size and which names are refused.
 */
#include "engine/render/image.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using GooglePhotosTest = BackendTest;

TEST_F(GooglePhotosTest, AnAccountsPictureComesAtTheSizeAskedAndNothingElseIsServed) {
  const auto fetch = [&](std::string_view picture) {
    return backend.Server().Handle({.url = "https://api-default.pelm.test/photos/a/" + std::string(picture)});
  };
  const HttpReply sized = fetch("sam-rivers=s256-c");
  ASSERT_EQ(sized.status, 200);
  EXPECT_EQ(sized.headers.Find("Content-Type"), "image/png");
  EXPECT_EQ(Image::Decode(sized.body)->Size(), PixelSize(256, 256));
  EXPECT_EQ(fetch("noor-hashemi").status, 200) << "without options, a size of its own";
  // An unknown account, an encoded path that leads out of the folder with ../, an oversized
  // picture and a name in the wrong case: each must end in 404.
  for (const char* missing : {"nobody", "..%2Fsettings%2Fsign_in", "sam-rivers=s99999-c", "SAM-RIVERS"}) {
    EXPECT_EQ(fetch(missing).status, 404) << missing;
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
