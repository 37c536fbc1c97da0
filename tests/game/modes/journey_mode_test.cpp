/*
 * Plays journey levels through the board's events and checks what they leave behind: the live
 * level, the stored save and progress, the panels asked for and the analytics lines. A test calls
 * Play, raises guesses and then lets time run, because result views follow the last guess after a
 * wait. Tests of resuming first write a record, or leave a level, and then play again. Answers
 * come from the fixture's three-word list, so level 1 is CLOUD, 2 is PLATE and 3 is BRAVE, unless
 * a save brings its own word.
 */
#include "game/modes/journey_mode.h"

#include "backend/data/config/ads_config.h"
#include "backend/data/config/level_config.h"
#include "engine/storage/prefs.h"
#include "game/board/hints/hint_events.h"
#include "game/board/views/result_view_data.h"
#include "game/board/views/rewarded_share_view.h"
#include "game/modes/journey_level_result_signals.h"
#include "game/modes/level_saves.h"
#include "game/modes/level_test.h"
#include "game/progress/player_level_info_repository.h"
#include "game/resources/resource_events.h"
#include "game/statistics/stats_events.h"
#include "game/words/word_letter_validator.h"
#include "game/words/word_validator_cached.h"
#include "meta/daily/words/daily_words_database.h"
#include "meta/tutorial/tutorial_test.h"
#include "support/row_name.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Ui::LurbinPanelIds;

/// A lesson that lets the player guess freely and holds the level's end until the test lets it go.
Routine HoldTheEnd(std::shared_ptr<Meta::Tutorial::TutorialContext> context) {
  context->BeginWatchingFreeGuessResult();
  // The routine stays suspended here, so the lesson is still running while the test plays its
  // guesses.
  co_await context->WaitForContinue();
}

class JourneyModeTest : public LevelTest {
 protected:
  /// Started by the tests that need a tutorial in play.
  TutorialRig tutorial{this};

  // Reads the record back from storage, not from the live Level().SaveData, so a check on it
  // proves that the change was written.
  static LevelSaveDataModel StoredSave() { return LevelSaves::Read(JourneyMode::kSaveKey); }
  static PlayerLevelInfo StoredProgress() { return PlayerLevelInfoRepository::Load(LanguageType::English); }

  void MissSixTimes() {
    // MMMMM shares no letter with CLOUD, PLATE or BRAVE, so it cannot win on the English journey
    // list.
    for (int guess = 0; guess < 6; ++guess) Guess(u"MMMMM");
  }
};

TEST_F(JourneyModeTest, AWinAtTheThirdGuessPaysThirteenAndOpensTheNextLevel) {
  Play();
  EXPECT_EQ(Answer(), u"CLOUD");
  // The dictionary is named after the language and the length of the answer: CLOUD has five
  // letters, hence English_5.
  EXPECT_EQ(WordValidatorCached::GetCurrentLevel(), "English_5");
  EXPECT_TRUE(WasShown(LurbinPanelIds::KEYBOARDENGLISH));

  Guess(u"PLATE");
  Guess(u"BRAVE");
  Guess(u"CLOUD");
  const FinishLevelDataModel& finished = finishLevelDataVariable->Value();
  EXPECT_TRUE(finished.IsWin);
  EXPECT_EQ(finished.AttemptsUsed, 3);
  // The 4 agrees with six guesses allowed, less three used, plus one. The same sum gives the 1
  // expected after six misses in the heart test below.
  EXPECT_EQ(finished.Score, 4);
  EXPECT_EQ(StoredProgress().CurrentJourneyLevel, 2);
  EXPECT_EQ(StoredSave().maxAttempts, LevelSaveDataModel::kNoValue) << "a win empties the save";
  ASSERT_THAT(records, SizeIs(1));
  EXPECT_THAT(records[0].guesses, ElementsAre(u"PLATE", u"BRAVE", u"CLOUD"));
  EXPECT_EQ(JourneyLevelResultSignals::CompletedWinsThisSession(), 1);

  RunFor(2.9);
  EXPECT_FALSE(WasShown(LurbinPanelIds::JOURNEYWINVIEW)) << "the win view waits 3 s";
  RunFor(0.2);
  const auto* win = Shown<Board::JourneyWinViewData>(LurbinPanelIds::JOURNEYWINVIEW);
  ASSERT_NE(win, nullptr);
  // The plain prize is 10, as the win with bought guesses below shows. The 3 on top matches the
  // three guesses left unused out of six.
  EXPECT_EQ(win->coinsEarned, 13);
  EXPECT_EQ(win->xpEarned, 13);
  EXPECT_EQ(win->level, 1);

  win->onNext();
  win->onNext();  // A double tap starts one level.
  RunFrames();
  EXPECT_EQ(Answer(), u"PLATE");
  EXPECT_EQ(Level().CurrentLevel, 2);
  // The list is compared whole, so a second level started by the double tap would show up as a
  // further StartLevel line.
  EXPECT_THAT(progression,
              ElementsAre("StartLevel Journey_en 1", "CompleteLevel Journey_en 1", "StartLevel Journey_en 2"));
}

TEST_F(JourneyModeTest, ALevelLeftForTheMenuResumesWithItsGuessesAndHintsAndIsNotStartedAgain) {
  Play();
  Guess(u"PLATE");
  Guess(u"BRAVE");
  // The index counts from zero: in CLOUD the U stands at 3.
  Board::onRevealLetterHintUsed->Raise({.Letter = u'U', .Index = 3});
  LeaveForMenu();
  Restart();

  englishJourney.SetValue({"OTHER"});  // A new list must not change a level in progress.
  Play();
  EXPECT_EQ(Answer(), u"CLOUD");
  ASSERT_THAT(Level().SaveData->guesses, SizeIs(2));
  EXPECT_THAT(Level().SaveData->revealedLetters, ElementsAre(HintSaveData{u'U', 3}));
  // The records of the first run were cleared when the new run started, so a StartLevel line here
  // could come only from the resumed level.
  EXPECT_THAT(progression, IsEmpty()) << "the level's start was reported in the first run";
}

TEST_F(JourneyModeTest, ASavedWordOfAnotherLengthBringsItsOwnDictionary) {
  // The save is for level 1, the level a new player is on, so it is resumed and its six-letter
  // word takes precedence over the list's CLOUD.
  LevelSaveDataModel save{.currentLevel = 1, .currentWord = u"PLANET", .maxAttempts = 6, .isLevelStartedBefore = true};
  LevelSaves::Write(JourneyMode::kSaveKey, save);
  Play();
  EXPECT_EQ(Answer(), u"PLANET");
  EXPECT_EQ(Level().WordLength, 6);
  EXPECT_EQ(WordValidatorCached::GetCurrentLevel(), "English_6");
}

TEST_F(JourneyModeTest, AWinningGuessWhoseRevealWasNeverSeenIsWonOnReturn) {
  Play();
  Guess(u"PLATE");
  GuessWithoutReveal(u"CLOUD");
  LeaveForMenu();
  // An accepted guess is saved at once, but the win counts only when the row has been revealed, so
  // progress still stands at level 1.
  EXPECT_EQ(StoredProgress().CurrentJourneyLevel, 1);

  Restart();
  Play();
  EXPECT_THAT(Level().SaveData->guesses, SizeIs(2)) << "the board shows the winning row again";
  // Play alone settles the win, with no new guess: the saved rows are PLATE and CLOUD, so the
  // level opens to 2 and two attempts are reported.
  EXPECT_EQ(StoredProgress().CurrentJourneyLevel, 2);
  EXPECT_EQ(finishLevelDataVariable->Value().AttemptsUsed, 2);
  RunFor(3.1);
  EXPECT_TRUE(WasShown(LurbinPanelIds::JOURNEYWINVIEW));
}

TEST_F(JourneyModeTest, SixMissesTakeAHeartAndExtraGuessesGiveItBack) {
  int withdrawn = 0;
  onRemoveLastRecord->RegisterListener({this, [&] { ++withdrawn; }});
  // Hearts start at 5. Taking 2 leaves 3, the loss makes it 2, and buying guesses brings it back
  // to 3.
  consumeResourceGameEvent->Raise({.type = ResourceType::Heart, .amount = 2});  // below the cap, so refunds show
  Play();
  MissSixTimes();
  EXPECT_EQ(Balance(ResourceType::Heart), 2);
  EXPECT_FALSE(finishLevelDataVariable->Value().IsWin);
  EXPECT_EQ(finishLevelDataVariable->Value().Score, 1);
  EXPECT_EQ(StoredProgress().CurrentJourneyLevel, 1);

  RunFor(2.1);
  const auto* offer = Shown<Board::NoGuessViewData>(LurbinPanelIds::NOGUESSVIEW);
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->cost, 150);
  EXPECT_THAT(offer->guessHistory, SizeIs(6));
  offer->extraGuess();
  // The second call must change nothing: the allowance goes from 6 to 8, not to 10, and the
  // recorded loss is withdrawn once.
  offer->extraGuess();
  EXPECT_EQ(Balance(ResourceType::Heart), 3) << "the heart comes back once";
  EXPECT_EQ(Level().AllowedAttempts(), 8);
  EXPECT_EQ(StoredSave().maxAttempts, 8);
  EXPECT_EQ(withdrawn, 1);

  Guess(u"CLOUD");
  EXPECT_EQ(finishLevelDataVariable->Value().Score, 0) << "a win with extra guesses scores nothing";
  // The six misses had already finished this level once. The purchase withdraws that finish, so
  // the win on the seventh guess can still open level 2.
  EXPECT_EQ(StoredProgress().CurrentJourneyLevel, 2) << "the finish is counted again after the purchase";
  RunFor(3.1);
  const auto* win = Shown<Board::JourneyWinViewData>(LurbinPanelIds::JOURNEYWINVIEW);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->attempts, 7);
  EXPECT_EQ(win->maxAttempts, 8) << "the bought guesses count among those allowed";
  EXPECT_EQ(win->coinsEarned, 10) << "the plain prize, with no bonus for the tries beyond the six";
  EXPECT_EQ(win->xpEarned, 10);
}

TEST_F(JourneyModeTest, ALossAfterBoughtGuessesGoesStraightToTheFailedViewAndARetryReplaysTheLevel) {
  Play();
  MissSixTimes();
  RunFor(2.1);
  Shown<Board::NoGuessViewData>(LurbinPanelIds::NOGUESSVIEW)->extraGuess();
  Guess(u"MMMMM");
  // This is the eighth and last guess. Guesses are bought once a round, so the failed view follows
  // with no new offer.
  Guess(u"MMMMM");
  RunFor(2.1);
  const auto* failed = Shown<Board::JourneyLoseViewData>(LurbinPanelIds::JOURNEYFAILEDVIEW);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->attempts, 8);
  EXPECT_EQ(failed->score, 0);
  // From 5 hearts: 4 after six misses, 5 when the guesses are bought, and 4 again after the final
  // loss.
  EXPECT_EQ(Balance(ResourceType::Heart), 4);

  failed->onRetry();
  RunFrames();
  EXPECT_EQ(Level().CurrentLevel, 1);
  EXPECT_EQ(Answer(), u"CLOUD");
  EXPECT_THAT(Level().SaveData->guesses, IsEmpty());
  // A retry begins a fresh round, so the two bought guesses are not carried over into its
  // allowance.
  EXPECT_EQ(Level().AllowedAttempts(), 6);
}

TEST_F(JourneyModeTest, ALessonThatHoldsTheEndOfALevelEndsItLater) {
  tutorial.Start(Root());
  Play();
  tutorial.Add(Meta::Tutorial::TutorialId::FirstGameRules, &HoldTheEnd);
  ASSERT_TRUE(tutorial.Manager().TryPlay(Meta::Tutorial::TutorialId::FirstGameRules));
  RunFrames();
  MissSixTimes();
  EXPECT_EQ(Balance(ResourceType::Heart), 5) << "the lesson holds the loss";
  // Taking back two of the six misses leaves four rows, which gives the held level room for
  // another guess.
  tutorial.Manager().ClearLastTutorialGuesses(2);
  EXPECT_THAT(Level().SaveData->guesses, SizeIs(4));

  // Watching begins again so that the next result is held as well. CLOUD is the right answer, yet
  // progress stays at 1 until the win is released.
  tutorial.Manager().BeginWatchingFreeGuessResult();
  Guess(u"CLOUD");
  EXPECT_EQ(StoredProgress().CurrentJourneyLevel, 1);
  tutorial.Manager().ReleaseBlockedTutorialWin();
  EXPECT_EQ(StoredProgress().CurrentJourneyLevel, 2);
}

TEST_F(JourneyModeTest, ASpentSaveStartsTheLevelOver) {
  LevelSaveDataModel save{.currentLevel = 1, .currentWord = u"CLOUD", .maxAttempts = 6, .isLevelStartedBefore = true};
  // Six rows without a win use up the whole allowance. Resuming them would open a board on which
  // no guess is possible.
  save.guesses.assign(6, WordLetterValidator::ValidateWord(u"CLOUD", u"MMMMM"));
  LevelSaves::Write(JourneyMode::kSaveKey, save);
  Play();
  EXPECT_THAT(Level().SaveData->guesses, IsEmpty());
  // The start is reported although the save says the level had been started before, because the
  // spent save is dropped as a whole.
  EXPECT_THAT(progression, ElementsAre("StartLevel Journey_en 1"));
}

TEST_F(JourneyModeTest, ABoardLeftOnAnotherLevelIsNotResumedAsThisOne) {
  // A restore took the player from level 3, whose board had a winning guess, to level 1.
  LevelSaveDataModel save{.currentLevel = 3, .currentWord = u"PLANET", .maxAttempts = 6, .isLevelStartedBefore = true};
  save.guesses = {WordLetterValidator::ValidateWord(u"PLANET", u"PLANET")};
  LevelSaves::Write(JourneyMode::kSaveKey, save);
  Play();
  EXPECT_EQ(Answer(), u"CLOUD");
  EXPECT_THAT(Level().SaveData->guesses, IsEmpty());
  // Had the save been resumed, its winning row would have counted as a win on return, as an
  // unrevealed winning guess does, and moved the player on from a level never played.
  EXPECT_FALSE(finishLevelDataVariable->Value().IsWin);
  EXPECT_THAT(progression, ElementsAre("StartLevel Journey_en 1"));
}

TEST_F(JourneyModeTest, LeavingAResultViewForTheMenuEndsTheVisit) {
  Play();
  Guess(u"CLOUD");
  RunFor(3.1);
  Shown<Board::JourneyWinViewData>(LurbinPanelIds::JOURNEYWINVIEW)->onBackToMenu();
  RunFrames();
  EXPECT_EQ(levelsOver, 1);
  EXPECT_EQ(levels->CurrentJourneyMode(), nullptr);
}

TEST_F(JourneyModeTest, DamagedRecordsStartOverWithOneWarning) {
  Prefs::SetString("PlayerLevelInfo_English", "{garbage");
  Prefs::SetString("Journey_Key_English", "[1, 2");
  // The new run has to read both broken records. They are treated as absent, which puts the player
  // on level 1 with an empty board.
  Restart();
  Play();
  EXPECT_EQ(Level().CurrentLevel, 1);
  EXPECT_EQ(Answer(), u"CLOUD");
  EXPECT_EQ(CountLogged("Ignoring PlayerLevelInfo_English"), 1);
  Guess(u"CLOUD");
  // Finishing a level writes a sound record over the damaged one, so progress is kept again from
  // here on.
  EXPECT_EQ(StoredProgress().CurrentJourneyLevel, 2);
}

TEST_F(JourneyModeTest, EachLanguageKeepsItsOwnLevelAndTheMarathonStreakIsShared) {
  PlayerLevelInfoRepository::Save({.CurrentJourneyLevel = 3, .CurrentMarathonStreak = 2, .BestMarathonStreak = 2},
                                  LanguageType::English);
  Restart();
  Play();
  EXPECT_EQ(Answer(), u"BRAVE");
  Guess(u"PLATE");
  LeaveForMenu();

  UseLanguage(LanguageType::Persian);
  // The fields are journey level, marathon streak, rounds played and best streak. Persian starts
  // at its own level 1 but takes over the streak of 2 and the best of 2 saved under English.
  EXPECT_EQ(playerLevelInfoVariable->Value(), (PlayerLevelInfo{1, 2, 0, 2}));
  Play();
  EXPECT_EQ(Answer(), u"سلام");
  EXPECT_TRUE(WasShown(LurbinPanelIds::KEYBOARDPERSIAN));
  LeaveForMenu();

  UseLanguage(LanguageType::English);
  Play();
  EXPECT_EQ(Answer(), u"BRAVE");
  // The English guess PLATE is still there after a Persian level was opened and left, so one
  // language's save does not overwrite the other's.
  EXPECT_THAT(Level().SaveData->guesses, SizeIs(1));
}

TEST_F(JourneyModeTest, ThePersianJourneyFollowsTheCohortExactly) {
  UseLanguage(LanguageType::Persian);
  // The group's key is "brisk". The comparison minds case, so "Brisk" matches no group and the
  // default list is used.
  Pelm::Config::LevelConfigPrefs::Save({.cohort = "Brisk"});
  EXPECT_EQ(levels->journeyLevelWordsVariable().Value(), persianJourney.Value());
  Pelm::Config::LevelConfigPrefs::Save({.cohort = "brisk"});
  EXPECT_EQ(levels->journeyLevelWordsVariable().Value(), persianBrisk.Value());
  // The daily words follow, each day's Normal word before its Plus word.
  const Meta::Daily::DailyChallengeWordEntry& firstDay = *Meta::Daily::DailyWordsDatabase::Shipped().GetEntry(0);
  const std::vector<std::string> persian = levels->AnswerWords(LanguageType::Persian);
  // Both journey lists come first, then the marathon list, one word each in this fixture.
  EXPECT_THAT(std::vector(persian.begin(), persian.begin() + 5),
              ElementsAre("سلام", "کتاب", "درخت", firstDay.farsiNormal, firstDay.farsiPlus));
  const std::vector<std::string> english = levels->AnswerWords(LanguageType::English);
  EXPECT_THAT(std::vector(english.begin(), english.begin() + 6),
              ElementsAre("CLOUD", "PLATE", "BRAVE", "STORM", firstDay.englishNormal, firstDay.englishPlus));
  // Three journey words and one marathon word make 4, and each day adds two, its Normal and its
  // Plus word.
  EXPECT_EQ(english.size(), 4 + 2 * static_cast<std::size_t>(Meta::Daily::DailyWordsDatabase::Shipped().Count()));
}

TEST_F(JourneyModeTest, TheShareOfferComesOnceInEveryFiftyLevels) {
  std::vector<int> offers;
  const auto listen = [&] {
    Ui::PanelSignals::ShowPopup->AddListener({this, [&](const Ui::PanelShowRequest& request) {
                                                if (const auto* offer =
                                                        request.data.As<Board::RewardedShareViewData>()) {
                                                  EXPECT_EQ(offer->coinReward, 250);
                                                  offers.push_back(offer->journeyLevel);
                                                }
                                              }});
  };
  PlayerLevelInfoRepository::Save({.CurrentJourneyLevel = 50}, LanguageType::English);
  Restart();
  // Listening starts after the restart and before Play, so the offers collected are those of the
  // run under test.
  listen();
  Play();
  RunFor(0.7);
  EXPECT_THAT(offers, IsEmpty()) << "it waits 0.75 s";
  RunFor(0.1);
  EXPECT_THAT(offers, ElementsAre(50));

  // Level 50 runs past the three-word list, so the test asks for the answer instead of naming it.
  Guess(Answer());
  RunFor(3.1);
  Shown<Board::JourneyWinViewData>(LurbinPanelIds::JOURNEYWINVIEW)->onNext();
  // One second is longer than the 0.75 s wait, so an offer on level 51 would have come by now.
  RunFor(1);
  EXPECT_EQ(Level().CurrentLevel, 51);
  EXPECT_THAT(offers, ElementsAre(50)) << "level 51 is in the same bucket";
  // In whole numbers 50 / 50 and 51 / 50 are both 1. That bucket is stored per language, and the
  // offer stays away while the bucket is unchanged.
  EXPECT_EQ(Prefs::GetInt("RewardedShare_LastShownBucket_50_English"), 1);
}

TEST_F(JourneyModeTest, TheJourneyStartsAgainAfterTheLastWordOfItsList) {
  PlayerLevelInfoRepository::Save({.CurrentJourneyLevel = 4}, LanguageType::English);
  Restart();
  Play();
  // With three words the list wraps round: (4 - 1) % 3 is 0, the first word. The level number
  // itself goes on to 4.
  EXPECT_EQ(Answer(), u"CLOUD");
  EXPECT_EQ(Level().CurrentLevel, 4);
}

/// How the ads are configured, and after which of five misses the level asks for an interstitial.
struct InLevelInterstitial {
  const char* name;
  Pelm::Config::AdsConfig ads;
  std::vector<int> askedAfter;
};

// Unless the win view brings its own, a level asks for an interstitial after each guess from the configured one on,
// but never after its last: that guess leads to the offer of extra guesses.
class InLevelInterstitialTest : public JourneyModeTest, public testing::WithParamInterface<InLevelInterstitial> {};

TEST_P(InLevelInterstitialTest, AskedForFromTheConfiguredGuessOn) {
  Pelm::Config::AdsConfigPrefs::Save(GetParam().ads);
  std::vector<int> askedAfter;
  Play();
  // The attempt is read while the event is being raised, when the guess just revealed is already
  // counted, so a request after the first guess is noted as 1.
  showIVGameEvent->RegisterListener({this, [&] { askedAfter.push_back(Level().CurrentAttempt()); }});
  MissSixTimes();
  EXPECT_EQ(askedAfter, GetParam().askedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, InLevelInterstitialTest,
    testing::Values(InLevelInterstitial{"FromTheThirdGuess", {}, {3, 4, 5}},
                    InLevelInterstitial{"FromTheFirstGuess", {.guessesToShowInterstitial = 1}, {1, 2, 3, 4, 5}},
                    InLevelInterstitial{"TheWinViewHasItsOwn", {.showInterstitialInWinView = true}, {}}),
    RowName{});

}  // namespace
}  // namespace Brackenhold::Testing
