/*
 * Wires a leaderboard manager to the game's shared variables and events and drives it as the game
 * would: XP and streak changes go in through variables, board and rank-up requests through events,
 * and answers come back through callbacks. The backend supplies rivals and server grants, so
 * scores, ranks and prizes pass through the whole chain. Prize tests follow an amount from the
 * server's grant to a queued counter in Prefs, then to a popup and at last to the claim that
 * empties the counter. The manager is rebuilt on each start of a run, while the counters outlive
 * it.
 */
#include "social/leaderboards/screens/manager/leaderboard_manager.h"

#include "engine/localization/localization.h"
#include "engine/storage/prefs.h"
#include "game/progress/progression_data_model.h"
#include "game/resources/resource_definitions.h"
#include "game/statistics/stats_data_variable.h"
#include "meta/shop/rewards/reward_events.h"
#include "social/leaderboards/library/weekly_leaderboard_prefs.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Social::Leaderboards;
using Meta::Shop::RewardDefinition;

constexpr const char* kReport = "/leaderboard/v2/reportscore/";

// The reward stores the address of the definition, which therefore has to outlive it.
RewardDefinition Prize(Game::ResourceType type) {
  return {.Resource = &Game::DefinitionOf(type), .analyticsReason = "reward", .analyticSource = "leaderboardPrize"};
}

class LeaderboardManagerTest : public BackendTest {
 public:
  void OnRunStarted() override {
    BackendTest::OnRunStarted();
    // This also runs after Restart(), so the list is emptied and then holds the popups of the
    // current run alone. The manager pointer is replaced for the same reason.
    popups.clear();
    manager = &Root()
                   .AddChild("Leaderboards")
                   .Add<LeaderboardManager>(
                       {.leaderboardVariable = *leaderboardVariable,
                        .leaderboardSnapshotHistory = &*leaderboardSnapshotHistory,
                        .scores = {.playerLevelInfo = *Game::playerLevelInfoVariable,
                                   .xpWeeklyVariable = *xpWeeklyDataVariable,
                                   .progressionVariable = *Game::progressionVariable,
                                   .statsVariable = *Game::statsVariable},
                        .playerLevelInfo = *Game::playerLevelInfoVariable,
                        .xp = Game::VariableOf(Game::ResourceType::XP),
                        .fetchLeaderboardGameEvent = &*fetchLeaderboardGameEvent,
                        .fetchRankupGameEvent = &*fetchRankupGameEvent,
                        .claimRewardGameEvent = &*Meta::Shop::claimRewardGameEvent,
                        .prizes = {.claimOccasionalRewardGameEvent = &*Meta::Shop::claimOccasionalRewardGameEvent,
                                   .gemRewardDefinition = Prize(Game::ResourceType::Coin),
                                   .removeLetterRewardDefinition = Prize(Game::ResourceType::RemoveLetter),
                                   .revealLetterRewardDefinition = Prize(Game::ResourceType::Hint),
                                   .shardRewardDefinition = Prize(Game::ResourceType::MosaicRandomShard)}});
    // Popups are recorded and not claimed, which leaves it to the test when, or whether, a reward
    // is paid.
    Meta::Shop::claimOccasionalRewardGameEvent->RegisterListener(
        {this, [this](const Meta::Shop::OccasionalRewardModel& model) { popups.push_back(model); }});
  }

  /// Other players' weekly XP.
  void Seed(std::initializer_list<int> scores) {
    for (const int score : scores) {
      backend.Ask(backend.RegisterPlayer(), "POST", kReport,
                  Json::Object({{"score", score}, {"leaderboard_identifier", "GlobalWeekly2"}}));
    }
  }

  void GainXp(int amount) {
    Game::ResourceVariable& xp = Game::VariableOf(Game::ResourceType::XP);
    // The amount is added to what the player has: GainXp(10) and then GainXp(60) end at 70. The
    // event is raised after the value is set, so a listener that reads the variable finds the new
    // total.
    const int before = xp.Value().currentValue;
    xp.SetValue({.currentValue = before + amount, .oldValue = before});
    xp.changed.Raise(&xp);
  }

  struct Answer {
    std::optional<LeaderboardModel> model;
    std::optional<std::string> term;
  };

  // One of the two fields is filled once the wait ends. The callbacks write into this local
  // variable, so the function must not return before they have run.
  Answer Ask(LeaderboardType type) {
    Answer answer;
    fetchLeaderboardGameEvent->Raise(
        type, [&answer](const LeaderboardModel& model) { answer.model = model; },
        [&answer](const std::string& term) { answer.term = term; });
    EXPECT_TRUE(RunUntil([&] { return answer.model || answer.term; }));
    return answer;
  }

  // A failed check is recorded as a test failure and leaves the result null, so the wait then runs
  // out as well. Tests read the result without a null check on the strength of this wait.
  std::shared_ptr<LeaderboardRankupFetchResult> CheckRankUp() {
    std::shared_ptr<LeaderboardRankupFetchResult> result;
    fetchRankupGameEvent->Raise({.type = LeaderboardType::Weekly,
                                 .shouldFetchRelative = true,
                                 .onSuccess = [&result](const auto& answer) { result = answer; },
                                 .onFailed = [](const std::string& term) { ADD_FAILURE() << term; }});
    EXPECT_TRUE(RunUntil([&] { return result != nullptr; }));
    return result;
  }

  LeaderboardManager* manager = nullptr;
  std::vector<Meta::Shop::OccasionalRewardModel> popups;
};

TEST_F(LeaderboardManagerTest, TheWeeklyBoardComesWithItsPrizesAndTheOwnRow) {
  SignIn();
  Seed({90, 60, 30});
  // 45 falls between 60 and 30, which makes the player third of four. The prizes by rank are 1000,
  // 700, 500 and 0.
  GainXp(45);
  const Answer answer = Ask(LeaderboardType::Weekly);
  ASSERT_TRUE(answer.model) << answer.term.value_or("");
  const LeaderboardModel& board = *answer.model;
  ASSERT_EQ(board.players.size(), 4u);
  EXPECT_EQ(board.players[0].prize, 1000);
  EXPECT_EQ(board.players[1].prize, 700);
  EXPECT_EQ(board.players[2].rank, 3);
  EXPECT_EQ(board.players[2].ScoreValue(), 45);
  EXPECT_EQ(board.players[3].prize, 0);
  // The player's row comes twice: within the list, and by itself with the same rank, the prize and
  // the user's own name.
  ASSERT_TRUE(board.player);
  EXPECT_EQ(board.player->rank, 3);
  EXPECT_EQ(board.player->prize, 500);
  EXPECT_EQ(board.player->name, Pelm::Core::PelmServices::UserInfo().name);

  // With the marathon locked its boards are not asked for.
  EXPECT_EQ(Ask(LeaderboardType::Relative).term, "Msg/PlayerScoreIsZero");
  EXPECT_EQ(Ask(LeaderboardType::OverallXpRelative).term, "Msg/PlayerScoreIsZero");
}

TEST_F(LeaderboardManagerTest, AWinThatPassedTwoPlayersNamesTwoPlacesOnce) {
  SignIn();
  Seed({90, 60, 30});
  GainXp(10);
  ASSERT_TRUE(Ask(LeaderboardType::Weekly).model);
  // Stores rank 4 as the position the player has seen. The next rank check measures its change
  // from this snapshot.
  leaderboardSnapshotHistory->CommitDisplayedSnapshot(LeaderboardType::Weekly, *Ask(LeaderboardType::Weekly).model);

  GainXp(60);  // 70: past 60 and 30
  const auto result = CheckRankUp();
  ASSERT_TRUE(result->HasRankChange());
  // Passing 60 and 30 takes two steps, from 4 to 3 and from 3 to 2; the rival with 90 stays ahead.
  EXPECT_EQ(result->SwapSteps.size(), 2u);
  EXPECT_EQ(result->PreviousSnapshot->PlayerRank(), 4);
  EXPECT_EQ(result->CurrentSnapshot->PlayerRank(), 2);
  // Settles the change. Without it the next check would not be expected to find the ranks equal,
  // as the last snapshot seen would still be the one with rank 4.
  result->ConsumePendingTransition();
  // Seen now: the next check finds nothing to show.
  EXPECT_FALSE(CheckRankUp()->HasRankChange());
}

TEST_F(LeaderboardManagerTest, AWeeklyCheckWhileTheBoardIsOffAnswersUnavailable) {
  SignIn();
  Pelm::Config::LeaderboardConfig off;
  off.weeklySettings.isEnabled = false;
  Pelm::Config::LeaderboardConfigPrefs::Save(off);
  std::optional<std::string> term;
  fetchRankupGameEvent->Raise({.type = LeaderboardType::Weekly, .onFailed = [&](const std::string& t) { term = t; }});
  // Read straight after the raise, so the refusal has to come inside the event and not after a
  // request.
  EXPECT_EQ(term, "Msg/LeaderboardUnavailable");
  EXPECT_EQ(Ask(LeaderboardType::Weekly).term, "Msg/LeaderboardUnavailable");
}

TEST_F(LeaderboardManagerTest, BestStreaksWithinHalfASecondCostOneReport) {
  SignIn();
  // Gives reports that follow the sign-in time to leave before the count is taken.
  RunFrames(5);
  const int before = backend.Count(kReport);
  // The best value stands in the middle. A report of the last value would carry 4, and one of the
  // first 3, so the expected 5 shows that the highest is kept.
  for (const int best : {3, 5, 4}) Game::playerLevelInfoVariable->SetValue({.BestMarathonStreak = best});
  // One second outlasts the half-second window in which the changes are gathered.
  RunFor(1);
  const auto reports = backend.Seen(kReport);
  int global = 0;
  for (std::size_t index = static_cast<std::size_t>(before); index < reports.size(); ++index) {
    const Json body = Json::Parse(reports[index].request.body);
    // Other boards may report in the same second, so the reports are told apart by their board
    // before they are counted.
    if (body["leaderboard_identifier"] == Json("Global")) {
      ++global;
      EXPECT_EQ(body["score"], Json(5.0));
    }
  }
  EXPECT_EQ(global, 1);
}

TEST_F(LeaderboardManagerTest, APrizeStaysQueuedUntilThePlayerIsPaid) {
  SignIn();
  // Filling two counters directly gives two popups, the weekly one first. The amounts differ, so a
  // mix-up between them would show.
  Prefs::SetInt("WeeklyRewardQueuedAmount", 700);
  Prefs::SetInt("RateUsRewardQueuedAmount", 40);
  manager->Prizes().GrantQueuedRewards(true);
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0].Rewards.at(0).amount, 700);
  EXPECT_EQ(popups[0].term, Localization::Translate("Msg/WeeklyLeaderboardPrizeReady"));
  // Raised but not claimed: the counter holds, and the waiting popup is not raised again in this scene.
  EXPECT_EQ(Prefs::GetInt("WeeklyRewardQueuedAmount"), 700);
  manager->Prizes().GrantQueuedRewards(true);
  EXPECT_EQ(popups.size(), 2u);

  // A kill before the claim: the next menu offers it again.
  Restart();
  // The restart has emptied the recorded popups and built a new manager, but the counters are
  // still in Prefs. The two popups seen here are therefore new ones.
  manager->Prizes().GrantQueuedRewards(true);
  ASSERT_EQ(popups.size(), 2u);
  // Paying the first popup empties its own counter and leaves the other 40 in place until the
  // second is claimed.
  for (const RewardDefinition& reward : popups[0].Rewards) Meta::Shop::claimRewardGameEvent->Raise(reward);
  EXPECT_EQ(Prefs::GetInt("WeeklyRewardQueuedAmount"), 0);
  EXPECT_EQ(Prefs::GetInt("RateUsRewardQueuedAmount"), 40);
  Meta::Shop::claimRewardGameEvent->Raise(popups[1].Rewards.at(0));
  EXPECT_EQ(Prefs::GetInt("RateUsRewardQueuedAmount"), 0);
  // Both counters are at 0, so the number of popups stays at 2.
  manager->Prizes().GrantQueuedRewards(true);
  EXPECT_EQ(popups.size(), 2u);
}

TEST_F(LeaderboardManagerTest, ServerPrizesMoveIntoTheirCountersOnce) {
  SignIn();
  const std::string uuid = Pelm::Core::PelmServices::UserInfo().uuid;
  backend.Server().Run("grant", {uuid, "WeeklyCoin", "700"});
  backend.Server().Run("grant", {uuid, "WeeklyRemoveLetter", "2"});
  backend.Server().Run("grant", {uuid, "FeedbackCoin", "15"});
  manager->Prizes().CheckForWeeklyReward();
  ASSERT_TRUE(RunUntil([] { return Prefs::GetInt("FeedbackRewardQueuedAmount") == 15; }));
  EXPECT_EQ(Prefs::GetInt("WeeklyRewardQueuedAmount"), 700);
  EXPECT_EQ(Prefs::GetInt("WeeklyRemoveLetterRewardQueuedAmount"), 2);
  // The grants were taken over by the first check. If the second took them again, the weekly
  // counter would read 1400.
  manager->Prizes().CheckForWeeklyReward();
  RunFor(2);
  EXPECT_EQ(Prefs::GetInt("WeeklyRewardQueuedAmount"), 700);
  // 2147483640 + 10 would pass the largest 32-bit int by 3. The whole amount is refused; it is not
  // cut down to the 7 that would still fit.
  EXPECT_EQ(LeaderboardPrizes::CollectableAmount(10, 2147483640), 0);
  // The spaces around the second text do not keep it from matching the first, and a currency equal
  // to the first yields nothing separate.
  EXPECT_EQ(LeaderboardPrizes::SeparateWelcomeCurrency("ReferralCoin", " ReferralCoin "), "");
}

}  // namespace
}  // namespace Brackenhold::Testing
