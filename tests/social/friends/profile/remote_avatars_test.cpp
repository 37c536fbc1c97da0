/*
 * Covers avatars that come from a Google account: which keys count as remote, how the download
 * address and the round picture are made, which pictures a player is offered, and how loading
 * shares and limits downloads. A key is either a photo address or the name of a catalogue picture.
 * The loading tests put in a fetch that records each address and answers a frame later, so frames
 * have to run before a result can be seen.
 */
#include "social/friends/remote_avatars.h"

#include <gmock/gmock.h>

#include "backend/core/third_party/linking_data.h"
#include "engine/core/time.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Social::Friends;
namespace Data = Pelm::Core::User::ThirdPartyAuthentication::Data;

constexpr std::string_view kPhoto = "https://lh3.googleusercontent.com/a/ACg8ocK1x=s96-c";

TEST(RemoteAvatarsTest, OnlyAGooglePhotoAddressOfItsOwnFormIsRemote) {
  // The host's number may vary, its capitals do not matter, and both forms of the path are
  // accepted.
  for (const std::string_view key : {kPhoto, std::string_view("https://LH5.googleusercontent.com/a-/AOh14Gi")}) {
    EXPECT_TRUE(RemoteAvatars::IsRemote(key)) << key;
  }
  // Right in form but 36 + 240 = 276 characters long, so its length alone rules it out.
  const std::string tooLong = "https://lh3.googleusercontent.com/a/" + std::string(240, 'x');
  // The host has to match as a whole: it does not count as the start of a longer host name or as
  // part of a path. A query, a fragment, a port, another path or plain http also rules an address
  // out.
  for (const std::string_view key :
       {std::string_view("owl"), std::string_view(""), std::string_view("http://lh3.googleusercontent.com/a/x"),
        std::string_view("https://lh3.googleusercontent.com/a/x?sz=50"),
        std::string_view("https://lh3.googleusercontent.com/a/x#top"),
        std::string_view("https://lh3.googleusercontent.com:8443/a/x"),
        std::string_view("https://lh3.googleusercontent.com/b/x"),
        std::string_view("https://lh3.googleusercontent.com.example/a/x"),
        std::string_view("https://evil.example/lh3.googleusercontent.com/a/x"), std::string_view(tooLong)}) {
    EXPECT_FALSE(RemoteAvatars::IsRemote(key)) << key;
  }
}

TEST(RemoteAvatarsTest, TheRequestAsksForA256PixelSquareInPlaceOfAnyOptions) {
  // Options follow the last equals sign. Those present are replaced, and an address without any
  // gets them appended.
  EXPECT_EQ(RemoteAvatars::DownloadUrl(kPhoto), "https://lh3.googleusercontent.com/a/ACg8ocK1x=s256-c");
  EXPECT_EQ(RemoteAvatars::DownloadUrl("https://lh3.googleusercontent.com/a/ACg8"),
            "https://lh3.googleusercontent.com/a/ACg8=s256-c");
}

TEST(RemoteAvatarsTest, TheRoundPictureIsCutFromTheMiddleWithClearCornersAndAKeptCentre) {
  Image wide({300, 200}, {10, 20, 30, 255});
  // The cut is a square of the shorter side, 200, so (300 - 200) / 2 = 50 columns drop off on each
  // side and this pixel moves from column 149 to column 99.
  wide.At(149, 99) = {200, 0, 0, 255};
  const Image round = RemoteAvatars::RoundPixels(wide);
  ASSERT_EQ(round.Size(), PixelSize(200, 200));
  EXPECT_EQ(round.At(0, 0).a, 0);
  EXPECT_EQ(round.At(199, 199).a, 0);
  EXPECT_EQ(round.At(99, 99), (Pixel{200, 0, 0, 255})) << "the source's centre, 50 columns in";
  EXPECT_EQ(round.At(100, 1), RemoteAvatars::RingColor) << "8 pixels of ring at the top";
  // The ring scales with the picture: the share that gives 8 pixels at 200 would give 0.8 at 20,
  // and it is drawn one pixel wide.
  const Image small = RemoteAvatars::RoundPixels(Image({20, 20}, {10, 20, 30, 255}));
  EXPECT_EQ(small.At(10, 2), (Pixel{10, 20, 30, 255})) << "a ring of one pixel";
  EXPECT_EQ(small.At(10, 0).r, RemoteAvatars::RingColor.r);
}

TEST(RemoteAvatarsTest, APictureSizeIsReadFromItsHeader) {
  const std::string png = Image({300, 40}).EncodePng();
  EXPECT_EQ(RemoteAvatars::PictureSizeOf(png), PixelSize(300, 40));
  EXPECT_EQ(RemoteAvatars::PictureSizeOf("GIF89a......"), std::nullopt);
}

TEST(RemoteAvatarsTest, TheOfferedChoicesAreTheLinkedPictureAndAnEarlierRemoteOne) {
  const std::string earlier = "https://lh3.googleusercontent.com/a/older";
  std::vector<RemoteAvatars::Link> links(1);
  links[0].detail = Data::LinkStatusResponse{.app_party = Data::AppParty{.party = Data::ThirdParty::google}};
  links[0].social_account_info = Data::LinkAccountInfo{.profile_picture = std::string(kPhoto)};
  // The linked picture comes first, then the current one if it is remote too. A catalogue name is
  // not among these choices.
  EXPECT_THAT(RemoteAvatars::GooglePictureChoices(earlier, &links), testing::ElementsAre(kPhoto, earlier));
  EXPECT_THAT(RemoteAvatars::GooglePictureChoices("owl", &links), testing::ElementsAre(kPhoto));
  EXPECT_FALSE(RemoteAvatars::IsOrphaned(kPhoto, &links));
  const std::vector<RemoteAvatars::Link> none;
  // Without a link even the remote picture in use is no longer offered, and it counts as orphaned.
  // A catalogue name never depends on a link.
  EXPECT_THAT(RemoteAvatars::GooglePictureChoices(earlier, &none), testing::IsEmpty());
  EXPECT_TRUE(RemoteAvatars::IsOrphaned(kPhoto, &none));
  EXPECT_FALSE(RemoteAvatars::IsOrphaned("owl", &none));
}

class RemoteAvatarsLoadTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    // The lambda is no coroutine itself; it passes the fixture on as a parameter. A coroutine
    // keeps its parameters in its frame, whereas captures would live in the lambda object and
    // could be gone after the wait.
    RemoteAvatars::SetFetch([this](std::string url) -> Task<Sprite> { return Fetch(this, std::move(url)); });
  }

  static Task<Sprite> Fetch(RemoteAvatarsLoadTest* test, std::string url) {
    test->fetched.push_back(url);
    // Keeps the download open for a frame, so that another ask can arrive while it is under way.
    co_await NextFrame();
    if (test->failing) throw std::runtime_error("no answer");
    co_return Sprite::FromImage(Image({4, 4}, {1, 2, 3, 255}));
  }

  std::vector<std::string> fetched;
  bool failing = false;
};

TEST_F(RemoteAvatarsLoadTest, TwoAsksForOneNewKeyShareOneDownloadAndBothGetThePicture) {
  int answered = 0;
  // No frame runs between the two asks, so the second finds the first download still unfinished.
  for (int i = 0; i < 2; ++i) {
    RemoteAvatars::Load(std::string(kPhoto), [&answered](const Sprite& picture) { answered += picture ? 1 : 0; });
  }
  RunFrames(3);
  EXPECT_EQ(answered, 2);
  EXPECT_EQ(fetched.size(), 1u);
  EXPECT_TRUE(RemoteAvatars::TryGetLoaded(kPhoto).has_value());
}

TEST_F(RemoteAvatarsLoadTest, AFailedKeyIsNotAskedForAgainForAMinute) {
  failing = true;
  bool failed = false;
  // A failure is reported with an empty sprite, not by silence.
  RemoteAvatars::Load(std::string(kPhoto), [&failed](const Sprite& picture) { failed = !picture; });
  RunFrames(3);
  EXPECT_TRUE(failed);
  RunFor(30, 1);
  RemoteAvatars::Load(std::string(kPhoto), {});
  EXPECT_EQ(fetched.size(), 1u);
  // The second ask came after 30 seconds and started nothing. Another 31 make 61 since the
  // failure, so the next one downloads again.
  RunFor(31, 1);
  RemoteAvatars::Load(std::string(kPhoto), {});
  EXPECT_EQ(fetched.size(), 2u);
}

TEST_F(RemoteAvatarsLoadTest, AnImageThatAskedForACatalogueKeyMeanwhileKeepsIt) {
  Picture& image = Root().AddChild("Avatar").Add<Picture>();
  const Sprite catalogue = Sprite::FromImage(Image({2, 2}, {9, 9, 9, 255}));
  RemoteAvatars::Apply(image, std::string(kPhoto));
  image.SetSprite(catalogue);
  // The later ask replaces the earlier one, whose download is still under way. When that photo
  // arrives within the next frames, it must not overwrite the sprite set above.
  RemoteAvatars::Apply(image, "owl");
  RunFrames(3);
  EXPECT_EQ(image.GetSprite(), catalogue);
}

}  // namespace
}  // namespace Brackenhold::Testing
