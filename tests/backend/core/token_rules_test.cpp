/*
 * Checks the rules behind sign-in as plain functions: reading a token's times, deciding when it is
 * usable or due for renewal, choosing what a refusal leads to, and how long to wait. The time is
 * passed in as a number, so the limits can be tested to the second without waiting. The last test
 * runs in the backend fixture and covers the choice of an error code from a message.
 */
#include <gtest/gtest.h>

#include "backend/core/startup/init_failure_code.h"
#include "backend/core/tokens/auth_failure_policy.h"
#include "backend/core/tokens/token_timing.h"
#include "backend/core/user/player_info_sync.h"
#include "engine/core/encoding.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Pelm::Core {
namespace {

using enum AuthEndpoint;
using enum AuthFailureAction;

// The payload sits between two filler parts, as the reader of the times needs three parts but
// doesn't check a signature.
std::string TokenWith(std::string_view payload) { return "h." + ToBase64Url(payload) + ".s"; }

// The unusual capitals and the charset are deliberate input: each case built here also requires
// that the type is still recognised as JSON.
AuthFailure Failure(AuthEndpoint endpoint, int status, std::string body = R"({"detail": "no"})") {
  return {endpoint, status, "Application/JSON; charset=utf-8", std::move(body)};
}

TEST(TokenRules, TimesAreReadLenientlyFromAWellFormedToken) {
  // Numbers may come as text or with an exponent: 1.59e2 is 159. A value of the wrong kind, as in
  // the next line, counts as absent and doesn't spoil the token.
  EXPECT_EQ(JwtTimes::TryRead(TokenWith(R"({"iat": "12", "exp": 1.59e2})")), (JwtTimes{12, 159}));
  EXPECT_EQ(JwtTimes::TryRead(TokenWith(R"({"iat": true})")), JwtTimes{});
  // In turn: two parts, an empty payload, a length that base64 can't have, a payload that is no
  // object, four parts, and an end too large for 64 bits.
  for (const std::string& bad : {std::string("a.b"), std::string("a..c"), std::string("a.bbbbb.c"), TokenWith("[]"),
                                 TokenWith("{}") + ".d", TokenWith(R"({"exp": 99999999999999999999})")}) {
    EXPECT_EQ(JwtTimes::TryRead(bad), std::nullopt) << bad;
  }

  TokenTimesCache cache;
  // The cache holds two tokens. a and b are decoded, then found; c is the third decode and pushes
  // out a, so the last a is the fourth.
  for (const char* token : {"a", "b", "a", "b", "c", "a"}) cache.TryGet(token);
  EXPECT_EQ(cache.Decodes(), 4);
}

TEST(TokenRules, ATokenIsUsedAndRefreshedWithinItsMargins) {
  // The pairs are issue and end. An issue up to 30 s ahead of now is tolerated, and more than 10 s
  // must be left: 1011 passes at 1000, 1010 doesn't.
  EXPECT_TRUE(TokenTiming::IsValid({1030, 1011}, 1000));
  EXPECT_FALSE(TokenTiming::IsValid({1031, 0}, 1000));
  EXPECT_FALSE(TokenTiming::IsValid({0, 1010}, 1000));
  // Renewal is due 60 s before the end plus up to 60 more by the second argument: 4600 - 60 =
  // 4540, or 4480 at its highest. For a life of 100 s that would come too early, so half the life
  // is used: 1050.
  EXPECT_EQ(TokenTiming::RefreshAt({1000, 4600}, 0), 4540);
  EXPECT_EQ(TokenTiming::RefreshAt({1000, 4600}, 1), 4480);
  EXPECT_EQ(TokenTiming::RefreshAt({1000, 1100}, 0.3), 1050);
  EXPECT_EQ(TokenTiming::RefreshAt({1000, 0}, 0.3), std::nullopt);
}

TEST(TokenRules, OnlyTheBackendsOwnRefusalStopsSignIn) {
  // A registration is stopped by a JSON refusal, with one detail text excepted; a refresh needs a
  // 401 with a code. Anything else may come from something on the way and is retried.
  const std::pair<AuthFailure, AuthFailureAction> cases[] = {
      {Failure(Register, 403), Stop},
      {Failure(Register, 401), Stop},
      {Failure(Register, 401, R"({"detail": "Inaccessible app"})"), RetryLater},
      {{Register, 403, "text/html", R"({"detail": "no"})"}, RetryLater},
      {Failure(Refresh, 401, R"({"code": 7})"), Stop},
      {Failure(Refresh, 401, "{}"), RetryLater},
      {Failure(Refresh, 403), RetryLater},
      {Failure(Refresh, 401, R"({"code": "USER_DELETED"})"), ReRegister},
  };
  for (const auto& [failure, action] : cases) {
    // A new policy for each row, because it counts bad registrations and would carry them over.
    EXPECT_EQ(AuthFailurePolicy().OnFailure(failure, 0), action) << failure.Status << failure.Body;
  }
}

TEST(TokenRules, ThreeBadRegistrationsInARowStopForAnHour) {
  AuthFailurePolicy policy;
  // The 500 breaks the row, so the two 400s after it are numbers one and two, and the next is the
  // third.
  for (const int status : {400, 400, 500, 400, 400})
    EXPECT_EQ(policy.OnFailure(Failure(Register, status), 0), RetryLater);
  EXPECT_EQ(policy.OnFailure(Failure(Register, 400), 0), Stop);
  // One second short of the hour the stop still holds. At 3600 it is over, but a single 400 is
  // enough to stop again.
  EXPECT_EQ(policy.OnFailure(Failure(Register, 500), 3599), AlreadyStopped);
  EXPECT_EQ(policy.OnFailure(Failure(Register, 400), 3600), Stop);
}

TEST(TokenRules, TheBackOffGrowsAndHonoursTheServerUpToAnHour) {
  EXPECT_EQ(AuthBackoff::DelaySeconds(0, 0), 0.5);
  EXPECT_EQ(AuthBackoff::DelaySeconds(3, 1), 4);
  EXPECT_EQ(AuthBackoff::DelaySeconds(12, 0.5), 150);
  // A wait named by the server outranks the computed one, but 7200 s is cut to an hour.
  EXPECT_EQ(AuthBackoff::DelaySeconds(1, 0.2, 7200), 3600);

  const DateTime now(2026, 10, 5, 12, 0, 0, TimeKind::Utc);
  EXPECT_EQ(AuthBackoff::ParseRetryAfter(" 120 ", now), 120);
  // A date is turned into the seconds from now, here 90; one that has passed gives 0, while
  // unreadable text gives no value.
  EXPECT_EQ(AuthBackoff::ParseRetryAfter("Mon, 05 Oct 2026 12:01:30 GMT", now), 90);
  EXPECT_EQ(AuthBackoff::ParseRetryAfter("Sun, 04 Oct 2026 12:00:00 GMT", now), 0);
  for (const char* bad : {"", "-1", "soon"}) EXPECT_EQ(AuthBackoff::ParseRetryAfter(bad, now), std::nullopt);
}

TEST(TokenRules, ThePlayerRecordIsFetchedAgainForAnotherPlayerBuildOrLanguageADayLaterOrAfterTheClockWentBack) {
  const PlayerInfoSyncRecord last{.user = "u", .build = "1.0+100", .locale = "English", .at = 1000};
  const auto isDue = [&](std::string_view user, std::string_view build, std::string_view locale, std::int64_t now) {
    return PlayerInfoSync::IsDue(last, user, build, locale, now);
  };
  // One second short of a day the record is still good; the rows below change one thing at a time.
  EXPECT_FALSE(isDue("u", "1.0+100", "English", 1000 + 86399));
  EXPECT_TRUE(isDue("u", "1.0+100", "English", 1000 + 86400));
  EXPECT_TRUE(isDue("u", "1.0+100", "English", 999)) << "the clock went back";
  EXPECT_TRUE(isDue("v", "1.0+100", "English", 1000));
  EXPECT_TRUE(isDue("", "1.0+100", "English", 1000));
  EXPECT_TRUE(isDue("u", "1.0+101", "English", 1000));
  EXPECT_TRUE(isDue("u", "1.0+100", "Persian", 1000));
  EXPECT_TRUE(PlayerInfoSync::IsDue(std::nullopt, "u", "1.0+100", "English", 1000));
}

using StartFailureTest = Testing::BackendTest;

TEST_F(StartFailureTest, AFailureWithoutACodeGetsOneFromItsMessage) {
  const auto codeOf = [](const char* message) {
    return DetermineInitializationFailureCode(std::make_exception_ptr(std::runtime_error(message)), false);
  };
  // Letter case doesn't matter in the message, and a text with no known phrase falls back to
  // NotReady.
  EXPECT_EQ(codeOf("RATE LIMIT hit"), PelmExceptionErrorCode::TooManyRequests);
  EXPECT_EQ(codeOf("bad configuration"), PelmExceptionErrorCode::MisConfiguration);
  EXPECT_EQ(codeOf("odd"), PelmExceptionErrorCode::NotReady);
}

}  // namespace
}  // namespace Brackenhold::Pelm::Core
