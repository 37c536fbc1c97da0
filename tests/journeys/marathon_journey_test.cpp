#include <string>

#include "engine/core/text.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"
#include "game/progress/player_level_info_repository.h"
#include "game/resources/resource_events.h"
#include "game/resources/resource_variable.h"
#include "game/statistics/stats_data_variable.h"
#include "game/words/word_lists.h"
#include "journeys/economy_journey_test.h"

namespace Brackenhold::Testing {
namespace {

class MarathonJourneyTest : public EconomyJourneyTest {
 protected:
  MarathonJourneyTest() {
    AtJourneyLevel(10);
    SetBalance("Coin", 2000);
  }

  void EnterMarathon() {
    OpenMenu();
    player->TapWhenReady("MarathonButton");
    player->Until("Main");
    WaitForBoard();
  }

  void WinRound() {
    Guess(Answer());
    player->Until("MarathonWinView");
    player->TapWhenReady("NextButton");
    WaitForBoard();
  }

  /// Six other Marathon words of the same length.
  void LoseRound() {
    const std::u16string answer = Answer();
    const bool isPersian = Game::CurrentLanguage() == Game::LanguageType::Persian;
    int misses = 0;
    for (const std::string& word : (isPersian ? Game::WordLists::marathonPersianLevelWordsVariable
                                              : Game::WordLists::marathonEnglishLevelWordsVariable)
                                       ->Value()) {
      const std::u16string guess = Text::ToUtf16(word);
      if (guess.size() != answer.size() || guess == answer) continue;
      Guess(guess);
      if (++misses == 6) break;
    }
  }

  /// Two wins, then a word lost with every offer declined, up to the failed view.
  void LoseAStreakOfTwo() {
    WinRound();
    WinRound();
    LoseRound();
    player->Until("NoGuessView");
    player->TapWhenReady("NoThanksButton");
    player->Until("MarathonSaveStreak");
    player->TapWhenReady("NoThanksButton");
    player->Until("MarathonFailedView");
  }

  /// "streak, played, best".
  static std::string Progress() {
    const Game::PlayerLevelInfo info = Game::PlayerLevelInfoRepository::Load(Game::LanguageType::English);
    return fmt::format("{} {} {}", info.CurrentMarathonStreak, info.CurrentMarathonPlayed, info.BestMarathonStreak);
  }

  static std::size_t GamesRecorded() { return Game::statsVariable->Value().GameRecords.size(); }

  /// As the duel fee or any other spend would take them.
  static void LeaveHearts(int hearts) {
    const int held = Game::VariableOf(Game::ResourceType::Heart).Value().currentValue;
    Game::consumeResourceGameEvent->Raise({.type = Game::ResourceType::Heart, .amount = held - hearts});
  }

  /// Wins the word with enough XP paid during its reveal, as a quest's prize claimed on the board pays, to pass a
  /// level: the level-up comes first and stands under the win view.
  void WinWithALevelUpOpenedDuringTheReveal() {
    Guess(Answer());
    Game::addResourceGameEvent->Raise(
        {.type = Game::ResourceType::XP, .amount = 200, .reason = "questReward", .source = "quest"});
    player->Until("MarathonWinView");
    ASSERT_THAT(OnScreen::Panels(), testing::ElementsAre("LevelUpView", "MarathonWinView"));
  }

  void ClaimTheLevelUp() {
    player->Until([] { return OnScreen::Reaches("ClaimButton") || OnScreen::Reaches("ContinueButton"); },
                  "the level-up's claim", 20);
    player->Tap(OnScreen::Reaches("ClaimButton") ? "ClaimButton" : "ContinueButton");
    player->Until([] { return !OnScreen::IsShown("LevelUpView"); }, "the level-up to close");
  }

  void HearTheFirstWinsLesson() {
    player->Until("TutorView", 10);
    for (int tap = 0; tap < 12 && OnScreen::IsOpen("TutorView"); ++tap) {
      player->Wait(1.5);
      if (OnScreen::Reaches("ContinueButton")) player->Tap("ContinueButton");
    }
    EXPECT_EQ(Prefs::GetInt("TutorialState_MarathonFirstWin"), 1);
  }

  /// Loses the second round with the last heart spent on it, and pays to keep the streak, which asks for hearts.
  void PayToSaveAStreakWithoutHearts() {
    EnterMarathon();
    WinRound();
    LeaveHearts(1);
    LoseRound();
    player->Until("NoGuessView");
    player->TapWhenReady("NoThanksButton");
    player->Until("MarathonSaveStreak");
    player->TapWhenReady("BuyButton");
    player->Until("NoHeartView");
  }
};

TEST_F(MarathonJourneyTest, ALostStreakCanBeBoughtBackAtTheNextVisit) {
  EnterMarathon();
  EXPECT_TRUE(Shows("Streak 0"));
  LoseAStreakOfTwo();
  EXPECT_EQ(Progress(), "0 3 2");

  player->TapWhenReady("HomeButton");
  player->Until("Menu");
  player->TapWhenReady("MarathonButton");
  player->Until("MarathonRestoreStreak");
  EXPECT_TRUE(Shows("500"));
  player->TapWhenReady("BuyButton");
  player->Wait(1);
  WinRound();
  EXPECT_EQ(Progress(), "3 4 3");
}

TEST_F(MarathonJourneyTest, AStreakLostThisVisitCanBeBoughtBackFromTheHeadOfTheNextRound) {
  EnterMarathon();
  LoseAStreakOfTwo();
  player->TapWhenReady("RetryButton");
  WaitForBoard();
  EXPECT_THAT(OnScreen::Buttons(), testing::Contains("RestoreStreakButton"));

  player->TapWhenReady("RestoreStreakButton");
  player->Until("MarathonRestoreStreak");
  player->TapWhenReady("BuyButton");
  player->Wait(1);
  EXPECT_TRUE(Shows("Streak 2"));
  EXPECT_THAT(OnScreen::Buttons(), testing::Not(testing::Contains("RestoreStreakButton")));
  EXPECT_EQ(Progress(), "2 3 2");
}

TEST_F(MarathonJourneyTest, ASkipStartsAnotherRoundWithNoRecord) {
  EnterMarathon();
  WinRound();
  const std::size_t games = GamesRecorded();
  player->TapWhenReady("SkipButton");
  player->TapWhenReady("ConfirmButton");
  player->Wait(1);
  EXPECT_EQ(GamesRecorded(), games);
  EXPECT_EQ(Progress(), "1 1 1");
  EXPECT_EQ(Game::loadLevelVariable->Value().CurrentAttempt(), 0);
  EXPECT_TRUE(Shows("Streak 1"));
}

TEST_F(MarathonJourneyTest, ASkipAsksFirstAndCancellingCostsNothing) {
  EnterMarathon();
  WinRound();
  const int skips = Game::VariableOf(Game::ResourceType::SkipLevel).Value().currentValue;
  const int coins = Game::VariableOf(Game::ResourceType::Coin).Value().currentValue;
  const std::u16string word = Answer();
  player->TapWhenReady("SkipButton");
  player->TapWhenReady("CancelButton");
  player->Wait(1);
  EXPECT_EQ(Game::VariableOf(Game::ResourceType::SkipLevel).Value().currentValue, skips);
  EXPECT_EQ(Game::VariableOf(Game::ResourceType::Coin).Value().currentValue, coins);
  EXPECT_EQ(Answer(), word);
  EXPECT_EQ(Progress(), "1 1 1");
}

TEST_F(MarathonJourneyTest, SavingAStreakWithoutHeartsAsksForHeartsAndKeepsIt) {
  PayToSaveAStreakWithoutHearts();
  EXPECT_EQ(Progress(), "1 2 1");

  player->TapWhenReady("NotNowButton");
  GoHomeFromTheBoard();
  EXPECT_EQ(Progress(), "1 2 1");
}

TEST_F(MarathonJourneyTest, HeartsRefilledAfterAStreakSaveStartTheNextRoundWithTheStreak) {
  PayToSaveAStreakWithoutHearts();
  player->TapWhenReady("BuyButton");
  WaitForBoard();
  EXPECT_EQ(Game::loadLevelVariable->Value().CurrentAttempt(), 0);
  EXPECT_TRUE(Shows("Streak 1"));
  WinRound();
  EXPECT_EQ(Progress(), "2 3 2");
}

// A level-up that a prize opens during a word's reveal stands under the win view that comes after it, and in front
// again once the player goes on: the next word's keyboard waits for its claim instead of covering it.
TEST_F(MarathonJourneyTest, ALevelUpOpenedDuringTheRevealIsClaimedBeforeTheNextWordsKeyboardComes) {
  EnterMarathon();
  WinWithALevelUpOpenedDuringTheReveal();
  player->TapWhenReady("NextButton");
  ClaimTheLevelUp();
  player->Until("KeyboardEnglish", 5);
  EXPECT_EQ(OnScreen::Panels(), std::vector<std::string>{"KeyboardEnglish"});
  WinRound();
}

// The first win's lesson waits only for a level-up in front of the view. One under it, as a purchase during the
// reveal leaves, cannot be claimed until the player goes on: waited for, it held the lesson and the view's ways on
// off for good.
TEST_F(MarathonJourneyTest, TheFirstWinsLessonPlaysOverALevelUpStandingUnderTheWinView) {
  Prefs::DeleteKey("TutorialState_MarathonFirstWin");
  EnterMarathon();
  WinWithALevelUpOpenedDuringTheReveal();
  HearTheFirstWinsLesson();
  player->TapWhenReady("NextButton", 3);
  ClaimTheLevelUp();
  player->Until("KeyboardEnglish", 5);
}

// The level-up that the win's own XP brings comes in front of the view: the lesson follows its claim.
TEST_F(MarathonJourneyTest, TheFirstWinsLessonWaitsForTheLevelUpInFrontOfTheWinView) {
  Prefs::DeleteKey("TutorialState_MarathonFirstWin");
  StandJustShortOfLevelTwo();
  EnterMarathon();
  Guess(Answer());
  player->Until("LevelUpView", 20);
  ASSERT_THAT(OnScreen::Panels(), testing::ElementsAre("MarathonWinView", "LevelUpView"));
  bool lessonUnderTheLevelUp = false;
  player->Until(
      [&] {
        lessonUnderTheLevelUp |= OnScreen::IsOpen("TutorView");
        return OnScreen::Reaches("ClaimButton") || OnScreen::Reaches("ContinueButton");
      },
      "the level-up's claim", 20);
  EXPECT_FALSE(lessonUnderTheLevelUp);
  ClaimTheLevelUp();
  HearTheFirstWinsLesson();
  player->TapWhenReady("NextButton", 3);
  player->Until("KeyboardEnglish", 5);
}

// Where the friends' button has opened, a round after a lost streak has the pause, the title, the restore and friends'
// buttons and the coins in its head: the streak's title must still fit, in the longer Persian too.
TEST_F(MarathonJourneyTest, TheStreakFitsTheHeadBesideTheRestoreAndFriendsButtons) {
  for (const bool isPersian : {false, true}) {
    SCOPED_TRACE(isPersian ? "Persian" : "English");
    UsePhone({.dataFolder = DataFolder().parent_path() / (isPersian ? "persian" : "english")});
    Prefs::SetInt("IsAdPurchased", 1);
    BeAnEnglishPlayerPastTheLessons();
    if (isPersian) BeAPersianPlayer();
    AtJourneyLevel(30, isPersian ? "Persian" : "English");
    SetBalance("Coin", 2000);
    EnterMarathon();
    LoseAStreakOfTwo();
    player->TapWhenReady("RetryButton");
    WaitForBoard();
    EXPECT_THAT(OnScreen::Buttons(), testing::IsSupersetOf({"RestoreStreakButton", "AskFriendButton"}));
    EXPECT_THAT(player->device.CollectFaults().overflowingLabels, testing::IsEmpty());
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
