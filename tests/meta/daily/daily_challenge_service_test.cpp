/*
 * Drives the daily challenge service against a simulated clock, stored prefs and a table of 400
 * identical days, and checks which day is on offer, what it costs, and what is recorded, counted
 * and granted. The fixture sets the time, language and words; a test that needs the service's
 * state then calls Bind, which hands the fixture's variables to the static service. Whatever
 * start-up has to find goes before that call. Results are read back through the service, those
 * variables, Prefs or the list of granted rewards.
 */
#include "meta/daily/service/daily_challenge_service.h"

#include "engine/core/clock.h"
#include "engine/storage/prefs.h"
#include "meta/daily/progress/daily_challenge_progress_storage.h"
#include "meta/daily/service/device_time_validator.h"
#include "support/engine_test.h"

namespace Brackenhold::Meta::Daily {
namespace {

using Game::LanguageModel;
using Game::LanguageType;
using Slot = DailyChallengeSlot;
using Action = DailyChallengeActionType;
using Tier = DailyChallengeCollectibleTier;

// Day 0 is 2026-03-21: ten more days in March, 214 from April to October and 17 in November make
// 241. The index has to agree with the date set in OnRunStarted.
constexpr int kToday = 241;  // 2026-11-17

// Holds the variables that the service is bound to, so a test can look at and alter the same state
// that the service works on.
class DailyChallengeServiceTest : public Testing::EngineTest {
 protected:
  // Sets up the world around the service and leaves binding to the test. With the zone at UTC,
  // nine in the morning lies on the 17th both locally and in UTC.
  void OnRunStarted() override {
    clock->SetZoneId("UTC");
    SetNow(DateTime(2026, 11, 17, 9, 0, 0, TimeKind::Utc));
    // The table's length bounds the days that exist, indexes 0 to 399, and the Persian month
    // counts further down rely on it.
    std::vector<DailyChallengeWordEntry> entries(400, {"ABOUT", "برقها", "ACROSS", "ایستاد"});
    words = DailyWordsDatabase(std::move(entries));
    language.SetValue(LanguageModel::Of(LanguageType::English));
    claims.RegisterListener({this, [this](const Shop::RewardDefinition& reward) { granted.push_back(reward); }});
  }

  void SetNow(DateTime utc) { clock->SetUtcTicks(utc.Ticks()); }

  // Kept apart from OnRunStarted so that a test can first change the language, the clock or a
  // stored key, as the Persian test does. Coins are the one resource given a template, which is
  // why a chest that also holds shards can't be granted.
  void Bind() {
    DailyChallengeService::Initialize(
        {progress, selection, gameMode, language, words, collectibles, claims, {{.Resource = &coin}}});
  }

  DailyChallengeActionInfo Today() {
    return DailyChallengeService::GetActionInfo(DailyChallengeService::DateOfDay(kToday), kToday);
  }

  // A failed ASSERT_TRUE returns from this helper alone and not from the test, and it compiles
  // only in a function returning void.
  void Prepare(int day, Slot slot) {
    ASSERT_TRUE(
        DailyChallengeService::PrepareChallenge(DailyChallengeService::DateOfDay(day), day, slot, "Nov", "17th", 150));
  }

  DailyChallengeProgressVariable progress;
  DailyChallengeSelectionVariable selection;
  Game::GameModeVariable gameMode;
  LanguageVariableOf language;
  DailyWordsDatabase words;
  DailyChallengeCollectibleDatabase collectibles;
  Shop::ClaimRewardGameEvent claims;
  // The template passed by Bind points here, so the object has to outlive the service's use of it.
  Game::ResourceDefinition coin{.Type = Game::ResourceType::Coin};
  std::vector<Shop::RewardDefinition> granted;
};

TEST_F(DailyChallengeServiceTest, OffersTodayFreeOnceAndAStartedGameAlwaysFree) {
  Bind();
  EXPECT_EQ(DailyChallengeService::GetCurrentDayIndex(language), kToday);
  EXPECT_TRUE(progress.Value()->hasFreeChallenge);
  EXPECT_EQ(Today().actionType, Action::FreePlay);
  EXPECT_EQ(Today().targetSlot, Slot::Normal);

  // Starting the day's normal game uses up the free play at once, before any guess is made.
  Prepare(kToday, Slot::Normal);
  EXPECT_EQ(gameMode.Value(), Game::GameMode::DailyChallenge);
  EXPECT_TRUE(progress.Value()->GetDay(kToday)->normalFreePlayUsed);
  EXPECT_FALSE(progress.Value()->hasFreeChallenge);
  EXPECT_EQ(Today().actionType, Action::ExpiredByCoinOrAd);

  // Left after a guess: free to go on. Lost: it costs again. Won on its last row before the reveal: still free.
  DailyChallengeDayProgress& day = *progress.Value()->GetDay(kToday);
  // One wrong row out of six leaves the game open, so it can be resumed for free.
  day.normalSave = Game::LevelSaveDataModel{.guesses = {{{Game::LetterStatus::Wrong, u'A', 0}}}, .maxAttempts = 6};
  EXPECT_EQ(Today().actionType, Action::FreePlay);
  // Repeating the wrong row up to maxAttempts makes the save a lost game: 6 rows of 6, none of
  // them all correct.
  day.normalSave->guesses.resize(6, day.normalSave->guesses.front());
  EXPECT_EQ(Today().actionType, Action::ExpiredByCoinOrAd);
  // The row count stays at 6 of 6, so it can't tell this save from the loss above; the last row
  // being all Correct is what makes the difference.
  day.normalSave->guesses.back() = {{Game::LetterStatus::Correct, u'A', 0}, {Game::LetterStatus::Correct, u'B', 1}};
  EXPECT_TRUE(DailyChallengeService::HasUnfinishedSave(&day, Slot::Normal));
  EXPECT_EQ(Today().actionType, Action::FreePlay);
}

TEST_F(DailyChallengeServiceTest, WinningNormalOffersPlusThenBothReadCompletedNormal) {
  Bind();
  Prepare(kToday, Slot::Normal);
  // The second argument picks the slot: false records the normal challenge, true the plus one. A
  // normal win opens the plus game as a new free play, so hasFreeChallenge turns true again after
  // Prepare had cleared it.
  DailyChallengeService::RecordCompletion(kToday, false);
  EXPECT_EQ(Today().actionType, Action::FreePlay);
  EXPECT_EQ(Today().targetSlot, Slot::Plus);
  EXPECT_TRUE(progress.Value()->hasFreeChallenge);
  DailyChallengeService::RecordCompletion(kToday, true);
  EXPECT_EQ(Today().actionType, Action::Completed);
  const DateTime today = DailyChallengeService::DateOfDay(kToday);
  EXPECT_EQ(DailyChallengeService::CalculateCalendarState(today, progress.Value()->GetDay(kToday)),
            CalendarDayState::CompletedNormal);
  // Read from storage and not from the variable, with no frame run and no ProcessDeferredUpdates
  // in between, so RecordCompletion itself has to save.
  EXPECT_TRUE(DailyChallengeProgressStorage::Load(LanguageType::English)->GetDay(kToday)->plusCompleted);
}

TEST_F(DailyChallengeServiceTest, PastDaysCostAndFutureDaysWait) {
  Bind();
  const auto action = [](int day) {
    return DailyChallengeService::GetActionInfo(DailyChallengeService::DateOfDay(day), day).actionType;
  };
  // Day 227 is 3 November, two weeks back, and 242 is tomorrow.
  EXPECT_EQ(action(227), Action::ExpiredByCoinOrAd);
  EXPECT_EQ(action(242), Action::Unavailable);
  EXPECT_EQ(DailyChallengeService::CalculateCalendarState(DailyChallengeService::DateOfDay(227), nullptr),
            CalendarDayState::Expired);
  EXPECT_EQ(DailyChallengeService::CalculateCalendarState(DailyChallengeService::DateOfDay(242), nullptr),
            CalendarDayState::Unavailable);
  // Slot::None names no game to start, so this is refused although the day itself can be played.
  EXPECT_FALSE(
      DailyChallengeService::PrepareChallenge(DailyChallengeService::DateOfDay(227), 227, Slot::None, "", "", 150));
  Prepare(227, Slot::Normal);
  // The free play belongs to the current day, so starting an older one leaves its flag alone.
  EXPECT_FALSE(progress.Value()->GetDay(227)->normalFreePlayUsed);
  EXPECT_EQ(DailyChallengeService::TryGetLastSelectedChallengeDate(), DailyChallengeService::DateOfDay(227));
}

TEST_F(DailyChallengeServiceTest, AClockSetBackKeepsTheTrustedDayAndItsStoredDate) {
  Bind();
  const std::string key = "DailyChallenge_LastTrustedDateTicks_English_Device";
  // Bind has already stored the 17th under this key; the copy lets the later check tell that a
  // clock set back left it untouched.
  const std::string stored = Prefs::GetString(key);
  SetNow(DateTime(2026, 11, 15, 9, 0, 0, TimeKind::Utc));
  DailyChallengeService::RefreshTrustedTodayIfNeeded();
  EXPECT_TRUE(DailyChallengeService::IsDeviceTimeSuspicious());
  EXPECT_EQ(DailyChallengeService::GetCurrentDayIndex(language), kToday);
  EXPECT_EQ(Prefs::GetString(key), stored);
  // An hour past the 9:00 seen at first, so the clock is no longer behind and the doubt ends.
  SetNow(DateTime(2026, 11, 17, 10, 0, 0, TimeKind::Utc));
  DailyChallengeService::RefreshTrustedTodayIfNeeded();
  EXPECT_FALSE(DailyChallengeService::IsDeviceTimeSuspicious());

  // Forward, the trusted day follows and stays until the clock catches up.
  SetNow(DateTime(2026, 11, 19, 10, 0, 0, TimeKind::Utc));
  // The 19th becomes the trusted day here, so on returning to the 17th the index stays at 241 + 2
  // = 243.
  DailyChallengeService::RefreshTrustedTodayIfNeeded();
  SetNow(DateTime(2026, 11, 17, 10, 0, 0, TimeKind::Utc));
  DailyChallengeService::RefreshTrustedTodayIfNeeded();
  EXPECT_EQ(DailyChallengeService::GetCurrentDayIndex(language), kToday + 2);
}

TEST_F(DailyChallengeServiceTest, PersianDaysTurnAtThreeThirtyAndTakeTheOlderTrustedKey) {
  // Text that is no number must not stop start-up. After binding, this key is gone and the day is
  // stored under the Rtl key.
  Prefs::SetString("DailyChallenge_LastTrustedDateTicks_Persian_Tehran", "garbage");
  language.SetValue(LanguageModel::Of(LanguageType::Persian));
  // Tehran is 3:30 ahead of UTC, so 20:45 on the 17th is 00:15 on the 18th there.
  SetNow(DateTime(2026, 11, 17, 20, 45, 0, TimeKind::Utc));
  Bind();
  EXPECT_EQ(DailyChallengeService::GetCurrentDayIndex(language), kToday + 1);
  EXPECT_EQ(DailyChallengeService::GetRegionalTodayDate(), DateTime(2026, 11, 18));
  EXPECT_FALSE(Prefs::HasKey("DailyChallenge_LastTrustedDateTicks_Persian_Tehran"));
  EXPECT_EQ(Prefs::GetString("DailyChallenge_LastTrustedDateTicks_Rtl"),
            std::to_string(DateTime(2026, 11, 18).Ticks()));
  // Six months of 31 days and one of 30 take days 0 to 215, so day 242 falls in the eighth month,
  // which runs from 216 to 245.
  EXPECT_EQ(DailyChallengeService::GetMonthKey(DailyChallengeService::DateOfDay(kToday + 1)), "fa_1405-08");
  EXPECT_EQ(DailyChallengeService::GetMonthKey(DailyChallengeService::DateOfDay(0)), "fa_1405-01");
}

TEST_F(DailyChallengeServiceTest, TheClockCheckRemembersTheLatestTimeAndDoubtsAnEarlierOne) {
  const char* key = DeviceTimeValidator::kLastSeenUtcTicksKey;
  // The digits stand for a time later than now. Had they been read in spite of the x, the clock
  // would seem set back and the answer would be true.
  Prefs::SetString(key, std::to_string(DateTime(2027, 1, 1, 0, 0, 0, TimeKind::Utc).Ticks()) + "x");
  EXPECT_FALSE(DeviceTimeValidator::IsDeviceTimeSuspicious()) << "a number with more after it is no number";
  Prefs::SetString(key, "garbage");
  EXPECT_FALSE(DeviceTimeValidator::IsDeviceTimeSuspicious()) << "unreadable reads as never seen";
  const std::string seen = Prefs::GetString(key);
  EXPECT_EQ(seen, std::to_string(DateTime(2026, 11, 17, 9, 0, 0, TimeKind::Utc).Ticks()));

  // One minute before the stored 9:00 is enough to raise the doubt.
  SetNow(DateTime(2026, 11, 17, 8, 59, 0, TimeKind::Utc));
  EXPECT_TRUE(DeviceTimeValidator::IsDeviceTimeSuspicious());
  EXPECT_EQ(Prefs::GetString(key), seen) << "a clock set back writes nothing";

  SetNow(DateTime(2026, 11, 17, 9, 1, 0, TimeKind::Utc));
  EXPECT_FALSE(DeviceTimeValidator::IsDeviceTimeSuspicious());
  EXPECT_EQ(Prefs::GetString(key), std::to_string(DateTime(2026, 11, 17, 9, 1, 0, TimeKind::Utc).Ticks()));
}

TEST_F(DailyChallengeServiceTest, BeforeTheFirstDayNothingIsFree) {
  SetNow(DateTime(2026, 3, 1, 9, 0, 0, TimeKind::Utc));
  Bind();
  // 1 March is 20 days before day 0, and the index goes negative instead of stopping at 0.
  EXPECT_LT(DailyChallengeService::GetCurrentDayIndex(language), 0);
  EXPECT_FALSE(progress.Value()->hasFreeChallenge);
  EXPECT_FALSE(DailyChallengeService::TryGetLastAvailableChallengeDate());
}

TEST_F(DailyChallengeServiceTest, AWipedRecordIsReadAgainOnTheNextFrame) {
  Bind();
  DailyChallengeService::RecordCompletion(kToday, false);
  // Deletes the stored record while the variable still holds the win, so the refresh has to notice
  // and reload. The check accepts either no entry for the day or one without the win.
  Prefs::DeleteKey("DailyChallengeProgress_English");
  DailyChallengeService::RefreshTrustedTodayIfNeeded();
  EXPECT_FALSE(progress.Value()->GetDay(kToday) && progress.Value()->GetDay(kToday)->normalCompleted);
}

TEST_F(DailyChallengeServiceTest, CountsAMonthsChallengesAndRefusesAChestItCannotGrant) {
  Bind();
  for (const int day : {227, 228, 229}) DailyChallengeService::RecordCompletion(day, false);
  DailyChallengeService::ProcessDeferredUpdates();
  const DailyChallengeMonthlyCollectibleStatus status =
      DailyChallengeService::GetMonthlyCollectibleStatus(std::string("en_2026-11"));
  EXPECT_EQ(status.normalWins, 3);
  EXPECT_EQ(status.normalChallengeCount, 30);
  // March has 11 challenges, the 21st to the 31st, because the table starts at day 0.
  EXPECT_EQ(DailyChallengeService::GetMonthlyCollectibleStatus(std::string("en_2026-03")).normalChallengeCount, 11);
  EXPECT_TRUE(DailyChallengeService::IsCollectibleAvailable(status, Tier::Bronze, false));
  EXPECT_FALSE(DailyChallengeService::IsCollectibleAvailable(status, Tier::Gold, false));

  // The default chest holds shards too, which have no template here: nothing is claimed.
  EXPECT_FALSE(DailyChallengeService::TryClaimBadge("en_2026-11", Tier::Bronze, false));
  // Coins do have a template, yet none arrive: the chest is granted whole or not at all.
  EXPECT_TRUE(granted.empty());
  EXPECT_EQ(CountLogged("Daily challenge has no reward template for MosaicRandomShard."), 1);
}

// The Persian months run from Nowruz, 31 days each for the first six, 30 for the next five and 29 in a common year.
TEST_F(DailyChallengeServiceTest, CountsAPersianMonthsChallengesFromItsOwnFirstDay) {
  language.SetValue(LanguageModel::Of(LanguageType::Persian));
  Bind();
  // These days lie at month borders: 30 ends the first month, 31 opens the second and 364 ends the
  // twelfth, so an error of one day would move a win into a neighbouring month.
  for (const int day : {30, 31, 364}) DailyChallengeService::RecordCompletion(day, false);
  DailyChallengeService::ProcessDeferredUpdates();
  const auto status = [](const char* key) {
    return DailyChallengeService::GetMonthlyCollectibleStatus(std::string(key));
  };
  // The table cuts the last row short: 1405 takes days 0 to 364 and the first month of 1406 takes
  // 365 to 395, which leaves 396 to 399, or 4 days.
  const struct {
    const char* key;
    int challenges;
    int wins;
  } kMonths[] = {{"fa_1405-01", 31, 1}, {"fa_1405-02", 31, 1}, {"fa_1405-07", 30, 0},
                 {"fa_1405-12", 29, 1}, {"fa_1406-01", 31, 0}, {"fa_1406-02", 4, 0}};
  for (const auto& month : kMonths) {
    EXPECT_EQ(status(month.key).normalChallengeCount, month.challenges) << month.key;
    EXPECT_EQ(status(month.key).normalWins, month.wins) << month.key;
  }
}

TEST_F(DailyChallengeServiceTest, MultipliesPlusChestsAndRoundsUp) {
  const auto amounts = [](Tier tier, bool isPlus) {
    std::vector<int> found;
    const auto chest = DailyChallengeService::GetResourceReward(tier, isPlus);
    for (const auto& reward : *chest) found.push_back(reward.rewardAmount);
    return found;
  };
  EXPECT_THAT(amounts(Tier::Bronze, true), testing::ElementsAre(300, 2));
  // Against the plain chest in the next check: 350 x 1.5 = 525, 1.5 becomes 2, 2 x 1.5 = 3 and
  // 10.5 becomes 11.
  EXPECT_THAT(amounts(Tier::Gold, true), testing::ElementsAre(525, 2, 3, 11));
  EXPECT_THAT(amounts(Tier::Gold, false), testing::ElementsAre(350, 1, 2, 7));
}

// A served multiplier is a float: 1.1 read as one is a little over 1.1, and ten coins times it are eleven, not twelve.
TEST_F(DailyChallengeServiceTest, MultipliesPlusChestsInTheServedMultipliersOwnPrecision) {
  // Floats near 11 lie about 0.00000095 apart, so the 0.00000024 by which 10 x 1.1f exceeds 11 is
  // rounded away in float. A product taken in double would keep it, and rounding up would give 12.
  // A real fraction still rounds up: 3 x 1.1 = 3.3 gives 4.
  const struct {
    float multiplier;
    int amount;
    int plus;
  } cases[] = {{1.1f, 10, 11}, {1.2f, 5, 6}, {1.1f, 3, 4}, {1.5f, 7, 11}, {2.0f, 200, 400}};
  for (const auto& item : cases) {
    Pelm::Config::Economy economy;
    // One tier with one coin reward takes the place of the default chest, so front() below is the
    // whole of it.
    economy.dailyChallengeBadgeRewardTiers = {{Tier::Bronze, {{Game::ResourceType::Coin, item.amount}}}};
    economy.DailyChallengePlusBadgeRewardMultiplier = item.multiplier;
    Pelm::Config::EconomyPrefs::Save(economy);
    const auto chest = DailyChallengeService::GetResourceReward(Tier::Bronze, true);
    ASSERT_TRUE(chest && chest->size() == 1);
    EXPECT_EQ(chest->front().rewardAmount, item.plus) << item.amount << " x " << item.multiplier;
  }
}

TEST_F(DailyChallengeServiceTest, ReadsTheYearsOfMonthKeys) {
  // The prefix has to fit the calendar asked for, the year has to be plain digits without a sign,
  // and a month part has to follow; otherwise there is no year.
  const struct {
    std::string key;
    bool isPersian;
    std::optional<int> year;
  } cases[] = {{"en_2026-11", false, 2026},          {"fa_1405-08", true, 1405},
               {"fa_1405-08", false, std::nullopt},  {"en_-11", false, std::nullopt},
               {"en_+2026-11", false, std::nullopt}, {"en_2026", false, std::nullopt}};
  for (const auto& item : cases) {
    EXPECT_EQ(DailyChallengeService::TryParseMonthKeyYear(item.key, item.isPersian), item.year) << item.key;
  }
}

}  // namespace
}  // namespace Brackenhold::Meta::Daily
