/*
 * Saves, loads and moves the daily challenge record, which is kept as JSON text in the preferences
 * under one key per language. The tests write the text either through the storage or straight into
 * the preferences, as another writer would, then check what loading makes of it. They also cover
 * text that cannot be read and an older record whose key names no language.
 */
#include "meta/daily/progress/daily_challenge_progress_storage.h"

#include "engine/storage/prefs.h"
#include "support/engine_test.h"

namespace Brackenhold::Meta::Daily {
namespace {

using Game::LanguageType;
namespace Storage = DailyChallengeProgressStorage;

class DailyChallengeProgressStorageTest : public Testing::EngineTest {};

TEST_F(DailyChallengeProgressStorageTest, KeepsEveryMemberAndWritesAbsentBoardsAsNull) {
  DailyChallengeProgress progress;
  DailyChallengeDayProgress& day = progress.GetOrCreateDay(241);
  day.normalCompleted = true;
  day.plusFreePlayUsed = true;
  day.plusSave = Game::LevelSaveDataModel{
      .guesses = {{{Game::LetterStatus::Correct, u'ب', 0}, {Game::LetterStatus::Wrong, u'ر', 1}}},
      .removedLetters = {u'ز'},
      .revealedLetters = {{u'ق', 2}},
      .currentLevel = 241,
      .currentWord = u"برقها",
      .maxAttempts = 6,
      .isLevelStartedBefore = true,
      .gameMode = Game::Modes::DailyChallenge};
  progress.GetOrCreateMonthlyCollectibles("en_2026-11").bronzeBadgeEarned = true;
  Storage::Save(&progress, LanguageType::English);

  const std::string text = Prefs::GetString("DailyChallengeProgress_English");
  // Comparing the start of the text fixes the members' order and shows that a board without a save
  // is written as null, not left out.
  EXPECT_THAT(text, testing::StartsWith(R"({"days":[{"dayIndex":241,"normalCompleted":true,"plusCompleted":false,)"
                                        R"("normalFreePlayUsed":false,"plusFreePlayUsed":true,"normalSave":null,)"));
  const std::shared_ptr<DailyChallengeProgress> read = Storage::Load(LanguageType::English);
  ASSERT_NE(read->GetDay(241), nullptr);
  EXPECT_EQ(read->GetDay(241)->plusSave->currentWord, u"برقها");
  EXPECT_EQ(read->GetDay(241)->plusSave->revealedLetters, day.plusSave->revealedLetters);
  EXPECT_TRUE(read->GetMonthlyCollectibles("en_2026-11")->bronzeBadgeEarned);
  // Each language has its own key, so saving the English record leaves the Persian one absent.
  EXPECT_FALSE(Storage::HasSavedProgress(LanguageType::Persian));
}

// The text is written a day at a time, keeping the days that did not change: it must stay the record's own form.
TEST_F(DailyChallengeProgressStorageTest, WritesTheRecordsOwnFormWhileOnlyItsChangedDaysAreWrittenAgain) {
  DailyChallengeProgress progress;
  // Makes days 0, 7, 14 and 21, with 0 and 14 completed.
  for (int day = 0; day < 4; ++day) progress.GetOrCreateDay(day * 7).normalCompleted = day % 2 == 0;
  progress.GetOrCreateMonthlyCollectibles("fa_1405-08").plusGoldBadgeEarned = true;
  // ToJsonText writes the whole record in one go and serves as the measure. This first call also
  // comes before the changes, so the later ones meet days that were already written once.
  EXPECT_EQ(Storage::ToText(progress), ToJsonText(progress));

  // The quotation mark as a guessed letter has to be escaped in the text.
  progress.days[1].normalSave = Game::LevelSaveDataModel{.guesses = {{{Game::LetterStatus::OnWrongPlace, u'"', 0}}},
                                                         .currentWord = u"PLANT",
                                                         .gameMode = Game::Modes::DailyChallenge};
  // Days 7 and 14 have now changed while 0 and 21 have not, and the free challenge flag lies
  // outside the days, so the text mixes kept and new parts.
  progress.days[2].plusCompleted = true;
  progress.hasFreeChallenge = true;
  EXPECT_EQ(Storage::ToText(progress), ToJsonText(progress));
  // Day 7 moves from the second place to the first, and the rest follow. Text kept by place alone
  // would now come out under the wrong day.
  progress.days.erase(progress.days.begin());
  EXPECT_EQ(Storage::ToText(progress), ToJsonText(progress)) << "every day in another place";
  // An empty record straight after a fuller one must carry over none of its days.
  EXPECT_EQ(Storage::ToText(DailyChallengeProgress{}), ToJsonText(DailyChallengeProgress{}));
}

TEST_F(DailyChallengeProgressStorageTest, ReadsAgainWhatAnotherWriterPutUnderTheKey) {
  DailyChallengeProgress progress;
  progress.GetOrCreateDay(5).normalCompleted = true;
  Storage::Save(&progress, LanguageType::English);
  EXPECT_TRUE(Storage::Load(LanguageType::English)->GetDay(5)->normalCompleted);
  // A restore of the cloud's copy, or a record wiped.
  Prefs::SetString("DailyChallengeProgress_English", R"({"days":[{"dayIndex":6,"plusCompleted":true}]})");
  // Loading has to follow the text now in the preferences; a record remembered from the save above
  // would still hold day 5.
  EXPECT_EQ(Storage::Load(LanguageType::English)->GetDay(5), nullptr);
  EXPECT_TRUE(Storage::Load(LanguageType::English)->GetDay(6)->plusCompleted);
  Prefs::DeleteKey("DailyChallengeProgress_English");
  EXPECT_TRUE(Storage::Load(LanguageType::English)->days.empty());
}

TEST_F(DailyChallengeProgressStorageTest, ReadsTheCloudsCompactFormWithMembersMissingOrNull) {
  Prefs::SetString("DailyChallengeProgress_Persian",
                   R"({"days":[{"dayIndex":3,"plusCompleted":true},)"
                   R"({"dayIndex":3,"normalCompleted":true}],"monthlyCollectibles":null})");
  // Day 3 appears twice and the entries are not merged: the first wins. The save it lacks reads as
  // no value, and the null list as an empty one.
  const std::shared_ptr<DailyChallengeProgress> read = Storage::Load(LanguageType::Persian);
  EXPECT_TRUE(read->GetDay(3)->plusCompleted);  // the first of two equal days
  EXPECT_FALSE(read->GetDay(3)->normalSave.has_value());
  EXPECT_TRUE(read->monthlyCollectibles.empty());
}

TEST_F(DailyChallengeProgressStorageTest, SetsUnreadableTextAsideSoThatTheNextSaveCannotLoseIt) {
  // The text breaks off in the middle, as JSON that cannot be parsed.
  Prefs::SetString("DailyChallengeProgress_English", "{\"days\":[{\"dayIndex\":");
  const std::shared_ptr<DailyChallengeProgress> read = Storage::Load(LanguageType::English);
  EXPECT_TRUE(read->days.empty());
  // This save writes an empty record over the key, so the broken text survives only as the copy
  // under the key ending in ".Unreadable".
  Storage::Save(read.get(), LanguageType::English);
  EXPECT_EQ(Prefs::GetString("DailyChallengeProgress_English.Unreadable"), "{\"days\":[{\"dayIndex\":");
  EXPECT_EQ(CountLogged("Failed to load daily challenge progress: "), 1);
}

TEST_F(DailyChallengeProgressStorageTest, MovesTheOlderRecordOnceToTheFirstLanguageThatLoads) {
  Prefs::SetString("DailyChallengeProgress", R"({"days":[{"dayIndex":9,"normalCompleted":true}]})");
  // The older record already counts as saved progress before any load has moved it.
  EXPECT_TRUE(Storage::HasSavedProgress(LanguageType::Persian));
  EXPECT_TRUE(Storage::Load(LanguageType::Persian)->GetDay(9)->normalCompleted);
  EXPECT_FALSE(Prefs::HasKey("DailyChallengeProgress"));
  EXPECT_TRUE(Prefs::HasKey("DailyChallengeProgress_LegacyBackup"));
  EXPECT_EQ(Prefs::GetInt("DailyChallengeProgress_LegacyMigrationVersion"), 1);
  // Persian loaded first and took the record, so English starts empty instead of getting a second
  // copy.
  EXPECT_TRUE(Storage::Load(LanguageType::English)->days.empty());

  // An older text that cannot be read stays, to be tried again.
  Prefs::DeleteKey("DailyChallengeProgress_LegacyMigrationVersion");
  // With the version mark and the English record both gone, the next English load turns to the
  // older key again.
  Prefs::DeleteKey("DailyChallengeProgress_English");
  Prefs::SetString("DailyChallengeProgress", "not json");
  EXPECT_TRUE(Storage::Load(LanguageType::English)->days.empty());
  EXPECT_EQ(Prefs::GetString("DailyChallengeProgress"), "not json");
  // The mark stays unset after the failure, because setting it would end the attempts while the
  // older text is still waiting.
  EXPECT_FALSE(Prefs::HasKey("DailyChallengeProgress_LegacyMigrationVersion"));
}

}  // namespace
}  // namespace Brackenhold::Meta::Daily
