/*
 * Plays marathon rounds through the level system and checks what a win, a loss, a skip or a return
 * leaves in the streak record, the balances, the round's save and the reported progression. A test
 * that needs a history stores it first, then calls Restart and PlayMarathon, so the new run starts
 * from the stored record. Guesses and RunFor bring up the views, and the tests call the views'
 * callbacks in place of a player's taps. Payment and callback are separate steps, and a paid offer
 * needs Pay before its callback. Results are read back from storage as well as from the running
 * level.
 */
#include "game/modes/marathon_mode.h"

#include "ads/level_interstitial_gate.h"
#include "engine/storage/prefs.h"
#include "game/board/hints/hint_events.h"
#include "game/board/views/result_view_data.h"
#include "game/modes/level_saves.h"
#include "game/modes/level_test.h"
#include "game/modes/streak_history.h"
#include "game/progress/player_level_info_repository.h"
#include "game/resources/resource_events.h"
#include "game/resources/resource_variable.h"
#include "game/statistics/stats_events.h"
#include "game/words/word_letter_validator.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Ui::LurbinPanelIds;

class MarathonModeTest : public LevelTest {
 protected:
  // Reads the record back through the repository rather than from the running level, so a streak
  // that changed in play but was not saved fails the comparison.
  static PlayerLevelInfo Stored() { return PlayerLevelInfoRepository::Load(LanguageType::English); }
  static LevelSaveDataModel StoredSave() { return LevelSaves::Read(MarathonMode::kSaveKey); }

  void PlayMarathon() { Play(GameMode::Marathon); }

  // Needs a round whose answer is STORM. The wait of 3.1 s lets the win view come up; its pointer
  // is used unchecked, so call this where a win must succeed. The frames after onNext let the
  // following round begin, which is why Win can be called twice in a row and CurrentLevel read
  // straight after it.
  void Win() {
    Guess(u"STORM");
    RunFor(3.1);
    Shown<Board::MarathonWinViewData>(LurbinPanelIds::MARATHONWINVIEW)->onNext();
    RunFrames();
  }

  /// Six misses, and the 2 s until the offer of extra guesses.
  void Lose() {
    for (int guess = 0; guess < 6; ++guess) Guess(u"MMMMM");
    RunFor(2.1);
  }

  // Null while the view has not been shown, which some tests assert. Where the offer is expected,
  // check it before using its fields.
  const Board::NoGuessViewData* ExtraGuessOffer() const {
    return Shown<Board::NoGuessViewData>(LurbinPanelIds::NOGUESSVIEW);
  }
  const Board::MarathonSaveStreakViewData* SaveStreakOffer() const {
    return Shown<Board::MarathonSaveStreakViewData>(LurbinPanelIds::MARATHONSAVESTREAK);
  }

  /// What a view does when the player pays: it takes the coins, then calls back.
  bool Pay(int coins) {
    // Starts as false, so a refusal and a callback that did not run both count as unpaid. The
    // callback writes to this local, and the result is read as soon as Raise returns, so the
    // answer has to come during Raise.
    bool paid = false;
    consumeResourceGameEvent->Raise(
        {.type = ResourceType::Coin, .callback = {this, [&](bool ok) { paid = ok; }}, .amount = coins});
    return paid;
  }

  // Lowers the balance and cannot raise it: from five hearts, SetHearts(1) spends four, while
  // SetHearts(6) does nothing.
  static void SetHearts(int hearts) {
    const int now = VariableOf(ResourceType::Heart).Value().currentValue;
    if (now > hearts) consumeResourceGameEvent->Raise({.type = ResourceType::Heart, .amount = now - hearts});
  }
};

TEST_F(MarathonModeTest, TwoWinsAndALossEndTheStreakAndTheNextVisitOffersItBack) {
  // Covers the 500 coins that the second visit pays to get the streak back.
  addResourceGameEvent->Raise({.type = ResourceType::Coin, .amount = 1000});
  PlayMarathon();
  EXPECT_EQ(Level().CurrentLevel, 0);
  Win();
  EXPECT_EQ(Level().CurrentLevel, 1);
  Win();
  EXPECT_EQ(Level().CurrentLevel, 2);
  Lose();
  ASSERT_NE(ExtraGuessOffer(), nullptr);
  EXPECT_EQ(ExtraGuessOffer()->cost, 150);
  // The offers come in sequence: declining the extra guesses brings the offer to save the streak,
  // and declining that brings the failed view.
  ExtraGuessOffer()->noThanks();
  ASSERT_NE(SaveStreakOffer(), nullptr);
  EXPECT_EQ(SaveStreakOffer()->currentStreak, 2);
  EXPECT_EQ(SaveStreakOffer()->cost, 500);
  SaveStreakOffer()->noThanks();
  const auto* failed = Shown<Board::MarathonLoseViewData>(LurbinPanelIds::MARATHONFAILEDVIEW);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->currentWord, u"STORM");
  // Two wins and one loss make three rounds played. The streak is gone, but the best keeps the 2
  // it reached.
  EXPECT_EQ(Stored(),
            (PlayerLevelInfo{.CurrentMarathonStreak = 0, .CurrentMarathonPlayed = 3, .BestMarathonStreak = 2}));
  // The loss is reported with the streak the round was played at, 2, although the stored streak is
  // 0 by now.
  EXPECT_EQ(progression.back(), "FailLevel Marathon_en 2");
  failed->onExit();
  EXPECT_EQ(levelsOver, 1);

  // Forgets the panels of the first visit, so that what is found below was shown by the second.
  shown.clear();
  PlayMarathon();
  const auto* restore = Shown<Board::RestoreStreakDataModel>(LurbinPanelIds::MARATHONRESTORESTREAK);
  ASSERT_NE(restore, nullptr);
  EXPECT_EQ(restore->streakToRestore, 2);
  EXPECT_EQ(restore->cost, 500);
  ASSERT_TRUE(Pay(restore->cost));
  restore->onAcceptCallback();
  EXPECT_EQ(Level().CurrentLevel, 2) << "the running round plays for the restored streak";
  Win();
  // The restored 2 and this win make 3, which is also the new best. Played goes from 3 to 4 for
  // the round just won; the restore itself adds no round.
  EXPECT_EQ(Stored(),
            (PlayerLevelInfo{.CurrentMarathonStreak = 3, .CurrentMarathonPlayed = 4, .BestMarathonStreak = 3}));
  // The restored streak has left the history, so it cannot be offered a second time.
  EXPECT_THAT(streakHistoryVariable->Value().streaks, IsEmpty());
}

// A round played at streak 0 has no streak to lose: declining the extra guesses goes straight to the failed view,
// with no offer to pay for saving nothing.
TEST_F(MarathonModeTest, ARoundLostAtStreakZeroOffersNoSaveAndEndsOnTheFailedView) {
  // Nothing is stored beforehand, so the round is played at streak 0.
  PlayMarathon();
  Lose();
  ExtraGuessOffer()->noThanks();
  EXPECT_EQ(SaveStreakOffer(), nullptr);
  EXPECT_TRUE(WasShown(LurbinPanelIds::MARATHONFAILEDVIEW));
  // The loss counts as a round played even though it cost no streak.
  EXPECT_EQ(Stored().CurrentMarathonPlayed, 1);
}

TEST_F(MarathonModeTest, ANewStreakBelowTheBestLeavesTheBestAlone) {
  // The streak is left out and so is 0. One win then gives streak 1 and 10 rounds played, and the
  // best of 5 stands because 1 is below it.
  PlayerLevelInfoRepository::Save({.CurrentMarathonPlayed = 9, .BestMarathonStreak = 5}, LanguageType::English);
  Restart();
  PlayMarathon();
  Win();
  EXPECT_EQ(Stored(),
            (PlayerLevelInfo{.CurrentMarathonStreak = 1, .CurrentMarathonPlayed = 10, .BestMarathonStreak = 5}));
}

TEST_F(MarathonModeTest, ARoundBegunAtAnotherStreakStartsOverWithItsOwnWord) {
  // The save looks resumable: it is started, has six attempts and holds one guess. Its level of 9
  // differs from the stored streak of 4, and that mismatch is what makes the round start over.
  LevelSaveDataModel save{.currentLevel = 9, .currentWord = u"PLANET", .maxAttempts = 6, .isLevelStartedBefore = true};
  save.guesses = {WordLetterValidator::ValidateWord(u"PLANET", u"MMMMMM")};
  LevelSaves::Write(MarathonMode::kSaveKey, save);
  PlayerLevelInfoRepository::Save({.CurrentMarathonStreak = 4, .BestMarathonStreak = 9}, LanguageType::English);
  Restart();
  PlayMarathon();
  // The saved six-letter word is dropped along with its guess, so nothing of the old round leaks
  // into the new one.
  EXPECT_EQ(Answer(), u"STORM");
  EXPECT_THAT(Level().SaveData->guesses, IsEmpty());
}

TEST_F(MarathonModeTest, AWinAtTheFirstGuessPaysTheMostAndTheWinViewShowsTheStreakBeforeIt) {
  PlayerLevelInfoRepository::Save({.CurrentMarathonStreak = 4, .BestMarathonStreak = 4}, LanguageType::English);
  Restart();
  PlayMarathon();
  Guess(u"STORM");
  // A win at the first of the six attempts scores 6.
  EXPECT_EQ(finishLevelDataVariable->Value().Score, 6);
  RunFor(3.1);
  const auto* win = Shown<Board::MarathonWinViewData>(LurbinPanelIds::MARATHONWINVIEW);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->coinsEarned, 15);
  EXPECT_EQ(win->xpEarned, 15);
  EXPECT_EQ(win->baseCoinsEarned, 10);
  // The view gets the streak from before this win, 4 and not 5. Both progression entries below
  // carry the same 4, so the start and the end of a round can be matched.
  EXPECT_EQ(win->streakNumber, 4);
  ASSERT_THAT(records, SizeIs(1));
  EXPECT_EQ(records[0].mode, Modes::Marathon);
  EXPECT_THAT(progression, ElementsAre("StartLevel Marathon_en 4", "CompleteLevel Marathon_en 4"));
}

TEST_F(MarathonModeTest, ExtraGuessesGiveTheHeartAndTheStreakBackAndWithdrawTheLoss) {
  PlayerLevelInfoRepository::Save({.CurrentMarathonStreak = 4, .BestMarathonStreak = 4}, LanguageType::English);
  Restart();
  PlayMarathon();
  const int hearts = Balance(ResourceType::Heart);
  Lose();
  // The heart and the streak go as soon as the round is lost, before the player answers the offer.
  // Taking the extra guesses therefore has to give both back.
  EXPECT_EQ(Balance(ResourceType::Heart), hearts - 1);
  EXPECT_EQ(Stored().CurrentMarathonStreak, 0);
  int withdrawn = 0;
  // Registered after the loss, and it counts in a local, so the listener must not be raised once
  // this test has returned.
  onRemoveLastRecord->RegisterListener({this, [&] { ++withdrawn; }});
  ExtraGuessOffer()->extraGuess();
  EXPECT_EQ(Balance(ResourceType::Heart), hearts);
  EXPECT_EQ(Stored().CurrentMarathonStreak, 4);
  EXPECT_EQ(withdrawn, 1);
  // The six attempts of the round plus the two extra ones.
  EXPECT_EQ(Level().AllowedAttempts(), 8);
  // With the loss withdrawn, no lost streak may stay behind for a later visit to offer.
  EXPECT_THAT(streakHistoryVariable->Value().streaks, IsEmpty());

  // Left and resumed after a restart: the same word, eight attempts of which two are extra, and no second start.
  Restart();
  PlayMarathon();
  EXPECT_EQ(Level().MaxAttempts, 6);
  EXPECT_EQ(Level().ExtraGuesses, 2);
  // The six misses were kept, so the next guess has index 6, the first of the two extra ones.
  EXPECT_EQ(Level().CurrentAttempt(), 6);
  EXPECT_THAT(progression, IsEmpty());

  // A second loss goes straight to the offer to save the streak.
  shown.clear();
  // These two misses use up the extra guesses, attempts seven and eight.
  Guess(u"MMMMM");
  Guess(u"MMMMM");
  RunFor(2.1);
  EXPECT_EQ(ExtraGuessOffer(), nullptr);
  ASSERT_NE(SaveStreakOffer(), nullptr);
  EXPECT_EQ(SaveStreakOffer()->currentStreak, 4);
}

TEST_F(MarathonModeTest, ASkipStartsAnotherRoundWithNoRecordAndKeepsTheStreak) {
  PlayerLevelInfoRepository::Save({.CurrentMarathonStreak = 2, .CurrentMarathonPlayed = 5, .BestMarathonStreak = 2},
                                  LanguageType::English);
  Restart();
  PlayMarathon();
  // A miss before the skip makes the check of CurrentAttempt below meaningful: it returns to 0
  // only if a new round replaced this one.
  Guess(u"MMMMM");
  Board::onTryUsingSkipLevel->Raise();
  RunFrames();
  EXPECT_THAT(records, IsEmpty());
  // The skipped round is neither won nor lost: the streak stays at 2 and the rounds played stay at
  // 5.
  EXPECT_EQ(Stored(),
            (PlayerLevelInfo{.CurrentMarathonStreak = 2, .CurrentMarathonPlayed = 5, .BestMarathonStreak = 2}));
  EXPECT_EQ(Level().CurrentAttempt(), 0) << "a new round";
  EXPECT_EQ(Level().CurrentLevel, 2);
}

TEST_F(MarathonModeTest, SavingTheStreakWithNoHeartsLeftAsksForHeartsAndKeepsTheStreak) {
  addResourceGameEvent->Raise({.type = ResourceType::Coin, .amount = 1000});
  PlayerLevelInfoRepository::Save({.CurrentMarathonStreak = 3, .BestMarathonStreak = 3}, LanguageType::English);
  Restart();
  // Leaves one heart, which the loss below takes. Saving the streak then succeeds while no heart
  // is left for another round.
  SetHearts(1);
  PlayMarathon();
  Lose();
  EXPECT_EQ(Balance(ResourceType::Heart), 0);
  ExtraGuessOffer()->noThanks();
  // The coins are taken first and onSaveStreak follows, in the order the view itself uses.
  ASSERT_TRUE(Pay(SaveStreakOffer()->cost));
  SaveStreakOffer()->onSaveStreak();
  EXPECT_TRUE(WasShown(LurbinPanelIds::NOHEARTVIEW));
  EXPECT_EQ(Stored().CurrentMarathonStreak, 3);
  EXPECT_EQ(StoredSave().maxAttempts, LevelSaveDataModel::kNoValue) << "the lost round is over";

  LeaveForMenu();
  // Nothing is held in memory after leaving; the streak survives because it was written to the
  // stored record, as the next check shows.
  EXPECT_EQ(levels->KeptMarathonStreak(), -1);
  EXPECT_EQ(Stored().CurrentMarathonStreak, 3);
}

TEST_F(MarathonModeTest, ARoundLeftDuringTheRevealOfItsWinningGuessIsWonWhenItResumes) {
  PlayMarathon();
  // The guess is entered and the round left before its reveal has ended, so the win has not been
  // handled yet. Resuming finds the winning guess in the save and finishes the round, and the
  // streak goes up by one, not two.
  GuessWithoutReveal(u"STORM");
  LeaveForMenu();
  PlayMarathon();
  EXPECT_TRUE(finishLevelDataVariable->Value().IsWin);
  EXPECT_EQ(Stored().CurrentMarathonStreak, 1);
}

// One interstitial at most in a round: a round resumed keeps the mark of the one it showed, but a round found spent
// starts over, and its mark goes even when it draws the same word at the same streak.
TEST_F(MarathonModeTest, OnlyAResumedRoundKeepsTheMarkOfItsInterstitial) {
  PlayMarathon();
  // One miss leaves the round unfinished, so the next PlayMarathon resumes it instead of starting
  // another.
  Guess(u"MMMMM");
  Ads::LevelInterstitialGate::MarkCurrentLevelSpent();
  LeaveForMenu();
  PlayMarathon();
  EXPECT_TRUE(Ads::LevelInterstitialGate::IsCurrentLevelSpent());

  // Starts at 1 because one miss was made above: five more use up all six attempts. Leaving
  // without the wait that Lose has makes the next visit find a spent round.
  for (int guess = 1; guess < 6; ++guess) Guess(u"MMMMM");
  LeaveForMenu();
  PlayMarathon();
  EXPECT_THAT(Level().SaveData->guesses, IsEmpty());
  EXPECT_FALSE(Ads::LevelInterstitialGate::IsCurrentLevelSpent());
}

}  // namespace
}  // namespace Brackenhold::Testing
