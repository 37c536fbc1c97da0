/*
 * Measures how long a player must be idle before the word help offers a word, and what restarts,
 * blocks or withdraws that offer. The tests load a level through the shared fixture, let seconds
 * pass and count the suggestions that hold a word. The limit lies between 39 and 41 seconds, so
 * they check just before it and just after it.
 */
#include "game/board/hard_mode.h"
#include "game/board/hints/hints_test.h"
#include "meta/tutorial/tutorial_test.h"

namespace Brackenhold::Game::Board {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A lesson that lasts until the player taps on.
Routine WaitForContinue(std::shared_ptr<Meta::Tutorial::TutorialContext> context) {
  // The context is taken by value, so the coroutine's own copy keeps it alive while it is
  // suspended here.
  co_await context->WaitForContinue();
}

class WordHelpControllerTest : public HintsTest {
 protected:
  /// Started by the tests that need a tutorial in play.
  Brackenhold::Testing::TutorialRig tutorial{this};

  void OnRunStarted() override {
    HintsTest::OnRunStarted();
    hardModeStatus->SetValue(false);
  }

  // Skips the empty entries that mark a withdrawal, so an offer, its withdrawal and a second offer
  // count as 2.
  int Offered() const {
    return static_cast<int>(
        std::ranges::count_if(suggestions, [](const auto& suggestion) { return suggestion.has_value(); }));
  }
};

TEST_F(WordHelpControllerTest, AnIdlePlayerIsOfferedOneWordThatIsNotTheAnswer) {
  Load(u"PLANT", {u"CLOUD"});
  RunFor(39);
  EXPECT_THAT(suggestions, IsEmpty());
  RunFor(2);
  ASSERT_EQ(Offered(), 1);
  const std::u16string word = suggestions[0]->SuggestedWord;
  EXPECT_NE(word, u"PLANT");
  EXPECT_EQ(word.size(), 5u);
  // CLOUD and PLANT share the L at index 1, so a suggestion has to keep it there.
  EXPECT_EQ(word[1], u'L') << "What the guesses showed in place stays there";
  RunFor(120);
  EXPECT_EQ(Offered(), 1);
}

TEST_F(WordHelpControllerTest, TypingAndGuessingCountAsActivity) {
  Load(u"PLANT");
  RunFor(30);
  // Adding and removing a letter each restart the wait. Ninety seconds pass without an offer, and
  // only the last 30 plus 11 reach the limit.
  onPlayerAddedCharacter->Raise(u'A');
  RunFor(30);
  onPlayerRemovedCharacter->Raise(u'A');
  RunFor(30);
  EXPECT_EQ(Offered(), 0);
  RunFor(11);
  EXPECT_EQ(Offered(), 1);

  Guess(u"CLOUD");
  RunFor(39);
  EXPECT_EQ(Offered(), 1);
  RunFor(2);
  EXPECT_EQ(Offered(), 2);
}

TEST_F(WordHelpControllerTest, NothingIsOfferedPastTheEarlyLevelsInHardModeOrOnTheLastTries) {
  Load(u"PLANT", {}, 5);
  RunFor(100);
  hardModeStatus->SetValue(true);
  Load(u"PLANT", {}, 2);
  RunFor(100);
  hardModeStatus->SetValue(false);
  // The save is shared between loads, but the two before this one added no guesses. Five of six
  // tries are used here, which leaves one.
  Load(u"PLANT", {u"CLOUD", u"SHIRT", u"BRAVE", u"FUNKY", u"DOUGH"}, 2);
  RunFor(100);
  EXPECT_EQ(Offered(), 0);
}

TEST_F(WordHelpControllerTest, HardModeAndARevealedLetterTakeTheOfferAway) {
  Load(u"PLANT");
  RunFor(41);
  ASSERT_EQ(Offered(), 1);
  hardModeStatus->SetValue(true);
  // The withdrawal for hard mode is checked after some frames, while the one for a revealed letter
  // below is expected as soon as the event returns.
  RunFrames();
  EXPECT_FALSE(suggestions.back());

  hardModeStatus->SetValue(false);
  RunFor(41);
  EXPECT_EQ(Offered(), 1) << "Once for each number of guesses";
  Reveal();
  EXPECT_FALSE(suggestions.back());
  RunFor(41);
  EXPECT_EQ(Offered(), 2);
}

TEST_F(WordHelpControllerTest, TheIdleTimeCountsFromTheEndOfATutorial) {
  tutorial.Start(Root());
  Load(u"PLANT");
  tutorial.Add(Meta::Tutorial::TutorialId::FirstGameRules, &WaitForContinue);
  ASSERT_TRUE(tutorial.Manager().TryPlay(Meta::Tutorial::TutorialId::FirstGameRules));
  // These 100 seconds are far past the limit but pass under a lesson, so they must not count
  // towards it.
  RunFor(100);
  ASSERT_TRUE(tutorial.Manager().IsTutorialPlaying());
  Meta::Tutorial::TutorialEvents::RaiseContinueRequested();
  RunFrames();
  ASSERT_FALSE(tutorial.Manager().IsTutorialPlaying());
  RunFor(39);
  EXPECT_EQ(Offered(), 0);
  RunFor(2);
  EXPECT_EQ(Offered(), 1);
}

TEST_F(WordHelpControllerTest, KeepsTheWordsOfOneSourceAndLengthOnce) {
  const std::vector<std::u16string> words{u"plant", u"", u"PLANT", u"PLANTS", u"Crane"};
  // The empty word and the six-letter PLANTS drop out, and plant and PLANT become one entry. The
  // order of first appearance stays.
  EXPECT_THAT(WordHelpController::NormalizeAndDeduplicate(&words, "English", 5), ElementsAre(u"PLANT", u"CRANE"));
  EXPECT_THAT(WordHelpController::NormalizeAndDeduplicate(nullptr, "English", 5), IsEmpty());
  EXPECT_EQ(WordHelpController::GetTotalAttempts({.MaxAttempts = 6, .ExtraGuesses = 2}), 8);
}

}  // namespace
}  // namespace Brackenhold::Game::Board
