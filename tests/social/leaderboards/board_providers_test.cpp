/*
 * Runs the all-time, weekly and additional board providers against a test backend and checks two
 * things together: what the callbacks answered and how many requests it took. The fixtures seed
 * rivals, report scores and collect answers. Since answers arrive over later frames, a test starts
 * a call, runs until its callback has spoken and then reads the counts and the stored prefs.
 * Request counts are totals for the whole test, so a later expectation includes the earlier
 * requests. Reset times and name cleaning are pure functions and are tested without a backend.
 */
#include <functional>

#include "backend/core/user/user_prefs.h"
#include "backend/data/cloud_save/report_hold.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "social/leaderboards/library/additional_leaderboard_service.h"
#include "social/leaderboards/library/leaderboard_prefs.h"
#include "social/leaderboards/library/leaderboard_service_provider.h"
#include "social/leaderboards/library/weekly_leaderboard_prefs.h"
#include "social/leaderboards/library/weekly_leaderboard_service_provider.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Social::Leaderboards::Library;
namespace AllTime = LeaderboardServiceProvider;
namespace Weekly = WeeklyLeaderboardServiceProvider;
namespace Additional = AdditionalLeaderboardService;

// Used both as the path that Seed posts to and as the text that picks requests out of the
// backend's record. A test that expects neither kind counts "/leaderboard/" instead.
constexpr const char* kReport = "/leaderboard/v2/reportscore/";
constexpr const char* kFetch = "/leaderboard/v3/getleaderboard/";

class BoardProvidersTest : public BackendTest {
 public:
  /// Other players on the board, from the best down.
  void Seed(std::string_view board, std::initializer_list<int> scores) {
    // Registers a new player for every score, so three scores make three rows. The posts go
    // straight to the backend, past the providers under test.
    for (const int score : scores) {
      backend.Ask(backend.RegisterPlayer(), "POST", kReport,
                  Json::Object({{"score", score}, {"leaderboard_identifier", board}}));
    }
  }

  /// Runs until the callbacks have answered, and gives the rows or the failure.
  struct Outcome {
    // Both sides stay empty until a callback runs. An answer with an empty list still sets rows,
    // so done() tells "answered with nothing" from "not answered yet".
    std::optional<std::vector<PlayerModel>> rows;
    std::optional<LeaderboardException> failure;
    bool done() const { return rows || failure; }
  };

  // The callback keeps a reference to the outcome but copies the rows. The Outcome must therefore
  // live until the answer has come, which is why tests wait for done() before they leave its
  // scope.
  AllTime::OnRows Rows(Outcome& outcome) {
    return [&outcome](const std::vector<PlayerModel>& rows) { outcome.rows = rows; };
  }
  OnFailed Failure(Outcome& outcome) {
    return [&outcome](LeaderboardException error) { outcome.failure = error; };
  }
  // Success and failure both end the wait, so a score that is skipped without a request must still
  // answer through one of the callbacks. A failed ASSERT here leaves this helper, not the calling
  // test.
  void Report(int score, bool force = false) {
    bool done = false;
    AllTime::UpdateScore("Global", score, [&] { done = true; }, [&](LeaderboardException) { done = true; }, force);
    ASSERT_TRUE(RunUntil([&] { return done; }));
  }
};

TEST_F(BoardProvidersTest, CallersShareOneFetchAndThenTheFreshCache) {
  SignIn();
  Seed("Global", {30, 20});
  // Puts the player below the seeded 30 and 20, which gives the three rows and the own rank of 3
  // expected below.
  Report(10);
  Outcome first, second;
  AllTime::GetLeaderboard("Global", Rows(first), Failure(first));
  // Asked before any frame has run since the first call, so the first fetch is still open. One
  // request has to answer both outcomes.
  AllTime::GetLeaderboard("Global", Rows(second), Failure(second));
  ASSERT_TRUE(RunUntil([&] { return first.done() && second.done(); }));
  EXPECT_EQ(backend.Count(kFetch), 1);
  ASSERT_EQ(first.rows->size(), 3u);
  EXPECT_EQ(LeaderboardPrefs::CachedPlayerRank(), 3);
  EXPECT_EQ(LeaderboardPrefs::CurrentPlayer().rank, 3);

  // A top player is served at once and refreshed behind; after five minutes the store is old.
  clock->Advance(4 * 60);
  Outcome cached;
  // No frame runs between this call and the check on cached.rows, so the stored rows must come
  // back inside the call itself.
  AllTime::GetLeaderboard("Global", Rows(cached), Failure(cached));
  EXPECT_TRUE(cached.rows);
  // The refresh needs frames to leave. It lifts the total from 1 to 2, while the cached answer
  // alone would have left it at 1.
  RunFrames(5);
  EXPECT_EQ(backend.Count(kFetch), 2);
  // The store is now at least five minutes old whichever fetch wrote it last: nine minutes from
  // the first, five from the refresh.
  clock->Advance(5 * 60);
  EXPECT_FALSE(AllTime::CanUseCachedLeaderboard());
}

TEST_F(BoardProvidersTest, OnlyABetterScoreIsSent) {
  SignIn();
  Report(120);
  // The equal 120 and the lower 110 are both answered without a request, so the total stays at the
  // first report.
  for (const int same : {120, 110}) Report(same);
  EXPECT_EQ(backend.Count(kReport), 1);
  // Force sends the equal 120 again and 121 goes out as a better score: 1 + 1 + 1 = 3.
  Report(120, true);
  Report(121);
  EXPECT_EQ(backend.Count(kReport), 3);
  // Zero is answered too, but sends nothing: the total is still 3 at the end of the test. The own
  // row then reads as rank 0 without a score.
  Report(0);
  EXPECT_EQ(LeaderboardPrefs::CurrentPlayer().rank, 0);
  EXPECT_FALSE(LeaderboardPrefs::CurrentPlayer().HasScore());
  Outcome relative;
  // The failure is read without running a frame, so a player with no score is turned away within
  // the call.
  AllTime::GetRelativeLeaderboard("Global", Rows(relative), Failure(relative));
  EXPECT_EQ(relative.failure, LeaderboardException::ZeroScore);

  *Pelm::CloudSave::HoldReports = [] { return true; };
  // While reports are held the call still answers, or the wait in Report would fail, but 500 never
  // reaches the backend.
  Report(500);
  EXPECT_EQ(backend.Count(kReport), 3);
}

TEST_F(BoardProvidersTest, EmptyAndFailedPagesClearTheStore) {
  SignIn();
  // Nobody has scored on this board. The caller gets NoPlayers through the failure callback, not
  // an empty list of rows.
  Outcome empty;
  AllTime::GetLeaderboard("JourneyLevel", Rows(empty), Failure(empty));
  ASSERT_TRUE(RunUntil([&] { return empty.done(); }));
  EXPECT_EQ(empty.failure, LeaderboardException::NoPlayers);

  // With a score on the board the next failure cannot come from an empty page; it has to come from
  // the body that does not parse.
  Report(3);
  // The status says success and only the body is wrong, so this covers the reading of the answer
  // and not the handling of the status.
  backend.Inject(kFetch, Faults::Answer(200, "<html>"));
  Outcome broken;
  AllTime::GetLeaderboard("Global", Rows(broken), Failure(broken));
  ASSERT_TRUE(RunUntil([&] { return broken.done(); }));
  EXPECT_EQ(broken.failure, LeaderboardException::Unknown);

  // Written past the typed setters: a rank that is no number, a time that is no date and a list
  // that is broken JSON. The getters answer with their values for "nothing stored": 0,
  // DateTime::Min() and an empty list.
  Prefs::SetString("BH_Leaderboard_CachedPlayerRank", "x");
  Prefs::SetString("BH_Leaderboard_LastLeaderboardUpdate", "when?");
  Prefs::SetString("BH_Leaderboard_CachedLeaderboard", "[{]");
  EXPECT_EQ(LeaderboardPrefs::CachedPlayerRank(), 0);
  EXPECT_EQ(LeaderboardPrefs::LastLeaderboardUpdate(false), DateTime::Min());
  EXPECT_TRUE(LeaderboardPrefs::CachedLeaderboard(false).empty());
  ExpectContainedExceptions(0);
}

// The week ends at 20:30 UTC on Friday, which is 00:00 on Saturday at an offset of three and a
// half hours.
TEST(WeeklyResetTest, TheWeekEndsOnSaturdayAtMidnightInTheResetZone) {
  namespace Reset = WeeklyLeaderboardPrefs;
  // Friday 2026-10-09.
  const DateTime friday = *DateTime::Parse("2026-10-09T09:00:00Z");
  const std::int64_t end = DateTime::Parse("2026-10-09T20:30:00Z")->ToUnixSeconds();
  EXPECT_EQ(Reset::GetComingResetTimeFor(friday, std::nullopt), end);
  // The last second before the end still belongs to the old week. The end itself already belongs
  // to the next one, so the time exactly at 20:30:00 gives a reset 7 * 86400 seconds later.
  EXPECT_EQ(Reset::GetComingResetTimeFor(*DateTime::Parse("2026-10-09T20:29:59Z"), std::nullopt), end);
  EXPECT_EQ(Reset::GetComingResetTimeFor(*DateTime::Parse("2026-10-09T20:30:00Z"), std::nullopt), end + 7 * 86400);
  // The server's value counts while it is ahead, or at most five minutes past.
  const DateTime at = DateTime::FromUnixSeconds(end);
  // Three minutes past the server's time still return that time; at six minutes it is dropped and
  // the computed end of the next week takes over.
  EXPECT_EQ(Reset::GetComingResetTimeFor(at.AddMinutes(3), end), end);
  EXPECT_EQ(Reset::GetComingResetTimeFor(at.AddMinutes(6), end), end + 7 * 86400);
  // A server time an hour later than the computed end wins, since it is still ahead.
  EXPECT_EQ(Reset::GetComingResetTimeFor(friday, end + 3600), end + 3600);
  EXPECT_EQ(Reset::ResolveOurTimeZone().id, "BH-Reset");

  constexpr std::int64_t L = 1'000'000;
  // The second value turns the answer at a full day after L: 86400 seconds give a reset, and 86399
  // do not.
  EXPECT_TRUE(WeeklyResetDecision::ShouldReset(L, L + 86400, 0));
  EXPECT_FALSE(WeeklyResetDecision::ShouldReset(L, L + 86399, L + 100));
  // With no second value, a third one 120 seconds after L is enough. With the second at L + 200
  // the same 120 is too early, and the reset comes when the third reaches 200 as well.
  EXPECT_TRUE(WeeklyResetDecision::ShouldReset(L, std::nullopt, L + 120));
  EXPECT_FALSE(WeeklyResetDecision::ShouldReset(L, L + 200, L + 120));
  EXPECT_TRUE(WeeklyResetDecision::ShouldReset(L, L + 200, L + 200));
}

class WeeklyProviderTest : public BoardProvidersTest {
 public:
  // The pointer is written on failure alone, so the caller's optional stays empty after a success.
  // Calls that may go unanswered, as on a switched-off board, cannot use this helper, because its
  // wait would run out.
  void ReportWeekly(double score, std::optional<LeaderboardException>* failure = nullptr) {
    bool done = false;
    Weekly::UpdateScore(
        "GlobalWeekly2", score, [&] { done = true; },
        [&](LeaderboardException error) {
          done = true;
          if (failure) *failure = error;
        });
    ASSERT_TRUE(RunUntil([&] { return done; }));
  }
};

TEST_F(WeeklyProviderTest, AnUnchangedScoreIsNotSentAgainButALowerOneIs) {
  SignIn();
  ReportWeekly(40);
  ReportWeekly(40);
  EXPECT_EQ(backend.Count(kReport), 1);
  // Unlike the all-time board, where 110 after 120 stayed at home, a lower weekly score is sent.
  // Only the repeated 40 is held back.
  ReportWeekly(30);
  EXPECT_EQ(backend.Count(kReport), 2);
  EXPECT_TRUE(WeeklyLeaderboardPrefs::IsCachedWeeklyPlayerValid());

  Outcome page;
  Weekly::GetLeaderboard(
      "GlobalWeekly2", false, [&](const LeaderboardModel& model) { page.rows = *model.players; }, Failure(page));
  ASSERT_TRUE(RunUntil([&] { return page.done(); }));
  // No rivals were seeded, so the own row is alone on the board and takes rank 1.
  EXPECT_EQ(WeeklyLeaderboardPrefs::CachedWeeklyPlayerRank(), 1);
  // The page's week ends in less than two minutes, so the store no longer serves it.
  LeaderboardModel stored;
  EXPECT_TRUE(Weekly::TryGetCachedLeaderboard(false, stored));
  // Moves the clock to 100 seconds before the reset. With a reset 5000 seconds away the shift is
  // 4900. The week has not ended yet, so it is the margin before the end that makes the store
  // refuse its page.
  clock->MoveWallClock(static_cast<double>(*stored.nextReset - DateTime::UtcNow().ToUnixSeconds() - 100));
  EXPECT_FALSE(Weekly::TryGetCachedLeaderboard(false, stored));
}

TEST_F(WeeklyProviderTest, TheOwnRowOfAFinishedWeekReadsAsNew) {
  SignIn();
  ReportWeekly(40);
  const std::int64_t reset = WeeklyLeaderboardPrefs::GetComingResetTime();
  // Lands ten seconds past the reset. The row reported for the old week then counts as invalid and
  // is read as rank 0 with no score, without any request in between.
  clock->MoveWallClock(static_cast<double>(reset - DateTime::UtcNow().ToUnixSeconds() + 10));
  EXPECT_FALSE(WeeklyLeaderboardPrefs::IsCachedWeeklyPlayerValid());
  EXPECT_EQ(WeeklyLeaderboardPrefs::CurrentWeeklyPlayer().rank, 0);
  EXPECT_FALSE(WeeklyLeaderboardPrefs::CurrentWeeklyPlayer().HasScore());
}

TEST_F(WeeklyProviderTest, ZeroAndASwitchedOffBoard) {
  SignIn();
  std::optional<LeaderboardException> failure;
  Pelm::Config::LeaderboardConfig relative;
  relative.weeklySettings.showGlobal = false;
  Pelm::Config::LeaderboardConfigPrefs::Save(relative);
  // The zero is answered with ZeroScore and costs no request: the count at the end of the test
  // covers this call too.
  ReportWeekly(0, &failure);
  EXPECT_EQ(failure, LeaderboardException::ZeroScore);

  Pelm::Config::LeaderboardConfig off;
  off.weeklySettings.isEnabled = false;
  Pelm::Config::LeaderboardConfigPrefs::Save(off);
  bool called = false;
  // A switched-off board runs neither callback, so the test calls the provider directly and gives
  // a late answer ten frames to show itself.
  Weekly::UpdateScore("GlobalWeekly2", 5, [&] { called = true; }, [&](LeaderboardException) { called = true; });
  Weekly::GetLeaderboard(
      "GlobalWeekly2", [&](const LeaderboardModel&) { called = true; }, [&](LeaderboardException) { called = true; });
  RunFrames(10);
  EXPECT_FALSE(called);
  EXPECT_EQ(backend.Count("/leaderboard/"), 0);
}

TEST_F(WeeklyProviderTest, TheStoredPageReadsAsItsLatestText) {
  namespace Store = WeeklyLeaderboardPrefs;
  // The key of the page that is not relative. Writing through it below changes the stored text
  // behind the store's back.
  const std::string key = Store::WeeklyCacheKey(false);
  const auto store = [](std::int64_t reset, std::string player) {
    Store::SetCachedWeeklyLeaderboard(
        {.players = std::vector<PlayerModel>{{.playerId = std::move(player)}}, .nextReset = reset}, false);
  };
  EXPECT_EQ(Store::CachedNextReset(false), std::nullopt);
  store(100, "a");
  EXPECT_EQ(Store::CachedNextReset(false), 100);
  store(200, "b");
  // The second write must show at once; a value remembered from the first text would still give
  // 100.
  EXPECT_EQ(Store::CachedNextReset(false), 200);
  EXPECT_EQ(Store::CachedWeeklyLeaderboard(false).players->at(0).playerId, "b");
  EXPECT_EQ(Store::CachedNextReset(true), std::nullopt) << "the relative page is stored apart";
  EXPECT_EQ(Store::CachedServerNextReset(), 200);

  // Damaged, of the other type or gone, the same page reads as none; written again, as written.
  const std::vector<std::function<void()>> damages{[&] { Prefs::SetString(key, R"({"nextReset":)"); },
                                                   [&] { Prefs::SetInt(key, 300); }, [&] { Prefs::DeleteKey(key); }};
  // A cut-off JSON text, a number under a text key and a missing key are tried in turn. Storing
  // the page again at the end of a round proves that it recovers and hands the next round an
  // intact page to damage.
  for (const std::function<void()>& damage : damages) {
    damage();
    EXPECT_EQ(Store::CachedNextReset(false), std::nullopt);
    EXPECT_FALSE(Store::CachedWeeklyLeaderboard(false).players);
    store(200, "b");
    EXPECT_EQ(Store::CachedNextReset(false), 200);
  }
  ExpectContainedExceptions(0);
}

class AdditionalBoardsTest : public BoardProvidersTest {
 public:
  // Returns without waiting, so that several reports can overlap. Failures are not counted: a
  // report that fails shows up as a total that is never reached.
  void ReportAdditional(int score, int& answered) {
    Additional::UpdateScore("OverallXp", score, [&answered] { ++answered; }, [](LeaderboardException) {});
  }
};

TEST_F(AdditionalBoardsTest, LaterScoresFoldIntoTheReportInFlight) {
  SignIn();
  int answered = 0;
  ReportAdditional(10, answered);
  // The report of 10 is still under way when 12 and 11 come in. They share one further request, so
  // three answers cost two requests.
  ReportAdditional(12, answered);
  ReportAdditional(11, answered);
  ASSERT_TRUE(RunUntil([&] { return answered == 3; }));
  EXPECT_EQ(backend.Count(kReport), 2);
  // Equal to the best score already sent, so it is answered inside the call and adds no request.
  ReportAdditional(12, answered);
  EXPECT_EQ(answered, 4);
  EXPECT_EQ(backend.Count(kReport), 2);

  int fetched = 0;
  auto onRows = [&fetched](const std::vector<PlayerModel>& rows, const PlayerModel& own) {
    // A correct answer adds 1 and a wrong one adds 100, so the totals of 2 and 3 can be reached by
    // correct answers alone.
    fetched += rows.size() == 1 && own.rank == 1 ? 1 : 100;
  };
  Additional::Get("OverallXp", true, onRows, {});
  Additional::Get("OverallXp", true, onRows, {});
  ASSERT_TRUE(RunUntil([&] { return fetched == 2; }));
  EXPECT_EQ(backend.Count(kFetch), 1);
  // Answered from what the shared fetch left behind: the total rises to 3 before another frame has
  // run.
  Additional::Get("OverallXp", true, onRows, {});
  EXPECT_EQ(fetched, 3);

  std::optional<LeaderboardException> failure;
  Additional::Get("JourneyLevel", true, {}, [&](LeaderboardException error) { failure = error; });
  EXPECT_EQ(failure, LeaderboardException::ZeroScore);
  // The 11 came in after the 12 and has not replaced it in the save.
  EXPECT_EQ(FromJsonText<Json>(Prefs::GetString(Additional::SaveKey("OverallXp")))["score"], Json(12));
}

TEST(NormalizeNameTest, DropsMarksAndCutsLongNames) {
  EXPECT_EQ(LeaderboardService::NormalizeName("Ali_Reza!!"), "AliReza");
  EXPECT_EQ(LeaderboardService::NormalizeName("Sara 2"), "Sara 2");
  EXPECT_EQ(LeaderboardService::NormalizeName(std::string(25, 'a')), std::string(20, 'a'));
  // Marks go first and the cut to 20 comes after. Here 21 letters remain and the last is cut.
  // Cutting the raw text first would leave 18 letters.
  EXPECT_EQ(LeaderboardService::NormalizeName("abcdefghij!klmnop@qrs#tu"), "abcdefghijklmnopqrst");
  // The raw text has 22 characters, but the 19 left without marks fit, so no letter is lost.
  EXPECT_EQ(LeaderboardService::NormalizeName("abcdefghijklmno!@#pqrs"), "abcdefghijklmnopqrs");
}

}  // namespace
}  // namespace Brackenhold::Testing
