/*
 * Checks who may use the user routes and what a refused request leaves behind. One test alters,
 * swaps and ages access tokens; the other sends a row of bad requests and compares the player list
 * before and after them.
 */
#include "backend/core/tokens/jwt_utils.h"
#include "engine/core/encoding.h"
#include "engine/core/text.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using UserRoutesTest = BackendTest;
using Pelm::Core::JwtUtils::GenerateJwt;

TEST_F(UserRoutesTest, OnlyAGenuineAccessTokenOpensARecord) {
  const TestBackend::Player player = backend.RegisterPlayer();
  const TestBackend::Player other = backend.RegisterPlayer();
  const std::vector<std::string> mine = Text::Split(player.accessToken, ".");
  const std::vector<std::string> theirs = Text::Split(other.accessToken, ".");
  const auto statusWith = [&](const std::string& token) {
    return backend.Ask({.accessToken = token}, "GET", "/users/").status;
  };

  EXPECT_EQ(statusWith(""), 401);
  // The header and signature are the player's own, but the claims between them are another's, so
  // the signature no longer matches.
  EXPECT_EQ(statusWith(mine[0] + "." + theirs[1] + "." + mine[2]), 401);
  // A header that asks for no signature, followed by an empty one, must not be taken at its word.
  EXPECT_EQ(statusWith(ToBase64Url(R"({"alg":"none"})") + "." + theirs[1] + "."), 401);
  EXPECT_EQ(backend.Ask({}, "POST", "/users/refreshtoken/", Json::Object({{"refresh", player.accessToken}})).status,
            401);

  // A token runs 3600 seconds and its end is exclusive: it still opens the record at 3599 and is
  // refused one second later.
  clock->Advance(3599);
  EXPECT_EQ(statusWith(player.accessToken), 200);
  clock->Advance(1);
  EXPECT_THAT(backend.Ask(player, "GET", "/users/").body, testing::HasSubstr("BAD_TOKEN"));
}

TEST_F(UserRoutesTest, BadInputGetsAnErrorBodyAndChangesNothing) {
  const TestBackend::Player player = backend.RegisterPlayer();
  const TestBackend::Player other = backend.RegisterPlayer();
  backend.Ask(other, "POST", "/users/", R"({"username": "taken"})");
  const std::string& key = backend.Server().options.sdkToken;
  const TestBackend::Player app{.accessToken =
                                    GenerateJwt(Json::Object({{"iss", backend.Server().options.appId}}), key)};
  // Signed with the right key, so the 403 below comes from the issuer it names.
  const TestBackend::Player foreignApp{.accessToken = GenerateJwt(Json::Object({{"iss", "other"}}), key)};
  // Must be read after the username is taken and before the array below, whose requests are sent
  // while it is being built.
  const std::string before = backend.Server().Run("list-players");

  const std::pair<HttpReply, int> cases[] = {
      {backend.Ask(app, "POST", "/users/register/", "{broken"), 400},
      {backend.Ask(foreignApp, "POST", "/users/register/", "{}"), 403},
      {backend.Ask(player, "POST", "/users/", R"({"name": 7})"), 400},
      {backend.Ask(player, "POST", "/users/", R"({"name": "New", "properties": []})"), 400},
      {backend.Ask(player, "POST", "/users/", R"({"name": "New", "username": "taken"})"), 409},
      {backend.Ask(player, "POST", "/users/", std::string(100'000, '[')), 400},
      {backend.Ask(player, "POST", "/users/", std::string(2 << 20, ' ')), 413},
      {backend.Ask(player, "DELETE", "/users/"), 405},
      {backend.Ask(player, "GET", "/nothing/"), 404},
  };
  // Two of the cases pair a good new name with a bad second member, so a name saved before the
  // whole body was checked would show in the list compared at the end.
  for (const auto& [reply, status] : cases) {
    EXPECT_EQ(reply.status, status) << reply.body;
    EXPECT_EQ(reply.headers.Find("Content-Type"), "application/json");
    EXPECT_TRUE(Json::Parse(reply.body)["detail"].IsString());
  }
  EXPECT_EQ(backend.Server().Run("list-players"), before);
}

}  // namespace
}  // namespace Brackenhold::Testing
