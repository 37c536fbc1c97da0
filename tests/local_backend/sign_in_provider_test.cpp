/*
 * Asks the sign-in address for identity tokens and reads their claims back, to check whom a token
 * names and when it starts and ends. Requests go straight to the server's handler without a
 * signed-in player.
 */
#include "engine/core/date_time.h"
#include "engine/core/encoding.h"
#include "engine/core/text.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using SignInProviderTest = BackendTest;

HttpReply AskForAToken(TestBackend& backend, const Json& body) {
  return backend.Server().Handle(
      {.method = "POST", .url = "https://elsewhere.test/signin/token/", .body = body.Dump()});
}

// The claims are the middle of a token's three dot-separated parts. The signature is not checked
// here, and a part that cannot be decoded becomes JSON null, so the comparisons on it fail.
Json ClaimsOf(const std::string& token) {
  return Json::Parse(FromBase64Url(Text::Split(token, ".").at(1)).value_or("null"));
}

// The token carries the backend's time, an hour to run, and the account it was asked for; anything else asked is
// refused and signs nothing.
TEST_F(SignInProviderTest, SignsTheAskedAccountAtTheBackendsTimeAndRefusesWhatNamesNone) {
  // Two hours ahead, the backend's time cannot be mistaken for the caller's. The last check on the
  // time asks for 7000 seconds, which leaves 200 to spare.
  backend.Server().Run("advance-time", {"7200"});
  const std::int64_t now = backend.Server().Now();
  const HttpReply reply =
      AskForAToken(backend, Json::Object({{"iss", "google"}, {"sub", "sam.rivers@example.com"}, {"email", "s@x"}}));
  ASSERT_EQ(reply.status, 200);
  const Json claims = ClaimsOf(Json::Parse(reply.body)["id_token"].ToString());
  EXPECT_EQ(claims["iss"], "google");
  EXPECT_EQ(claims["sub"], "sam.rivers@example.com");
  EXPECT_EQ(claims["email"], "s@x");
  EXPECT_NEAR(static_cast<double>(claims["iat"].AsInt64().value_or(0)), static_cast<double>(now), 2);
  EXPECT_EQ(claims["exp"].AsInt64().value_or(0) - claims["iat"].AsInt64().value_or(0), 3600);
  EXPECT_GT(now, DateTime::UtcNow().ToUnixSeconds() + 7000) << "the backend's time, not the caller's";

  // In turn: an unknown issuer, no account, an account of 321 characters, and an email that is not
  // a string.
  for (const Json& bad : {Json::Object({{"iss", "elsewhere"}, {"sub", "x"}}), Json::Object({{"iss", "apple"}}),
                          Json::Object({{"iss", "apple"}, {"sub", std::string(321, 'x')}}),
                          Json::Object({{"iss", "apple"}, {"sub", "x"}, {"email", 5}})}) {
    const HttpReply refused = AskForAToken(backend, bad);
    EXPECT_EQ(refused.status, 400) << bad.Dump();
    EXPECT_FALSE(Json::Parse(refused.body).Has("id_token"));
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
