// The profiles that sum a player up from their games, sessions and purchases, and the segments they are sorted into.
#include "engine/core/date_time.h"
#include "game/statistics/stats_save_data_model.h"
#include "gtest/gtest.h"
#include "support/row_name.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;

// Times here are in ticks, so a bare + 60 or + 90 further down is a tiny step within the same day,
// not a minute or more.
constexpr std::int64_t kDay = TimeSpan::kTicksPerDay;
/// Noon on a day far from the start of the calendar, so that days before it are real times.
constexpr std::int64_t kNoon = 740'000 * kDay + kDay / 2;

// Builds a finished game whose result is simply stated; the guesses never match the word. Seconds
// left at 0 mean that the game was not timed.
GameRecord Game(Result result, int guesses = 3, float seconds = 0) {
  return {.word = u"PLATE",
          .guesses = std::vector<std::u16string>(guesses, u"CLOUD"),
          .result = result,
          .completedAtUtcTicks = kNoon,
          .solveTimeSeconds = seconds};
}

// One row: what the player has done, as four counts, and the grade expected on each of the four
// scales. The name comes first and labels the test.
struct SegmentCase {
  const char* name;
  int purchases;
  int wins;
  int losses;
  int sessionsThisWeek;
  PayerTier payer;
  PlayerType type;
  SkillLevel skill;
  EngagementLevel engagement;
};

// Each threshold of the default segmentation is the least that its group takes, so every row stands on one.
class SegmentationTest : public testing::TestWithParam<SegmentCase> {};

// Fills the profiles directly, with no manager running, and grades them with the default
// thresholds.
TEST_P(SegmentationTest, EachScaleGradesFromNoneYetToTheTopGroup) {
  const SegmentCase& row = GetParam();
  StatsSaveDataModel stats;
  // The price is fixed, so rows differ in payer tier only through how many purchases they make.
  for (int i = 0; i < row.purchases; ++i) stats.purchaseProfile.Record(1.99, "usd", kNoon);
  for (int i = 0; i < row.wins; ++i) stats.gameplayProfile.Record(Game(Result::Win));
  for (int i = 0; i < row.losses; ++i) stats.gameplayProfile.Record(Game(Result::Lose));
  // Each session starts a tick after the last, which keeps them apart but all within one week.
  for (int i = 0; i < row.sessionsThisWeek; ++i) stats.engagementProfile.RecordSessionStarted(kNoon + i);

  PlayerSegmentationConfig{}.Apply(stats);

  EXPECT_EQ(stats.playerSegment.payerTier, row.payer);
  EXPECT_EQ(stats.playerSegment.playerType, row.type);
  EXPECT_EQ(stats.playerSegment.skillLevel, row.skill);
  EXPECT_EQ(stats.playerSegment.engagementLevel, row.engagement);
}

// The rows come in pairs on either side of a step. Purchases: 1 is Low, 2 Mid, 4 still Mid, 5
// High. Games: 9 are Casual, 10 Regular, 49 still Regular, 52 Dedicated. Skill goes by win rate: 4
// of 9 is 44 percent, Beginner; 5 of 10 is 50, Intermediate; 36 of 49 is 73.5, still Intermediate;
// 39 of 52 is exactly 75, Expert. Sessions: 1 is Low, 2 Medium, 4 still Medium, 5 High. One visit
// without a game stays New, while games without a session count as Low.
INSTANTIATE_TEST_SUITE_P(Thresholds, SegmentationTest,
                         testing::Values(SegmentCase{"Nothing", 0, 0, 0, 0, PayerTier::NonPayer, PlayerType::New,
                                                     SkillLevel::New, EngagementLevel::New},
                                         SegmentCase{"OneVisitWithoutGames", 0, 0, 0, 1, PayerTier::NonPayer,
                                                     PlayerType::New, SkillLevel::New, EngagementLevel::New},
                                         // Back once without a game: engaged, though not yet a player.
                                         SegmentCase{"BackWithoutGames", 0, 0, 0, 2, PayerTier::NonPayer,
                                                     PlayerType::New, SkillLevel::New, EngagementLevel::Medium},
                                         SegmentCase{"FirstOfEach", 1, 1, 0, 1, PayerTier::Low, PlayerType::Casual,
                                                     SkillLevel::Expert, EngagementLevel::Low},
                                         SegmentCase{"JustBelowTheMiddles", 1, 4, 5, 1, PayerTier::Low,
                                                     PlayerType::Casual, SkillLevel::Beginner, EngagementLevel::Low},
                                         SegmentCase{"OnTheMiddles", 2, 5, 5, 2, PayerTier::Mid, PlayerType::Regular,
                                                     SkillLevel::Intermediate, EngagementLevel::Medium},
                                         SegmentCase{"JustBelowTheTops", 4, 36, 13, 4, PayerTier::Mid,
                                                     PlayerType::Regular, SkillLevel::Intermediate,
                                                     EngagementLevel::Medium},
                                         SegmentCase{"OnTheTops", 5, 39, 13, 5, PayerTier::High, PlayerType::Dedicated,
                                                     SkillLevel::Expert, EngagementLevel::High},
                                         SegmentCase{"OnlyLosses", 0, 0, 3, 0, PayerTier::NonPayer, PlayerType::Casual,
                                                     SkillLevel::Beginner, EngagementLevel::Low}),
                         RowName{});

TEST(SegmentPreferenceTest, ThePreferredModeAndAbilityAreTheMostPlayedAndUsedAndTiesGoToTheFirst) {
  StatsSaveDataModel stats;
  PlayerSegmentationConfig{}.Apply(stats);
  EXPECT_EQ(stats.playerSegment.preferredGameMode, "");
  EXPECT_EQ(stats.playerSegment.preferredAbility, "");

  // One play each makes a tie. Journey and Hint are recorded last and still win, so a tie goes by
  // the order of the entries, not by which was recorded first.
  stats.gameModePreference.Record(Modes::Marathon, kNoon);
  stats.gameModePreference.Record(Modes::Journey, kNoon);
  stats.abilityUsageProfile.Record(ResourceType::SkipLevel, kNoon);
  stats.abilityUsageProfile.Record(ResourceType::Hint, kNoon);
  PlayerSegmentationConfig{}.Apply(stats);
  EXPECT_EQ(stats.playerSegment.preferredGameMode, EnumName(Modes::Journey));
  EXPECT_EQ(stats.playerSegment.preferredAbility, EnumName(ResourceType::Hint));

  // A second use breaks the tie, 2 against 1.
  stats.gameModePreference.Record(Modes::Marathon, kNoon);
  stats.abilityUsageProfile.Record(ResourceType::SkipLevel, kNoon);
  PlayerSegmentationConfig{}.Apply(stats);
  EXPECT_EQ(stats.playerSegment.preferredGameMode, EnumName(Modes::Marathon));
  EXPECT_EQ(stats.playerSegment.preferredAbility, EnumName(ResourceType::SkipLevel));
  // An ability that was never used counts as 0 and so is the least used; it is not passed over.
  EXPECT_EQ(stats.abilityUsageProfile.LeastUsedAbility(), EnumName(ResourceType::RemoveLetter));
}

TEST(PurchaseProfileTest, PurchasesAddUpPerCurrencyAndARefundShapedAmountPaysNothing) {
  PurchaseProfile profile;
  // With no purchases there is nothing to divide by, and the average is 0.
  EXPECT_EQ(profile.AveragePurchaseAmount(), 0);

  // Spaces and case are cleaned up, so this and the next purchase share the entry "USD".
  profile.Record(2.5, " usd ", kNoon);
  // A negative amount counts as a purchase but adds nothing: USD stays at 2.5.
  profile.Record(-4, "USD", kNoon + 1);
  profile.Record(10, "", kNoon + 2);
  profile.Record(1.5, "irr", kNoon + 3);

  EXPECT_EQ(profile.totalPurchaseCount, 4);
  // Amounts are added across currencies without conversion: 2.5 + 0 + 10 + 1.5 = 14. The average
  // divides by all four purchases, giving 3.5.
  EXPECT_DOUBLE_EQ(profile.totalLifetimeSpending, 14);
  EXPECT_DOUBLE_EQ(profile.highestSinglePurchaseAmount, 10);
  EXPECT_DOUBLE_EQ(profile.AveragePurchaseAmount(), 3.5);
  EXPECT_EQ(profile.lastPurchaseCurrency, "IRR");
  EXPECT_EQ(profile.lastPurchaseDateUtcTicks, kNoon + 3);
  // Entries stand in the order in which their currencies first appeared.
  ASSERT_EQ(profile.spendingByCurrency.size(), 3);
  EXPECT_EQ(profile.spendingByCurrency[0].currency, "USD");
  EXPECT_DOUBLE_EQ(profile.spendingByCurrency[0].amount, 2.5);
  EXPECT_EQ(profile.spendingByCurrency[1].currency, "UNKNOWN");
  EXPECT_DOUBLE_EQ(profile.spendingByCurrency[1].amount, 10);
}

TEST(GameplayProfileTest, AveragesCountOnlyWhatTheyAreOf) {
  GameplayProfile profile;
  EXPECT_EQ(profile.WinRate(), 0);
  EXPECT_EQ(profile.AverageGuessCount(), 0);
  // -1 stands for never played, since 0 would read as played today.
  EXPECT_EQ(profile.DaysSinceLastPlay(), -1);

  profile.Record(Game(Result::Win, 2, 30));
  profile.Record(Game(Result::Win, 5));  // not timed: left out of the solve time
  profile.Record(Game(Result::Lose, 6, 99));

  EXPECT_EQ(profile.totalGamesPlayed, 3);
  EXPECT_EQ(profile.totalLosses, 1);
  // A percentage, not a fraction: 2 wins of 3 games.
  EXPECT_NEAR(profile.WinRate(), 66.67, 0.01);
  // Only wins count: (2 + 5) / 2 = 3.5. With the loss's 6 guesses it would be 4.33.
  EXPECT_FLOAT_EQ(profile.AverageGuessCount(), 3.5);
  // The loss's 99 seconds are left out too, so the one timed win is the whole average.
  EXPECT_DOUBLE_EQ(profile.AverageSolveTimeSeconds(), 30);
}

TEST(AbilityUsageProfileTest, RecentCountsIncludeTodayAndDropWhatIsOlderThanAMonth) {
  AbilityUsageProfile profile;
  // Too old for the daily counts, but it stays in the total, which is why that is 5 while the last
  // 30 days have 4.
  profile.Record(ResourceType::Hint, kNoon - 40 * kDay);
  profile.Record(ResourceType::Hint, kNoon - 7 * kDay);
  profile.Record(ResourceType::Hint, kNoon - 6 * kDay);
  profile.Record(ResourceType::Hint, kNoon);
  profile.Record(ResourceType::Hint, kNoon);

  // Every ability has its entry, the hint's first.
  ASSERT_EQ(profile.abilities.size(), 3);
  const AbilityUsageRecord& hint = profile.abilities[0];
  ASSERT_EQ(hint.ability, EnumName(ResourceType::Hint));
  EXPECT_EQ(hint.totalUsageCount, 5);
  // One entry per day: 7 days ago, 6 days ago and today, whose two uses share an entry.
  EXPECT_EQ(hint.recentDailyUsage.size(), 3);
  EXPECT_EQ(hint.CountRecentDays(1, kNoon), 2);
  // Today is the first of the 7 days, so the range reaches back to 6 days ago and the use 7 days
  // ago falls outside it.
  EXPECT_EQ(hint.CountRecentDays(7, kNoon), 3);
  EXPECT_EQ(hint.CountRecentDays(30, kNoon), 4);
  EXPECT_FLOAT_EQ(profile.GetUsagePercentage(EnumName(ResourceType::Hint)), 100);
  // A name without an entry gives 0 and no failure.
  EXPECT_FLOAT_EQ(profile.GetUsagePercentage("Unknown"), 0);
}

TEST(EngagementProfileTest, AWeekOfSessionsAndEachActiveDayOnce) {
  EngagementProfile profile;
  profile.RecordSessionStarted(kNoon - 8 * kDay);
  profile.RecordSessionStarted(kNoon - 6 * kDay);
  // The same day as the session before it, so it adds a session but no active day.
  profile.RecordSessionStarted(kNoon - 6 * kDay + 60);
  // A negative length counts as 0. The average is then (0 + 90) / 2 = 45, over the two sessions
  // that ended, not the four that started.
  profile.RecordSessionEnded(-5, kNoon - 6 * kDay + 120);
  profile.RecordSessionStarted(kNoon);
  profile.RecordSessionEnded(90, kNoon + 90);

  // The first session ever recorded sets the install date, and later ones leave it alone.
  EXPECT_EQ(profile.installDateUtcTicks, kNoon - 8 * kDay);
  EXPECT_EQ(profile.totalActiveDays, 3);
  EXPECT_EQ(profile.totalSessionCount, 4);
  // The start 8 days before the last one is outside the week; the other three are in it.
  EXPECT_EQ(profile.SessionsPerWeek(), 3);
  EXPECT_DOUBLE_EQ(profile.AverageSessionDurationSeconds(), 45);
  // Ending a session moves the last active time as well, not just starting one.
  EXPECT_EQ(profile.lastActiveDateUtcTicks, kNoon + 90);
}

TEST(OfferStateProfileTest, AnOfferIsShownThenBoughtOrExpiresAndItsCooldownIsKept) {
  OfferStateProfile profile;
  profile.Record({.eventType = OfferLifecycleEventType::Shown,
                  .offerTier = "Starter",
                  .occurredAtUtcTicks = kNoon,
                  .cooldownUntilUtcTicks = kNoon + kDay});
  EXPECT_EQ(profile.currentOfferTier, "Starter");
  EXPECT_TRUE(profile.offerCooldownState);

  // This cooldown ended a day before the purchase, so the state turns off. It is judged against
  // the event's own time.
  profile.Record({.eventType = OfferLifecycleEventType::Purchased,
                  .occurredAtUtcTicks = kNoon + 2 * kDay,
                  .cooldownUntilUtcTicks = kNoon + kDay});
  EXPECT_EQ(profile.currentOfferTier, "");
  EXPECT_EQ(profile.offerPurchaseCount, 1);
  EXPECT_EQ(profile.lastOfferPurchasedDateUtcTicks, kNoon + 2 * kDay);
  EXPECT_FALSE(profile.offerCooldownState);

  // An expiry sets its own date and must not be counted as a purchase.
  profile.Record({.eventType = OfferLifecycleEventType::Expired, .occurredAtUtcTicks = kNoon + 3 * kDay});
  EXPECT_EQ(profile.lastOfferExpiredDateUtcTicks, kNoon + 3 * kDay);
  EXPECT_EQ(profile.offerPurchaseCount, 1);
}

TEST(LeaderboardRankTest, TheBestWeeklyRankIsTheLowestRealOne) {
  StatsSaveDataModel stats;
  // 0 means that there is no rank yet.
  EXPECT_EQ(stats.BestWeeklyLeaderboardRank(), 0);
  // 0 and -3 are not ranks, though they are the lowest numbers here, so 4 is the best. How often a
  // rank was reached does not matter: 9 has the highest count and loses.
  stats.weeklyLeaderboardRankRecords = {{.rank = 0, .count = 2},
                                        {.rank = -3, .count = 1},
                                        {.rank = 7, .count = 1},
                                        {.rank = 4, .count = 1},
                                        {.rank = 9, .count = 3}};
  EXPECT_EQ(stats.BestWeeklyLeaderboardRank(), 4);

  // Recording ignores 0 and -1 as well, and the 5 that comes after the 2 does not replace it as
  // the best.
  for (const int rank : {0, -1, 6, 2, 5}) stats.RecordWeeklyLeaderboardRank(rank);
  EXPECT_EQ(stats.BestWeeklyLeaderboardRank(), 2);
}

}  // namespace
}  // namespace Brackenhold::Testing
