/*
 * Tests the daily reward model against a clock set by hand, and the database that builds its
 * packages from default or remote amounts. A test that needs a record stores it before Open, since
 * opening applies a broken streak and stamps the visit. TryClaim then answers with the index of
 * the day claimed, or with nothing when it refuses. Checks read the stored record, the saved text
 * and the number of events raised.
 */
#include "meta/shop/services/rewards/daily_reward.h"

#include "backend/data/config/daily_reward_config.h"
#include "backend/data/config/remote_config_controller.h"
#include "engine/core/date_time.h"
#include "engine/core/time.h"
#include "engine/storage/prefs.h"
#include "game/resources/resource_definitions.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Shop;
using Game::ResourceType;
using testing::ElementsAre;
using testing::Pair;

constexpr std::int64_t kHour = TimeSpan::kTicksPerHour;

// Builds times in UTC, so that expected values do not shift with the time zone of the machine that
// runs the tests.
std::int64_t Ticks(int year, int month, int day, int hour, int minute = 0) {
  return DateTime(year, month, day, hour, minute, 0, TimeKind::Utc).Ticks();
}

/// (type, amount) of each reward of a package, for readable failures.
std::vector<std::pair<ResourceType, int>> Contents(const RewardPackageModel& package) {
  std::vector<std::pair<ResourceType, int>> contents;
  for (const RewardDefinition& reward : package.rewards) contents.emplace_back(reward.Resource->Type, reward.amount);
  return contents;
}

class DailyRewardTest : public EngineTest {
 protected:
  DailyRewardTest() {
    // Nine in the morning on 17 November, so in tests that leave the zone alone the next claim
    // falls on 18 November at 00:00, fifteen hours later.
    clock->SetUtcTicks(Ticks(2026, 11, 17, 9));
    Listen();
  }

  void Listen() {
    dailyRewardGameEvent->RegisterListener({this, [this] { ++raised; }});
  }

  // The new model is built before the assignment destroys the old one, so both exist for a moment.
  // A reference from an earlier call is invalid afterwards; take the new one.
  DailyReward& Open() {
    model = std::make_unique<DailyReward>(*dailyRewardVariable, database, *dailyRewardGameEvent);
    return *model;
  }

  void Store(const DailyRewardVariableModel& record) { dailyRewardVariable->SetValue(record); }
  const DailyRewardVariableModel& Stored() { return dailyRewardVariable->Value(); }
  void MoveTo(std::int64_t ticks) { clock->SetUtcTicks(ticks); }

  // Declared before the model, which keeps using it after construction, so that the model is
  // destroyed first.
  DailyRewardDatabase database;
  std::unique_ptr<DailyReward> model;
  int raised = 0;
};

TEST_F(DailyRewardTest, AFirstStartIsReadyAtTheFirstCheckWhichWritesAndTellsOnceAndAClaimWaitsForMidnight) {
  const std::int64_t now = Time::UtcTicks();
  // The next claim is due now but the ready flag is left false, so it takes a check to turn it on.
  Store({.lastClaimedTimestamp = now, .nextClaimedTimestamp = now, .lastOpenedTimestamp = now});
  DailyReward& daily = Open();
  // Taken after Open, so that anything written while opening is not counted. Two checks may then
  // add one write and one event between them.
  const std::uint64_t revision = Prefs::Revision("Daily_Reward");
  daily.CheckIsCurrentStreakAvailable();
  daily.CheckIsCurrentStreakAvailable();
  EXPECT_TRUE(Stored().isRewardReady);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Prefs::Revision("Daily_Reward"), revision + 1) << "a steady check writes nothing";

  // The answer is the streak before the claim, which is the zero-based day: 0 is answered while
  // the record moves on to 1.
  EXPECT_EQ(daily.TryClaim(), 0);
  EXPECT_EQ(Stored().currentStreak, 1);
  EXPECT_EQ(Stored().nextClaimedTimestamp, Ticks(2026, 11, 18, 0));
  EXPECT_FALSE(Stored().isRewardReady);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(daily.TryClaim(), std::nullopt) << "a second claim on the same day";
  EXPECT_EQ(Stored().currentStreak, 1);
  // The cloud save carries this text as it stands.
  EXPECT_EQ(Prefs::GetString("Daily_Reward"),
            fmt::format(R"({{"currentStreak":1,"lastClaimedTimestamp":{0},"nextClaimedTimestamp":{1},)"
                        R"("lastOpenedTimestamp":{0},"isRewardReady":false}})",
                        now, Ticks(2026, 11, 18, 0)));
}

TEST_F(DailyRewardTest, TheNextClaimComesAtTheNextLocalMidnightWhateverTheHourOfTheClaim) {
  clock->SetZoneId("Asia/Tehran");  // UTC+03:30
  struct Case {
    std::int64_t claimedUtc;
    std::int64_t nextUtc;
  };
  // The first two claims are two minutes apart, on either side of Tehran's midnight at 20:30 UTC.
  // The earlier waits one minute, the later 23 hours and 59 minutes.
  for (const Case& c : {Case{Ticks(2026, 11, 17, 20, 29), Ticks(2026, 11, 17, 20, 30)},  // 23:59 local
                        Case{Ticks(2026, 11, 17, 20, 31), Ticks(2026, 11, 18, 20, 30)},  // 00:01 local
                        Case{Ticks(2026, 11, 17, 9), Ticks(2026, 11, 17, 20, 30)}}) {
    EXPECT_EQ(DailyReward::GetNextStreakTime(c.claimedUtc), c.nextUtc);
  }
  clock->SetZoneId("America/New_York");  // the night that daylight saving ends has 25 hours
  // The claim is at 01:00 local time. Adding the 23 hours left in an ordinary day would give 04:00
  // UTC, which is 23:00 on the same date once the clocks have gone back, so midnight must come
  // from the local calendar.
  EXPECT_EQ(DailyReward::GetNextStreakTime(Ticks(2026, 11, 1, 5)), Ticks(2026, 11, 2, 5));
}

TEST_F(DailyRewardTest, TheStreakBreaksOnlyAfterTwoWholeDaysWithoutTheMenuAndThenWaitsForMidnight) {
  // The limit is inclusive: 47 hours away keep the streak of 5, exactly 48 reset it to 0. Store
  // replaces the whole record, so nothing carries over from the first pass.
  for (const int hoursAway : {47, 48}) {
    const std::int64_t now = Time::UtcTicks();
    Store({.currentStreak = 5, .lastOpenedTimestamp = now - hoursAway * kHour});
    DailyReward& daily = Open();
    EXPECT_EQ(daily.CurrentStreak(), hoursAway == 47 ? 5 : 0) << hoursAway;
    EXPECT_EQ(Stored().lastOpenedTimestamp, now);
    if (hoursAway == 48) {
      EXPECT_EQ(Stored().nextClaimedTimestamp, Ticks(2026, 11, 18, 0));
      EXPECT_EQ(daily.TryClaim(), std::nullopt) << "not claimable before midnight";
    }
  }
}

// The menu opened on the first morning and kept in the background: the second morning's claim, a day later, counts as
// a visit, so the third morning, two days after the menu opened, keeps the streak and its reward.
TEST_F(DailyRewardTest, AClaimCountsAsAVisitSoAGameKeptInTheBackgroundKeepsItsStreak) {
  Store({.currentStreak = 1, .nextClaimedTimestamp = Ticks(2026, 11, 18, 0), .lastOpenedTimestamp = Time::UtcTicks()});
  Open();
  MoveTo(Ticks(2026, 11, 18, 9));
  EXPECT_EQ(model->TryClaim(), 1);
  // This is 49 hours after the menu opened but only 25 after the claim. Had the claim not counted
  // as a visit, the limit of 48 hours would have reset the streak.
  MoveTo(Ticks(2026, 11, 19, 10));
  DailyReward& daily = Open();
  EXPECT_EQ(daily.CurrentStreak(), 2);
  EXPECT_EQ(daily.TryClaim(), 2) << "the third day's reward, that morning";
}

TEST_F(DailyRewardTest, AClaimWithNoRecordOrUnreadableTextRefusesAndWritesNothing) {
  DailyReward& daily = Open();
  // Planted after Open, so that it is the claim that meets the bad text.
  Prefs::SetString("Daily_Reward", "{garbage");
  EXPECT_EQ(daily.TryClaim(), std::nullopt);
  // The bad text is moved to a key of its own instead of being overwritten, and the refused claim
  // leaves no fresh record in its place.
  EXPECT_FALSE(Prefs::HasKey("Daily_Reward"));
  EXPECT_EQ(Prefs::GetString("Daily_Reward.Unreadable"), "{garbage");
}

TEST_F(DailyRewardTest, TheDebugOperationMakesTheRewardReadyAtOnce) {
  // Five hours too early for an ordinary claim, and the clock does not move before the check.
  Store({.nextClaimedTimestamp = Time::UtcTicks() + 5 * kHour, .lastOpenedTimestamp = Time::UtcTicks()});
  Open().DEBUG_ForceRewardReady();
  EXPECT_TRUE(Stored().isRewardReady);
}

TEST_F(DailyRewardTest, TheDefaultPackagesAreTheShippedDays) {
  database.Initialize();
  ASSERT_EQ(database.DailyRewards.size(), 8U);
  EXPECT_THAT(Contents(database.DailyRewards[0]), ElementsAre(Pair(ResourceType::Coin, 100)));
  // Index 6 is the seventh day, since the day shown to the player is the index plus one.
  EXPECT_THAT(
      Contents(database.DailyRewards[6]),
      ElementsAre(Pair(ResourceType::Coin, 450), Pair(ResourceType::Hint, 1), Pair(ResourceType::RemoveLetter, 1)));
  EXPECT_EQ(database.DailyRewards[1].rewards.front().analyticSource, "dailyReward");
}

/// The amounts of each day that a rebuild from these remote amounts makes, with a template for every kind.
std::vector<std::vector<std::pair<ResourceType, int>>> Rebuilt(const DailyAmounts& configured) {
  // Has to be saved before Initialize, which reads these amounts in place of the default packages.
  Pelm::Config::DailyRewardConfigPrefs::Save({.amounts = configured});
  DailyRewardDatabase database({}, DailyRewardDatabase().rewardDefinitionTemplates);
  database.Initialize();
  std::vector<std::vector<std::pair<ResourceType, int>>> days;
  for (const RewardPackageModel& package : database.DailyRewards) days.push_back(Contents(package));
  return days;
}

TEST_F(DailyRewardTest, DaysWithoutRandomShardsGetThemOnTheSecondFifthAndEighthDay) {
  using enum ResourceType;
  using Day = std::vector<std::pair<ResourceType, int>>;
  const Day coins{{Coin, 10}};
  const Day three{{MosaicRandomShard, 3}};
  const Day five{{MosaicRandomShard, 5}};
  const Day seven{{MosaicRandomShard, 7}};
  // Takes the day by value, so the shared constants stay unchanged between the cases.
  const auto with = [](Day day, const Day& more) {
    day.insert(day.end(), more.begin(), more.end());
    return day;
  };
  // Seven days grow to eight, because the last fallback needs an eighth day to sit on.
  EXPECT_THAT(Rebuilt(DailyAmounts(7, {{Coin, 10}})),
              ElementsAre(coins, with(coins, three), coins, coins, with(coins, five), coins, coins, seven));
  // Days added only to reach a fallback day stay empty: the third, fourth, sixth and seventh.
  EXPECT_THAT(Rebuilt(DailyAmounts(2, {{Coin, 10}})),
              ElementsAre(coins, with(coins, three), Day{}, Day{}, five, Day{}, Day{}, seven));
  EXPECT_THAT(Rebuilt({{{MosaicBlueShard, 2}}}).at(1), ElementsAre(Pair(MosaicRandomShard, 3)))
      << "shards of one colour are not the random ones";
  EXPECT_THAT(Rebuilt({{{Coin, 10}, {MosaicRandomShard, 1}}}), ElementsAre(with(coins, {{MosaicRandomShard, 1}})))
      << "random shards anywhere need no fallback";
}

TEST_F(DailyRewardTest, AKindWithoutTemplateIsLeftOutOfItsDayWithAWarning) {
  // The fixture's database has a template for coins but none for hearts, so only the coins of this
  // day remain.
  Pelm::Config::DailyRewardConfigPrefs::Save({.amounts = {{{ResourceType::Coin, 10}, {ResourceType::Heart, 2}}}});
  database.Initialize();
  EXPECT_THAT(Contents(database.DailyRewards.at(0)), ElementsAre(Pair(ResourceType::Coin, 10)));
  // The two spaces are part of the logged text; this string has to change together with it.
  EXPECT_EQ(CountLogged("Heart reward template  not found"), 1);
}

TEST_F(DailyRewardTest, AFillOfRemoteConfigurationRebuildsThePackagesInTheSameList) {
  DailyReward& daily = Open();
  const std::vector<RewardPackageModel>* list = &database.DailyRewards;
  Pelm::Config::DailyRewardConfigPrefs::Save({.amounts = {{{ResourceType::Coin, 70}}}});
  // The event alone makes the open model rebuild the packages; the test never calls Initialize
  // here.
  Pelm::Config::RemoteConfigController::OnDataFill->Raise();
  EXPECT_EQ(&database.DailyRewards, list);
  EXPECT_THAT(Contents(database.DailyRewards.at(0)), ElementsAre(Pair(ResourceType::Coin, 70)));
  // Ends the model's listening, so the 90 coins saved next do not reach the list, which stays at
  // 70.
  daily.Dispose();
  Pelm::Config::DailyRewardConfigPrefs::Save({.amounts = {{{ResourceType::Coin, 90}}}});
  Pelm::Config::RemoteConfigController::OnDataFill->Raise();
  EXPECT_THAT(Contents(database.DailyRewards.at(0)), ElementsAre(Pair(ResourceType::Coin, 70))) << "after Dispose";
}

}  // namespace
}  // namespace Brackenhold::Testing
