/*
 * Checks the daily quest catalogue, the JSON that the quest and streak records are stored as, and
 * the date and streak arithmetic. The record tests cross Prefs in both directions: a SetValue is
 * compared with the exact stored string, and a hand-written string is read back through Value. The
 * Logic tests work on day keys of the form yyyy-MM-dd and on a streak record that the calls change
 * in place, so in the streak test each call depends on the ones before it.
 */
#include "engine/storage/prefs.h"
#include "meta/daily/quests/quest_definition.h"
#include "meta/daily/quests/quest_progress_logic.h"
#include "meta/daily/quests/quest_save_data.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using Meta::Daily::DailyQuestStreakData;
using Meta::Daily::QuestDatabase;
using Meta::Daily::QuestDefinition;
using Meta::Daily::QuestSaveDataModel;
using Meta::Daily::QuestsSaveData;
using Meta::Daily::QuestState;
namespace Logic = Meta::Daily::QuestProgressLogic;

using QuestRecordsTest = EngineTest;

// Leaves a hole at both levels, a missing quest inside tier 0 and the whole of tier 1, so a tier's
// index has to be its place in the list: epic is 2 although one filled tier comes before it.
QuestDatabase TwoTiers() {
  QuestDatabase database;
  database.tiers.push_back(
      QuestDatabase::Tier{.name = "easy", .quests = {QuestDefinition{.id = "win_1"}, std::nullopt}});
  database.tiers.push_back(std::nullopt);
  database.tiers.push_back(QuestDatabase::Tier{
      .name = "epic", .quests = {QuestDefinition{.id = ""}, QuestDefinition{.id = "spend_100", .target = 100}}});
  return database;
}

TEST_F(QuestRecordsTest, TheCatalogueFindsByIdAndListsATierWithoutItsMissingEntries) {
  const QuestDatabase database = TwoTiers();
  ASSERT_NE(database.FindById("spend_100"), nullptr);
  EXPECT_EQ(database.FindById("spend_100")->target, 100);
  EXPECT_EQ(database.ResolveQuestById("spend_100").tierIndex, 2);
  // Tier 2 does hold an entry whose id is empty, so null here means that a blank id is turned away
  // and not matched.
  EXPECT_EQ(database.FindById(""), nullptr);
  EXPECT_EQ(database.FindById("gone"), nullptr);

  EXPECT_EQ(database.GetTier(0).size(), 1U);
  EXPECT_TRUE(database.GetTier(1).empty());
  EXPECT_EQ(database.GetTier(2).size(), 2U) << "an empty id stays; the callers drop it";
  EXPECT_TRUE(database.GetTier(-1).empty());
  EXPECT_TRUE(database.GetTier(3).empty());
}

TEST_F(QuestRecordsTest, TheStoredFormsKeepTheirMembersInOrderAndNeverWriteNull) {
  Meta::Daily::questsSave->SetValue(
      QuestsSaveData{.quests = {QuestSaveDataModel{.questId = "win_1", .assignedDate = "2026-11-17"}}});
  // The whole string is compared, so member names, their order and the written defaults are part
  // of the stored format. Members left unset above come out as "" or 0.
  EXPECT_EQ(Prefs::GetString("Quests"),
            R"({"quests":[{"questId":"win_1","controlValue":"","controlValueLanguage":0,"englishControlValue":"",)"
            R"("persianControlValue":"","progress":0,"state":0,"assignedDate":"2026-11-17"}]})");

  Meta::Daily::streakVariable->SetValue(DailyQuestStreakData{.currentStreak = 7, .lastCompletedDate = "2026-11-16"});
  EXPECT_EQ(Prefs::GetString("QuestStreak"),
            R"({"currentStreak":7,"lastCompletedDate":"2026-11-16","lastMilestoneRewarded":0,)"
            R"("completedQuestsCount":0,"claimedQuestsCount":0})");
}

TEST_F(QuestRecordsTest, ACloudCopyWithMembersLeftOutOrNullReadsAsTheDefaults) {
  // The number 1 reads as ReadyToClaim, so the enum's numeric values are part of the saved format;
  // renumbering them would change the meaning of stored quests.
  Prefs::SetString("Quests", R"({"quests":[{"questId":"win_1","state":1,"controlValue":null,"extra":true}]})");
  const QuestsSaveData quests = Meta::Daily::questsSave->Value();
  ASSERT_EQ(quests.quests.size(), 1U);
  EXPECT_EQ(quests.quests[0].state, QuestState::ReadyToClaim);
  EXPECT_EQ(quests.quests[0].controlValue, "");

  Prefs::SetString("QuestStreak", R"({"currentStreak":3,"lastMilestoneRewarded":null})");
  EXPECT_EQ(Meta::Daily::streakVariable->Value(), (DailyQuestStreakData{.currentStreak = 3}));
}

TEST_F(QuestRecordsTest, DayKeysAreExactlyTheGregorianDate) {
  EXPECT_EQ(Logic::DateKey(DateTime(2026, 3, 1, 23, 59)), "2026-03-01");
  // Each string breaks the form in its own way: an unpadded month, a day that February lacks, a
  // two-digit year, a leading space, slashes, and no text at all.
  for (const char* bad : {"2026-3-01", "2026-02-30", "26-03-01", " 2026-03-01", "2026/03/01", ""}) {
    EXPECT_FALSE(Logic::TryParseDateKey(bad)) << bad;
  }
  EXPECT_EQ(Logic::DaysBetween("2026-02-27", "2026-03-01"), 2);
  EXPECT_EQ(Logic::DaysBetween("2026-03-01", "2026-02-27"), -2);
  // An unreadable key gives the largest 32-bit int, which cannot pass for the distance of 1
  // between neighbouring days.
  EXPECT_EQ(Logic::DaysBetween("", "2026-03-01"), 2147483647);
}

TEST_F(QuestRecordsTest, TheStreakGrowsDayByDayAndRewardsEachMultipleOfSevenOnce) {
  DailyQuestStreakData streak{.lastCompletedDate = "2026-11-09"};
  int milestone = -1;
  // The 10th to the 16th are seven days in a row after the 9th, so the last call brings the streak
  // to 7 and reports the milestone.
  for (int day = 10; day <= 16; ++day) {
    ASSERT_TRUE(Logic::TryCompleteDay(streak, fmt::format("2026-11-{}", day), milestone));
  }
  EXPECT_EQ(streak.currentStreak, 7);
  EXPECT_EQ(milestone, 7);
  EXPECT_EQ(streak.lastMilestoneRewarded, 7);
  EXPECT_FALSE(Logic::TryCompleteDay(streak, "2026-11-16", milestone)) << "a day counts once";
  // The refused call still writes the out parameter: it falls from 7 to 0, so a caller that looks
  // only at the milestone does not reward it twice.
  EXPECT_EQ(milestone, 0);

  // The next day's pick starts a new cycle and keeps the streak.
  streak.completedQuestsCount = 21;
  streak.claimedQuestsCount = 21;
  EXPECT_FALSE(Logic::TryResetCycleProgressForNewDay(streak, "2026-11-18")) << "only the day after";
  EXPECT_TRUE(Logic::TryResetCycleProgressForNewDay(streak, "2026-11-17"));
  EXPECT_EQ(streak.completedQuestsCount, 0);
  EXPECT_EQ(streak.currentStreak, 7);

  ASSERT_TRUE(Logic::TryCompleteDay(streak, "2026-11-17", milestone));
  EXPECT_EQ(streak.currentStreak, 8);
  EXPECT_EQ(milestone, 0);
  // The 18th is now the day after the last completed one, yet nothing is reset: the right day is
  // not enough while the cycle's counts are at 0 and not at 21.
  EXPECT_FALSE(Logic::TryResetCycleProgressForNewDay(streak, "2026-11-18"));

  // A gap, or a day before the last one, starts again at 1.
  ASSERT_TRUE(Logic::TryCompleteDay(streak, "2026-11-15", milestone));
  EXPECT_EQ(streak.currentStreak, 1);
}

TEST_F(QuestRecordsTest, TheCycleShowsAFinishedCycleAsFull) {
  const struct {
    // A multiple of the total shows as full and not as 0: 14 of 7 gives 7, while 8 of 7 is one
    // unit into the next cycle. A total of 0 or a negative count gives 0.
    int completed, total, units;
  } cases[] = {{0, 7, 0}, {3, 7, 3}, {7, 7, 7}, {8, 7, 1}, {14, 7, 7}, {5, 0, 0}, {-1, 7, 0}};
  for (const auto& [completed, total, units] : cases) {
    EXPECT_EQ(Logic::GetCompletedUnitsInCycle(completed, total), units) << completed << "/" << total;
  }
  EXPECT_FLOAT_EQ(Logic::GetNormalizedCycleProgress(21, 21), 1.0F);
  EXPECT_FLOAT_EQ(Logic::GetNormalizedCycleProgress(22, 21), 1.0F / 21);
  EXPECT_FLOAT_EQ(Logic::GetNormalizedCycleProgress(0, 21), 0.0F);
}

}  // namespace
}  // namespace Brackenhold::Testing
