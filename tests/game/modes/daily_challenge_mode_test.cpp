/*
 * Plays daily challenges on a fixed date and checks the stored progress of the day together with
 * the data handed to the win and lose panels. PlayDay selects a day and starts the mode; guesses
 * then lead to a win, a loss or an early return to the menu. Progress is read back from storage
 * after each stage, so the tests see what was really saved.
 */
#include "game/modes/daily_challenge_mode.h"

#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "game/modes/level_test.h"
#include "game/resources/resource_variable.h"
#include "meta/daily/daily_challenge_selection_data.h"
#include "meta/daily/progress/daily_challenge_progress_storage.h"
#include "meta/daily/results/daily_challenge_result_data.h"
#include "meta/daily/words/daily_words_database.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;
using Meta::Daily::DailyChallengeLoseViewData;
using Meta::Daily::DailyChallengeWinViewData;
using Ui::LurbinPanelIds;

class DailyChallengeModeTest : public LevelTest {
 protected:
  void OnRunStarted() override {
    // Zone and time are set before the level fixture starts, so that everything created there
    // already sees 21 March 2026.
    clock->SetZoneId("UTC");
    clock->SetUtcTicks(DateTime(2026, 3, 21, 9, 0, 0, TimeKind::Utc).Ticks());
    LevelTest::OnRunStarted();
  }

  // day counts from 0, so day 0 appears as level 1 in the win view.
  void PlayDay(int day, bool isPlus = false) {
    Meta::Daily::dailyChallengeSelectionVariable->SetValue(Meta::Daily::DailyChallengeSelectionData{
        .dayIndex = day, .isPlus = isPlus, .cost = 150, .month = "Mar", .day = "21st"});
    Play(GameMode::DailyChallenge);
  }

  static std::u16string Word(int day, bool isPlus) {
    // The entry is used without a check, so day must exist in the shipped database.
    const Meta::Daily::DailyChallengeWordEntry& entry = *Meta::Daily::DailyWordsDatabase::Shipped().GetEntry(day);
    return Text::ToUtf16(isPlus ? entry.englishPlus : entry.englishNormal);
  }

  // Loads the progress anew on each call and returns a copy, so an earlier result does not follow
  // later changes.
  static Meta::Daily::DailyChallengeDayProgress Stored(int day) {
    return Meta::Daily::DailyChallengeProgressStorage::Load(LanguageType::English)->GetOrCreateDay(day);
  }

  const DailyChallengeWinViewData* WinView() const {
    return Shown<DailyChallengeWinViewData>(LurbinPanelIds::DAILYCHALLENGEWINVIEW);
  }
};

TEST_F(DailyChallengeModeTest, AWinMarksTheDayAndOffersTodaysPlusWordFree) {
  PlayDay(0);
  EXPECT_EQ(Answer(), Word(0, false));
  EXPECT_EQ(Answer().size(), 5u);
  // One wrong guess first, so that attempts is 2 and differs from a first-try win.
  Guess(u"MMMMM");
  Guess(Answer());
  RunFor(3.1);

  const DailyChallengeWinViewData* view = WinView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->level, 1);
  EXPECT_EQ(view->attempts, 2);
  EXPECT_EQ(view->coinsEarned, 14);
  EXPECT_TRUE(view->hasPlusMode);
  EXPECT_TRUE(view->isPlusModeFree);
  EXPECT_EQ(view->monthKey, "en_2026-03");
  EXPECT_TRUE(Stored(0).normalCompleted);
  // The win clears the saved guesses, so the finished board is not resumed.
  EXPECT_TRUE(Stored(0).normalSave->guesses.empty());
  EXPECT_THAT(progression, testing::Contains("CompleteLevel DailyChallenge_en 0"));

  view->onPlayPlus();
  RunFrames();
  EXPECT_TRUE(Stored(0).plusFreePlayUsed);
  EXPECT_EQ(Answer(), Word(0, true));
  EXPECT_TRUE(Level().IsDailyChallengePlus);
}

TEST_F(DailyChallengeModeTest, ABoardLeftAndResumedKeepsItsGuessesAndAWinningGuessUnrevealedStillWins) {
  PlayDay(3);
  // Five of the six guesses are used up, which leaves the winning word as the last possible one.
  for (int guess = 0; guess < 5; ++guess) Guess(u"MMMMM");
  LeaveForMenu();
  EXPECT_EQ(Stored(3).normalSave->guesses.size(), 5u);

  PlayDay(3);
  EXPECT_EQ(Level().SaveData->guesses.size(), 5u);
  // The player leaves before the reveal has run, so the win is not yet recorded. Resuming the day
  // has to notice it and finish the level with 5 + 1 = 6 attempts.
  GuessWithoutReveal(Answer());
  LeaveForMenu();
  PlayDay(3);
  RunFor(3.1);
  EXPECT_TRUE(Stored(3).normalCompleted);
  ASSERT_NE(WinView(), nullptr);
  EXPECT_EQ(WinView()->attempts, 6);
}

TEST_F(DailyChallengeModeTest, ALossTakesNoHeartAndARetryStartsTheSameWordEmpty) {
  PlayDay(5);
  const int hearts = Balance(ResourceType::Heart);
  for (int guess = 0; guess < 6; ++guess) Guess(u"MMMMM");
  EXPECT_EQ(Balance(ResourceType::Heart), hearts);
  const DailyChallengeLoseViewData* failed =
      Shown<DailyChallengeLoseViewData>(LurbinPanelIds::DAILYCHALLENGEFAILEDVIEW);
  ASSERT_NE(failed, nullptr);
  // The cost is the 150 passed in with the selection by PlayDay.
  EXPECT_EQ(failed->cost, 150);
  EXPECT_FALSE(Stored(5).normalCompleted);

  failed->onRetry();
  RunFrames();
  EXPECT_EQ(Answer(), Word(5, false));
  // The retry must drop the six failed guesses, or the board would be lost again at once.
  EXPECT_TRUE(Level().SaveData->guesses.empty());
}

}  // namespace
}  // namespace Brackenhold::Testing
