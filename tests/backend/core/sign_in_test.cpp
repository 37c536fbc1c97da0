/*
 * Drives the client's sign-in from start to recovery against a backend whose requests are recorded
 * and whose answers can be delayed or replaced. A test sets the scene through the network, a
 * clock, a setting or an injected answer, lets virtual time pass, then counts the requests made
 * and the ready and failure events that the fixture collected. Order matters throughout: an answer
 * has to be injected before the request it is meant for, and the stored tokens are copied before
 * the step that may replace them.
 */
#include "backend/core/data_utils.h"
#include "backend/core/tokens/authenticate.h"
#include "backend/core/tokens/jwt_utils.h"
#include "backend/core/user/user_api_handler.h"
#include "backend/core/user/user_prefs.h"
#include "engine/core/encoding.h"
#include "engine/core/text.h"
#include "engine/net/http.h"
#include "engine/scene/lifecycle.h"
#include "engine/storage/settings.h"
#include "support/backend/backend_test.h"
#include "support/row_name.h"

namespace Brackenhold::Pelm::Core {
namespace {

using namespace Testing;
using enum PelmExceptionErrorCode;
using testing::ElementsAre;
using testing::HasSubstr;

class SignInTest : public BackendTest {
 protected:
  void OnRunStarted() override {
    BackendTest::OnRunStarted();
    PelmServices::OnServicesReady->Add({this, [this] { ++readyEvents; }});
    PelmServices::OnInitializationFailed->Add(
        {this, [this](const PelmException& error) { failures.push_back(error); }});
  }

  // Reduces the recorded requests to "METHOD path" in the order they were seen, so that a test can
  // state a whole conversation and an extra or missing request shows up as well. The record runs
  // on across Restart.
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const auto& seen : backend.Seen())
      calls.push_back(seen.request.method + " " + DataUtils::PathOf(seen.request.url));
    return calls;
  }

  /// As the authentication manager does while it waits for the client.
  void PollFor(int seconds) {
    // Asks at 0, 5, 10 and so on while the client isn't ready, and stops early once it is.
    // PollFor(600) on a client that stays offline therefore makes 120 calls, many more than the
    // number of attempts that should come of them.
    for (int passed = 0; passed < seconds && !PelmServices::Ready(); passed += 5) {
      PelmServices::InitializeAsync();
      Idle(5);
    }
  }

  // The time passes between pausing and resuming, so the client learns of it only on its return.
  // Advancing the clock outside the pause would be ordinary running time and would not count as a
  // long absence.
  void PauseFor(double seconds) {
    Lifecycle::SetPaused(true);
    clock->Advance(seconds);
    Lifecycle::SetPaused(false);
  }

  int readyEvents = 0;
  std::vector<PelmException> failures;
};

TEST_F(SignInTest, AFirstStartRegistersAndFetchesOnceAndARestartSendsNothing) {
  // Three callers ask before the first answer is in; the single registration expected below shows
  // that they share one start.
  for (int caller = 0; caller < 3; ++caller) PelmServices::InitializeAsync();
  SignIn();
  Idle(5);
  EXPECT_THAT(Calls(), ElementsAre("POST /api/users/register/", "GET /api/users/"));
  EXPECT_EQ(readyEvents, 1);
  EXPECT_THAT(failures, testing::IsEmpty());
  const UserInfo player = PelmServices::UserInfo();
  EXPECT_EQ(player.public_id.size(), 8);
  EXPECT_TRUE(player.FindLinkableParty(ThirdPartyType::google)) << "Linking must work in the first run";

  Restart();
  SignIn();
  Idle(5);
  // The count covers both runs, so 2 is still the registration and fetch of the first: the stored
  // tokens and player record were enough for the second.
  EXPECT_EQ(backend.Count(), 2);
  EXPECT_EQ(PelmServices::UserInfo().uuid, player.uuid);

  // A day makes both the token and the player record too old, hence a refresh and a new fetch. The
  // refresh instead of a registration is what keeps the player the same.
  clock->MoveWallClock(86400);
  Restart();
  SignIn();
  EXPECT_THAT(Calls(), ElementsAre(testing::_, testing::_, "POST /api/users/refreshtoken/", "GET /api/users/"));
}

TEST_F(SignInTest, ShortLivedTokensAreRefreshedAheadOfTheirEnd) {
  backend.Server().options.accessTokenSeconds = 300;
  SignIn();
  // 200 rounds of 7 s are 1400 s, more than four token lives. A refresh comes at most 240 s after
  // the last, so at least five must fit, and a request in between must not meet a lapsed token.
  for (int round = 0; round < 200; ++round) {
    Idle(7);
    ASSERT_EQ(Await(DataUtils::Send({.route = "/users/"})).status, 200);
  }
  double issuedAt = backend.Seen("/register/").front().at;
  EXPECT_GE(backend.Count("/refreshtoken/"), 5);
  for (const auto& refresh : backend.Seen("/refreshtoken/")) {
    // A token is renewed 60 to 120 s before its end. With a life of 300 s that is 180 to 240 s
    // after it was issued, or 210 give or take 30, with one second to spare. The exchange yields
    // the previous time and stores this one for the next round.
    EXPECT_NEAR(refresh.at - std::exchange(issuedAt, refresh.at), 210, 31);
  }
  EXPECT_EQ(readyEvents, 1);
}

TEST_F(SignInTest, AWrongDeviceClockDoesNotMatter) {
  // The server gets a clock of its own, two hours ahead, before the first request. By the device's
  // clock a new token would seem issued in the future, which TokenTiming::IsValid rejects beyond
  // 30 s.
  const auto serverClock = std::make_shared<VirtualClock>();
  serverClock->MoveWallClock(7200);
  backend.Server().options.clock = serverClock;
  SignIn();
  // The offset is the server's time minus the device's, so a server that is ahead gives a positive
  // number.
  EXPECT_EQ(UserPrefs::DeviceTimeOffset(), 7200);
  EXPECT_EQ(backend.Count("/refreshtoken/"), 0);
}

TEST_F(SignInTest, AfterTenMinutesOfflineItRegistersOnceHoweverOftenItIsAsked) {
  Http::SetOnline(false);
  PollFor(600);
  EXPECT_EQ(failures.front().ErrorCode, TransportError);
  // 120 calls were made offline. Those that arrive while a retry is pending must wait for it
  // instead of counting as attempts, or the back-off would have no effect.
  EXPECT_LT(CountLogged("Initialization failed (attempt"), 20) << "Waiting callers are no failed starts";

  Http::SetOnline(true);
  PollFor(300);
  EXPECT_TRUE(PelmServices::Ready());
  // The offline attempts did not reach the backend, so this one registration is the successful
  // one.
  EXPECT_EQ(backend.Count("/register/"), 1);
}

TEST_F(SignInTest, AnOverflowingQueueDoesNotPutTheRetryOff) {
  backend.Inject("/register/", Faults::Answer(503, "{}", {{"Retry-After", "15"}}));
  // Waits for the 503 to arrive, so that the callers below meet a client that is holding back for
  // 15 s.
  Await(PelmServices::InitializeAwaitableAsync());
  // 200 of the 230 callers fit the queue; the other 30 are turned away with the capacity error,
  // which is why the first and the last failure differ below.
  for (int caller = 0; caller < 230; ++caller) PelmServices::InitializeAsync();
  EXPECT_THAT(PelmServices::GetQueueStatus(), HasSubstr("Queued: 200 [Normal: 200]"));
  // Still inside the 15 s the server asked for. The 2 s further down bring the total to 16.5, by
  // which time the retry has run and emptied the queue.
  Idle(14.5);
  EXPECT_EQ(backend.Count("/register/"), 1);
  EXPECT_EQ(failures.front().ErrorCode, ServiceUnavailable);
  EXPECT_THAT(failures.back().what(), HasSubstr("capacity exceeded (200)"));

  Idle(2);
  EXPECT_TRUE(PelmServices::Ready());
  EXPECT_EQ(PelmServices::QueuedRequestCount(), 0);
}

// The phone's clock set a day either way while the game runs, the server's staying put: the token is judged by the
// new time at once and refreshed, not at the next timed check an hour on.
TEST_F(SignInTest, ADeviceClockSetADayEitherWayWhileRunningRefreshesAtOnce) {
  backend.Server().options.clock = std::make_shared<VirtualClock>();
  SignIn();
  // The first jump puts the token past its end; the second puts the refreshed one two days before
  // its issue. Both ways of being invalid must lead to exactly one refresh, so the count is taken
  // anew before each jump.
  for (const double jump : {86400.0, -2 * 86400.0}) {
    const int refreshes = backend.Count("/refreshtoken/");
    clock->MoveWallClock(jump);
    Idle(1);
    EXPECT_TRUE(PelmServices::Ready()) << jump;
    EXPECT_EQ(backend.Count("/refreshtoken/"), refreshes + 1) << jump;
    EXPECT_EQ(Await(DataUtils::Send({.route = "/users/"})).status, 200) << jump;
  }
  // The jumps add up to 86400 - 172800 = -86400: the device ends a day behind, and the server's
  // lead is a day.
  EXPECT_NEAR(static_cast<double>(UserPrefs::DeviceTimeOffset()), 86400, 2);
  EXPECT_THAT(failures, testing::IsEmpty());
}

TEST_F(SignInTest, RecoveringFromALapsedTokenRaisesReadyAgain) {
  SignIn();
  Http::SetOnline(false);
  // Offline for longer than the token lives, so readiness is lost and not merely at risk. Recovery
  // must then raise the event a second time for subscribers that stopped at the loss.
  Idle(4200);
  EXPECT_FALSE(PelmServices::Ready());
  Http::SetOnline(true);
  Idle(301);
  EXPECT_TRUE(PelmServices::Ready());
  EXPECT_EQ(readyEvents, 2);
}

TEST_F(SignInTest, AStartThatOutlastsItsCallerStillEndsReady) {
  backend.Inject("api-default", Faults::AnswerLate(9), 2);
  // The start is made under a limit of 10 s, so answers that are 9 s late still arrive in time.
  Settings::Override("backend", Json::Parse(R"({"SDKSettings": {"requestTimeout": 10}})"));
  PelmServices::InitializeAsync();
  // The shorter limit is for the second caller: it gives up waiting while the start it joined goes
  // on. The limit is put back afterwards so that the start's next request can outlast its 9 s too.
  Settings::Override("backend", Json::Parse(R"({"SDKSettings": {"requestTimeout": 1}})"));
  Await(PelmServices::InitializeAwaitableAsync());
  Settings::Override("backend", Json::Parse(R"({"SDKSettings": {"requestTimeout": 10}})"));
  // Two answers of 9 s take 18 s in a row; the second caller's wait has already used up part of
  // that.
  Idle(17);
  ASSERT_EQ(failures.size(), 1);
  EXPECT_STREQ(failures[0].what(), "Initialization timed out during existing initialization");
  EXPECT_EQ(readyEvents, 1);
}

TEST_F(SignInTest, AThrowingSubscriberDoesNotSilenceTheNext) {
  // Subscribed between the fixture's counter and the one below. A total of 2 means that both were
  // called, though the handler between them threw.
  PelmServices::OnServicesReady->Add([] { throw std::runtime_error("oops"); });
  PelmServices::OnServicesReady->Add({this, [this] { ++readyEvents; }});
  SignIn();
  EXPECT_EQ(readyEvents, 2);
  EXPECT_EQ(CountLogged("Exception in OnServicesReady handler: runtime_error: oops"), 1);
}

TEST_F(SignInTest, ADeletedPlayerRegistersOnceMoreInARun) {
  SignIn();
  const std::string first = PelmServices::UserInfo().uuid;
  backend.Server().Run("delete-player", {first});
  EXPECT_EQ(Await(DataUtils::Send({.route = "/users/"})).status, 401);
  // No call asks for a new sign-in here: the client has to notice the loss and register a new
  // player by itself.
  Idle(602);
  EXPECT_TRUE(PelmServices::Ready());
  EXPECT_NE(PelmServices::UserInfo().uuid, first);
  EXPECT_EQ(readyEvents, 2);

  // A second deletion in the same run ends in an error and not in a third player. The count of 2
  // below is the first sign-in and its one replacement, a limit that prevents endless registering.
  backend.Server().Run("delete-player", {PelmServices::UserInfo().public_id});
  EXPECT_THAT(AwaitFailure(Authenticate::RefreshTokenIfNeeded(true)).what(),
              HasSubstr("Pelm refused the refresh token"));
  EXPECT_EQ(backend.Count("/register/"), 2);
}

TEST_F(SignInTest, APlayerReplacedDuringAModulesRefreshBecomesReadyToo) {
  SignIn();
  backend.Server().Run("delete-player", {PelmServices::UserInfo().uuid});
  // The forced refresh succeeds although the player is gone, because a deleted player's refusal
  // leads to a new registration. It comes from outside the start, which must still end ready with
  // the new player.
  Await(Authenticate::RefreshTokenIfNeeded(true));
  Idle(602);
  EXPECT_TRUE(PelmServices::Ready());
}

TEST_F(SignInTest, AWrongSdkTokenGivesOneAttemptAnHourOrAfterALongPause) {
  Settings::Override("backend", Json::Parse(R"({"SDKSettings": {"sdkToken": "wrong"}})"));
  // 719 calls over 3595 s yield one request, since a refusal of the app's credentials stops
  // sign-in for an hour. The 10 s that follow cross the 3600 mark and bring the second attempt.
  PollFor(3595);
  EXPECT_EQ(backend.Count(), 1);
  ASSERT_EQ(failures.size(), 1);
  EXPECT_THAT(failures[0].what(), HasSubstr("check the app id and SDK token"));
  Idle(10);
  EXPECT_EQ(backend.Count(), 2);

  // A pause of 599 s changes nothing, while one of 600 s lifts the stop. Only 1219 s have passed
  // since the second attempt by the end, so the third is owed to the pause and not to the hour.
  PauseFor(599);
  Idle(10);
  EXPECT_EQ(backend.Count(), 2);
  PauseFor(600);
  Idle(10);
  EXPECT_EQ(backend.Count(), 3);
}

TEST_F(SignInTest, AnAnswerWithoutBothTokensKeepsTheStoredPair) {
  SignIn();
  const TokenData stored = *UserPrefs::TokenData();
  // The last body carries a genuine access token but no refresh token. Taking over half an answer
  // would leave a pair that can't be renewed, so it must fail just as the unreadable ones do.
  for (const std::string& body : {std::string("{}"), std::string("null"), std::string("<html>"),
                                  Json::Object({{"access", stored.Access}}).Dump()}) {
    backend.Inject("/refreshtoken/", Faults::Answer(200, body));
    EXPECT_STREQ(AwaitFailure(Authenticate::RefreshTokenIfNeeded(true)).what(),
                 "Failed to deserialize token data from refresh response");
  }
  // Compared after a restart, so that the pair kept for the next run is checked too.
  Restart();
  EXPECT_EQ(UserPrefs::TokenData(), stored);
}

TEST_F(SignInTest, CallersShareOneRefreshWhichNeverOverwritesNewerTokens) {
  SignIn();
  // The 3 s hold the refresh open while the registration below stores newer tokens. Its answer
  // then comes last but is older, and must be dropped.
  backend.Inject("/refreshtoken/", Faults::AnswerLate(3));
  const auto both = WhenAll({Authenticate::RefreshTokenIfNeeded(true), Authenticate::RefreshTokenIfNeeded(true)});
  Await(Authenticate::RegisterOnce(true));
  const TokenData newer = *UserPrefs::TokenData();
  Await(both);
  EXPECT_EQ(backend.Count("/refreshtoken/"), 1);
  EXPECT_EQ(UserPrefs::TokenData(), newer);
}

/// A refresh token that runs out this many seconds after the server's now, or, when `token` is set, that text.
struct StoredRefresh {
  const char* name;
  std::int64_t secondsLeft = 0;
  // Null means that a token is built from secondsLeft; a text that is set is used as it is and
  // secondsLeft is ignored.
  const char* token = nullptr;
  bool sent = false;
};

std::string RefreshToken(const StoredRefresh& row) {
  if (row.token) return row.token;
  // Counted from the server's time as the client reckons it, so the seconds left hold even if the
  // device's clock is off.
  const Json claims = Json::Object({{"token_type", "refresh"}, {"exp", JwtUtils::ServerNow() + row.secondsLeft}});
  return "h." + ToBase64Url(claims.Dump()) + ".s";
}

// Only a refresh token with more than the safety margin left goes out; any other is refused before a request, so a
// lapsed token is never sent, and the stored pair stays as it was.
class LapsedRefreshTokenTest : public SignInTest, public testing::WithParamInterface<StoredRefresh> {};

TEST_P(LapsedRefreshTokenTest, OnlyATokenWithLifeLeftIsSent) {
  SignIn();
  // Taken after sign-in, so that the comparison below covers just the refresh under test.
  const int sent = backend.Count("/refreshtoken/");
  const TokenData stored{.Access = "", .Refresh = RefreshToken(GetParam())};
  UserPrefs::SetTokenData(stored);

  // Fails for every row, with or without a request: either the client refuses the token itself or
  // the backend does. In both cases the stored pair must survive.
  const PelmException failure = AwaitFailure(Authenticate::RefreshTokenIfNeeded(false));
  EXPECT_EQ(backend.Count("/refreshtoken/") - sent, GetParam().sent ? 1 : 0);
  if (!GetParam().sent) {
    EXPECT_STREQ(failure.what(), "Refresh token is invalid. Re-register player.");
    EXPECT_EQ(failure.ErrorCode, InvalidRequest);
  }
  EXPECT_EQ(UserPrefs::TokenData(), stored);
}

// The margin is 10 s and has to be exceeded: 10 left is refused, 11 goes out. TokenTiming::IsValid
// draws the same line.
INSTANTIATE_TEST_SUITE_P(Tokens, LapsedRefreshTokenTest,
                         testing::Values(StoredRefresh{.name = "LapsedAnHourAgo", .secondsLeft = -3600},
                                         StoredRefresh{.name = "TenSecondsLeft", .secondsLeft = 10},
                                         StoredRefresh{.name = "Missing", .token = ""},
                                         StoredRefresh{.name = "Unreadable", .token = "not.a.token"},
                                         // Past the margin: the request goes, and this unsigned token is refused.
                                         StoredRefresh{.name = "ElevenSecondsLeft", .secondsLeft = 11, .sent = true}),
                         RowName{});

/// How the backend refuses a refresh.
struct RefreshRefusal {
  const char* name;
  int status;
  const char* body;
};

// A registration replaces the tokens while a refresh is out; the refresh is then refused. The refusal speaks of
// tokens that are no longer stored, so it must neither clear nor mix the new pair, nor stop sign-in, nor register
// once more.
class RefusalOfReplacedTokensTest : public SignInTest, public testing::WithParamInterface<RefreshRefusal> {};

TEST_P(RefusalOfReplacedTokensTest, KeepsTheNewPairWholeAndSignInGoingOn) {
  SignIn();
  const RefreshRefusal refusal = GetParam();
  backend.Inject("/refreshtoken/", [refusal](const HttpRequest&, LocalBackend::Backend&) {
    // Sent as JSON because a refusal of another type isn't taken for the backend's own, and the
    // row would then test less than it says.
    HttpReply reply{.status = refusal.status, .headers = {{"Content-Type", "application/json"}}, .body = refusal.body};
    // Late enough for the registration to finish first; without the delay the refusal would
    // concern the tokens still stored.
    reply.delaySeconds = 3;
    return reply;
  });
  const auto refresh = Authenticate::RefreshTokenIfNeeded(true);
  Await(Authenticate::RegisterOnce(true));
  const TokenData newer = *UserPrefs::TokenData();

  EXPECT_THAT(AwaitFailure(refresh).what(), HasSubstr("The tokens changed while refreshing; ignoring the answer"));
  EXPECT_EQ(UserPrefs::TokenData(), newer);
  EXPECT_EQ(Authenticate::StoppedError(), nullptr);
  // One from signing in and one from RegisterOnce. A third would mean that the late refusal had
  // been acted on.
  EXPECT_EQ(backend.Count("/register/"), 2);
  Restart();
  EXPECT_EQ(UserPrefs::TokenData(), newer);
  EXPECT_EQ(Await(DataUtils::Send({.route = "/users/"})).status, 200);
}

// With unchanged tokens the first row would call for a new registration and the second for a stop,
// as the policy's own tests show for such codes. Here they must have no such effect.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalOfReplacedTokensTest,
    testing::Values(
        RefreshRefusal{"PlayerDeleted", 401, R"({"code": "USER_DELETED", "detail": "The player was deleted"})"},
        RefreshRefusal{"TokenRefused", 401, R"({"code": "BAD_TOKEN", "detail": "Token is invalid or expired"})"},
        RefreshRefusal{"Unavailable", 503, R"({"code": "UNAVAILABLE", "detail": "Try later"})"}),
    RowName{});

}  // namespace
}  // namespace Brackenhold::Pelm::Core
