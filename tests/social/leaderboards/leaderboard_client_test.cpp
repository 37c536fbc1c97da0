/*
 * Checks the client below the board providers: what its requests carry, which answers it takes as
 * success and which raw pages it keeps. Calls return tasks that the tests await, for a value or
 * for the failure. The backend's record shows the body that was sent, and the raw cache is read
 * back through its own prefs. Signing in comes first, since the client refuses every call tested
 * here until then.
 */
#include "backend/leaderboard/leaderboard.h"
#include "backend/leaderboard/leaderboard_prefs.h"
#include "engine/storage/prefs.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

namespace Client = Pelm::Leaderboard::Leaderboard;
namespace RawCache = Pelm::Leaderboard::LeaderboardPrefs;
using Pelm::Leaderboard::ScientificScore;
using enum Pelm::Core::PelmExceptionErrorCode;

constexpr const char* kReport = "/leaderboard/v2/reportscore/";
constexpr const char* kFetch = "/leaderboard/v3/getleaderboard/";

class LeaderboardClientTest : public BackendTest {
 public:
  // Takes the latest matching request, so at least one must have been seen before.
  Json LastBody(std::string_view match) { return Json::Parse(backend.Seen(match).back().request.body); }
};

TEST_F(LeaderboardClientTest, ScoresTravelAsNumbersUnlessTheTextIsNone) {
  SignIn();
  const auto row = Await(Client::ReportScore(std::string("1500"), "Global"));
  EXPECT_EQ(row.rank, 1);
  EXPECT_EQ(row.score_scientific, (ScientificScore{1500, 0}));
  EXPECT_EQ(row.uuid, Pelm::Core::PelmServices::UserInfo().uuid);
  // Looks at the raw text, because the decimal form "1500.0" is part of what is checked and
  // parsing could hide it.
  EXPECT_NE(backend.Seen(kReport).back().request.body.find("\"score\":1500.0"), std::string::npos);

  // The backend refuses a text that is no number; the client sends it as it stands.
  EXPECT_EQ(AwaitFailure(Client::ReportScore(std::string("many"), "Global")).ErrorCode, TransportError);
  EXPECT_EQ(LastBody(kReport)["score"], Json("many"));
  EXPECT_EQ(LastBody(kReport)["leaderboard_identifier"], Json("Global"));
}

TEST_F(LeaderboardClientTest, NothingLeavesBeforeTheClientIsReady) {
  // There is no SignIn here. The three calls fail on the client's own check, and the count of 0
  // shows that none reached the backend.
  for (const AnyTask& call : {AnyTask(Client::ReportScore(3.0, "Global")), AnyTask(Client::DeleteScore("Global")),
                              AnyTask(Client::FetchLeaderboardAsync("Global", 10, false))}) {
    const auto failure = AwaitFailure(call);
    EXPECT_STREQ(failure.what(), "Pelm SDK is not ready");
    EXPECT_EQ(failure.ErrorCode, InvalidRequest);
  }
  EXPECT_EQ(backend.Count("/leaderboard/"), 0);
}

TEST_F(LeaderboardClientTest, DeleteSucceedsOnlyOnNoContentOrNotFound) {
  SignIn();
  Await(Client::ReportScore(4.0, "Global"));
  Await(Client::DeleteScore("Global"));
  Await(Client::DeleteScore("Global"));  // 404: nothing left to delete
  // A 200 is a failure for a delete even though the status itself means success. The message
  // carries the status name and the body.
  backend.Inject("DELETE", Faults::Answer(200, "{}"));
  EXPECT_STREQ(AwaitFailure(Client::DeleteScore("Global")).what(), "Server returned error OK: {}");
}

TEST_F(LeaderboardClientTest, AFetchKeepsItsRawAnswerOnlyWhenItReads) {
  SignIn();
  Await(Client::ReportScore(7.0, "GlobalWeekly2"));
  const auto page = Await(Client::FetchLeaderboardAsync("GlobalWeekly2", 10, true));
  ASSERT_EQ(page.user_scores->size(), 1u);
  EXPECT_TRUE(page.next_reset.has_value());
  // The field is left out when no iteration is asked for. When one is given, as the "3" further
  // down, it travels as text.
  EXPECT_FALSE(LastBody(kFetch).Has("iteration"));
  EXPECT_EQ(LastBody(kFetch)["relative"], Json(true));
  const auto stored = RawCache::CachedLeaderboardData("GlobalWeekly2", true);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->user_scores->at(0).rank, 1);

  // The page that cannot be read fails the call but does not overwrite or remove the good page
  // stored before it.
  backend.Inject(kFetch, Faults::Answer(200, "<html>"));
  EXPECT_ANY_THROW(Await(Client::FetchLeaderboardAsync("GlobalWeekly2", 10, true)));
  EXPECT_TRUE(RawCache::CachedLeaderboardData("GlobalWeekly2", true));

  // A long body that is not JSON is replaced in the message by its length.
  backend.Inject(kFetch, Faults::Answer(500, std::string(1234, 'x'), {{"Content-Type", "text/html"}}));
  EXPECT_STREQ(AwaitFailure(Client::FetchLeaderboardAsync("Global", 10, false, {}, "3")).what(),
               "Server returned error InternalServerError: (not JSON, 1234 characters)");
  EXPECT_EQ(LastBody(kFetch)["iteration"], Json("3"));
}

TEST_F(LeaderboardClientTest, AnOlderStoredListOfRowsStillReads) {
  // The older form is a bare array of rows, with no object around it. The two fields that it
  // cannot hold are read as 0.
  Prefs::SetString(RawCache::CacheKey("Global", false), R"([{"uuid":"a","rank":2}])");
  const auto stored = RawCache::CachedLeaderboardData("Global", false);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->user_scores->at(0).uuid, "a");
  EXPECT_EQ(stored->iteration, 0);
  EXPECT_EQ(stored->next_reset, 0);
  Prefs::SetString(RawCache::CacheKey("Global", false), "garbage");
  EXPECT_FALSE(RawCache::CachedLeaderboardData("Global", false));
}

TEST(ScientificScoreTest, ConvertsAndPrints) {
  // The value is the mantissa times ten to the exponent: 15 * 1000 = 15000 and 25 / 10 = 2.5. The
  // text keeps both parts as given and does not normalise them.
  EXPECT_DOUBLE_EQ((ScientificScore{15, 3}).ToDouble(), 15000);
  EXPECT_EQ((ScientificScore{15, 3}).ToString(), "15e3");
  EXPECT_DOUBLE_EQ((ScientificScore{25, -1}).ToDouble(), 2.5);
  EXPECT_EQ((ScientificScore{25, -1}).ToString(), "25e-1");
}

}  // namespace
}  // namespace Brackenhold::Testing
