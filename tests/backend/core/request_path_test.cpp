/*
 * Exercises the way a request takes through the list of API hosts: sending, classifying the
 * outcome, moving to the next host, and parking a host that keeps failing. The fixture signs in
 * and adds a second host, then faults injected for one host or for all POSTs decide what each
 * attempt meets. Parks are stored in the preferences and measured by the wall clock, so several
 * tests restart the app or move that clock. The remaining tests cover token blanking, the choice
 * of host names and the wording of server errors.
 */
#include "backend/core/data_utils.h"
#include "backend/core/errors/error_body.h"
#include "backend/core/hosts/host_names.h"
#include "backend/core/tokens/authenticate.h"
#include "backend/core/user/user_prefs.h"
#include "engine/core/text.h"
#include "engine/net/http.h"
#include "engine/storage/prefs.h"
#include "foundation/analytics/analytics_prefs.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Pelm::Core {
namespace {

using namespace Testing;
using testing::ElementsAre;

constexpr const char* kFirst = "api-default.pelm.test";
constexpr const char* kSecond = "api-two.pelm.test";

class RequestPathTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    SignIn();
    // Set after signing in, which leaves two hosts in order: kFirst, then kSecond. The tests count
    // sends to kSecond to see whether a request moved on.
    ApiHost::SetAlternateHosts({kSecond});
  }

  // A POST, since repeating a write is what failover has to be careful about. The route gains its
  // /api part on the way, as the time-out message further down shows.
  static Task<HttpResponse> Post(CancellationToken token = {}) {
    return DataUtils::Send({.method = "POST", .route = "/users/", .body = "{}"}, std::move(token));
  }

  // Three failed rounds park the host. Both posts of a round are refused together, yet they count
  // as one failure: when the third round begins four sends have been refused and kFirst is still
  // current. The idle second keeps the rounds apart.
  void FailThreeTimes() {
    for (int failure = 0; failure < 3; ++failure) {
      EXPECT_EQ(ApiHost::CurrentHost(), kFirst);
      backend.Inject(kFirst, Faults::Refuse(), 2);
      Await(WhenAll({Post(), Post()}));
      Idle(1);
    }
  }
};

TEST_F(RequestPathTest, OnlyARequestThatNeverArrivedGoesToTheNextHost) {
  struct Case {
    Fault fault;
    int status;
    int resends;
  };
  // A refusal and a 522 mean the write did not arrive, so it is sent again and ends in 200. After
  // a 524, a lost answer or a 500 the backend may have carried it out, so the result goes back to
  // the caller; a lost answer has status 0.
  const Case cases[] = {{Faults::Refuse(), 200, 1},
                        {Faults::Answer(522, ""), 200, 1},
                        {Faults::Answer(524, ""), 524, 0},
                        {Faults::DropAnswer(), 0, 0},
                        {Faults::Answer(500, "{}"), 500, 0}};
  for (const auto& [fault, status, resends] : cases) {
    const int before = backend.Count(kSecond);
    backend.Inject(kFirst, fault);
    EXPECT_EQ(Await(Post()).status, status);
    EXPECT_EQ(backend.Count(kSecond) - before, resends) << status;
  }

  // Now both hosts refuse. Each is tried once, making 2 sends, and the caller gets the error as a
  // result instead of an endless round.
  backend.Inject("POST", Faults::Refuse(), TestBackend::kAlways);
  const int before = backend.Count();
  EXPECT_EQ(Await(Post()).error, "Cannot connect to the host");
  EXPECT_EQ(backend.Count() - before, 2);
}

TEST_F(RequestPathTest, AHangingHostTimesOutAfterTenSecondsAndThePostIsNotRepeated) {
  backend.Inject(kFirst, Faults::Hang());
  const double start = clock->MonotonicSeconds();
  // A time-out is thrown, unlike the connection errors above, which come back in the response. The
  // hanging host may have received the write, so the second host must see nothing.
  const PelmException error = AwaitFailure(Post());
  EXPECT_NEAR(clock->MonotonicSeconds() - start, 10, 0.05);
  EXPECT_EQ(error.ErrorCode, PelmExceptionErrorCode::Timeout);
  EXPECT_STREQ(error.what(), "Request timed out (path: /api/users/)");
  EXPECT_EQ(backend.Count(kSecond), 0);
}

TEST_F(RequestPathTest, AParkSurvivesARestartAndDoublesUntilASuccess) {
  FailThreeTimes();
  Restart();
  EXPECT_EQ(ApiHost::CurrentHost(), kSecond);

  // The first park lasts 600 seconds, so kFirst is current again and can fail three more times.
  // The second park is twice as long: 1190 seconds are not enough, and 10 more make the 1200.
  clock->MoveWallClock(600);
  FailThreeTimes();
  clock->MoveWallClock(1190);
  EXPECT_EQ(ApiHost::CurrentHost(), kSecond);
  clock->MoveWallClock(10);
  EXPECT_TRUE(Await(Post()).IsOk());
  // A success removes the stored record, so the doubled length is not carried over to later
  // failures.
  EXPECT_FALSE(Prefs::HasKey(ApiHost::ParkedKey));
}

TEST_F(RequestPathTest, NeitherBeingOfflineNorCancellingCountsAgainstAHost) {
  backend.Inject(kFirst, Faults::Hang(), TestBackend::kAlways);
  for (int round = 0; round < 6; ++round) {
    // Rounds 0 to 2 are online and cancelled, rounds 3 to 5 are offline. Three of either kind
    // would be enough to park the host if they counted. Two idle seconds stay well below the
    // time-out of ten, so the cancellation is what ends the call.
    Http::SetOnline(round < 3);
    const CancellationSource cancellation;
    const auto call = Post(cancellation.Token());
    Idle(2);
    cancellation.Cancel();
    EXPECT_EQ(Await(call).result, HttpResult::ConnectionError);
  }
  EXPECT_EQ(ApiHost::CurrentHost(), kFirst);
}

TEST_F(RequestPathTest, ABuilderThatIgnoresThePinIsMovedAndOneThatThrowsEndsTheCall) {
  backend.Inject(kFirst, Faults::Refuse(), TestBackend::kAlways);
  // Built once, outside the failover, so it names kFirst for good. The sender has to move it to
  // the next host itself; otherwise the second attempt would meet the same refusal.
  const HttpRequest fixed = ApiRequest{.route = "/users/"}.Build();
  EXPECT_TRUE(Await(DataUtils::SendWithFailover([=] { return fixed; }, 10)).IsOk());

  int builds = 0;
  // The first build is refused by kFirst, which calls for a second one, and that one throws. The
  // call then ends with status 0 instead of letting the exception out. A builder that yields no
  // request is a caller's mistake and does throw.
  const auto once = [&] { return builds++ == 0 ? fixed : throw std::runtime_error("no"); };
  EXPECT_EQ(Await(DataUtils::SendWithFailover(once, 10)).status, 0);
  EXPECT_THROW(Await(DataUtils::SendWithFailover([] { return std::nullopt; }, 10)), std::invalid_argument);
}

TEST_F(RequestPathTest, OnlyBadTokenForTheCurrentTokenBlanksIt) {
  const TokenData stored = *UserPrefs::TokenData();
  backend.Inject("POST", Faults::Answer(401, R"({"detail": "no"})"));
  Await(Post());
  // This request carries a token other than the stored one, so a complaint about it says nothing
  // about the stored token. The 401 before it lacks the BAD_TOKEN code and changes nothing either.
  Await(DataUtils::Send({.route = "/users/", .headers = {{"Authorization", "Bearer older"}}}));
  EXPECT_EQ(UserPrefs::TokenData(), stored);

  backend.Inject("POST", Faults::Answer(401, R"({"code": "BAD_TOKEN"})"));
  Await(Post());
  // The refresh token must survive the blanking, because the refresh below uses it to get a
  // working token without a new sign-in.
  EXPECT_EQ(UserPrefs::TokenData(), (TokenData{.Refresh = stored.Refresh}));
  Await(Authenticate::RefreshTokenIfNeeded());
  EXPECT_TRUE(Await(Post()).IsOk());
}

TEST_F(RequestPathTest, TheHostListTakesOnlyOurOwnNamesInOrder) {
  clock->SetZoneId("Asia/Tehran");
  AnalyticsPrefs::SetStore(Store::CafeBazaar);
  // The first five are turned down: a foreign domain, nothing after "api-", another prefix, our
  // name inside a longer one, and 59 letters after "api-". The sixth, once trimmed and lowercased,
  // is kFirst again. The repeated api-a counts once, and api-c is left out after two new names
  // were taken.
  ApiHost::SetAlternateHosts({"api.evil.test", "api-.pelm.test", "www.pelm.test", "api.pelm.test.evil.test",
                              "api-" + std::string(59, 'a') + ".pelm.test", " API-Default.pelm.test", "api-a.pelm.test",
                              "api-a.pelm.test", "api-b.pelm-regional.test", "api-c.pelm.test"});
  // The Windows name and the IANA name of one zone must lead to the same code, or players in one
  // place would be sent to different hosts.
  const std::string code = ServerCode::FromTimeZoneId("Iran Standard Time").value();
  EXPECT_EQ(code, ServerCode::FromTimeZoneId("Asia/Tehran"));
  EXPECT_THAT(ApiHost::Hosts(), ElementsAre("api.pelm-regional.test", ServerCode::HostFor(code), kFirst,
                                            "api-a.pelm.test", "api-b.pelm-regional.test"));
  EXPECT_EQ(DataUtils::GetSettingsForTimeZone().ApiUrl, Constants::RegionalStoreApiUrl());
}

TEST_F(RequestPathTest, ADamagedParksTextRestoresWhatItCan) {
  // Entries are split by semicolons into host, end and count. An unlisted host, an end that is no
  // number and an empty entry are skipped. The last one lacks its count but has a usable end, so
  // kFirst is parked for 500 seconds.
  Prefs::SetString(ApiHost::ParkedKey,
                   fmt::format("gone.test|1|1;{}|soon|2;;{}|{}", kSecond, kFirst, ApiHost::Now() + 500));
  Restart();
  EXPECT_EQ(ApiHost::CurrentHost(), kSecond);
  // An hour back, the stored end lies 500 + 3600 = 4100 seconds ahead. That is longer than the
  // park can have been, so it is given up instead of locking the host out.
  clock->MoveWallClock(-3600);
  EXPECT_EQ(ApiHost::CurrentHost(), kFirst) << "A park cannot grow by a change of the date";
}

// Only a send that surely never reached a server may go to another host: many writes are not idempotent.
TEST(AttemptOutcomes, OnlyWhatSurelyNeverArrivedMayBeSentAgain) {
  struct Case {
    bool connectionError;
    bool timedOut;
    int status;
    std::uint64_t downloadedBytes;
    const char* error;
    AttemptOutcome outcome;
  };
  // The 522 with 10 bytes shows that the proxy's status outweighs downloaded bytes, which are its
  // own error page. Without such a status a single byte proves that a server answered, whatever
  // the error says. A time-out with no bytes leaves the question open, and that forbids a resend
  // just as well.
  const Case cases[] = {
      // An edge proxy that could not reach the backend.
      {false, false, 521, 0, "", AttemptOutcome::NeverReached},
      {false, false, 522, 10, "", AttemptOutcome::NeverReached},
      {false, false, 523, 0, "", AttemptOutcome::NeverReached},
      {false, false, 525, 0, "", AttemptOutcome::NeverReached},
      {false, false, 526, 0, "", AttemptOutcome::NeverReached},
      {false, false, 530, 0, "", AttemptOutcome::NeverReached},
      // The backend's own answers, even the failing ones, and the proxy's time-out, which the backend may have seen.
      {false, false, 520, 0, "", AttemptOutcome::Reached},
      {false, false, 524, 0, "", AttemptOutcome::Reached},
      {false, false, 500, 2, "{}", AttemptOutcome::Reached},
      {false, false, 200, 2, "", AttemptOutcome::Reached},
      // No connection at all, told by the error's words in any case.
      {true, false, 0, 0, "Could not resolve host: api.pelm.test", AttemptOutcome::NeverReached},
      {true, false, 0, 0, "Connection refused", AttemptOutcome::NeverReached},
      {true, false, 0, 0, "SSL certificate problem", AttemptOutcome::NeverReached},
      {true, false, 0, 0, "Network is unreachable", AttemptOutcome::NeverReached},
      // Cut off once the request may have gone out, or after part of an answer came.
      {true, false, 0, 0, "Connection reset by peer", AttemptOutcome::MaybeReached},
      {true, false, 0, 1, "Could not connect to server", AttemptOutcome::Reached},
      {true, false, 200, 0, "Could not connect to server", AttemptOutcome::Reached},
      {false, true, 0, 0, "", AttemptOutcome::MaybeReached},
      {false, true, 0, 3, "", AttemptOutcome::Reached},
  };
  for (const Case& row : cases) {
    EXPECT_EQ(HostFailover::Classify(row.connectionError, row.timedOut, row.status, row.downloadedBytes, row.error),
              row.outcome)
        << row.status << " " << row.downloadedBytes << " " << row.error;
  }
}

TEST(ErrorBodies, OnlyJsonIsQuotedAndOnlyItsStart) {
  // The leading space does not stop the body from counting as JSON. A status with a name is shown
  // by it, while 599 stays a number. The second body is 4 characters long but 5 bytes in UTF-8, so
  // characters are what is counted.
  EXPECT_STREQ(ServerError({.status = 404, .body = " [1]"}).what(), "Server returned error NotFound:  [1]");
  EXPECT_STREQ(ServerError({.status = 599, .body = "<b>س"}).what(),
               "Server returned error 599: (not JSON, 4 characters)");

  // The text is never closed, so it is judged by how it begins and not by parsing the whole
  // megabyte. The extra 1 in the expected length is the ellipsis, a single UTF-16 unit though
  // three bytes in UTF-8.
  const std::string quoted = ErrorBody::ForMessage(R"({"detail":")" + std::string(1 << 20, 'x'));
  EXPECT_EQ(Text::Utf16Length(quoted), ErrorBody::kMaxQuotedLength + 1);
  EXPECT_TRUE(quoted.starts_with(R"({"detail":"xx)") && quoted.ends_with("x…")) << quoted;
}

}  // namespace
}  // namespace Brackenhold::Pelm::Core
