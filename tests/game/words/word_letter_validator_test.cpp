/*
 * Tests how a guess is marked against the word, how hard mode holds later guesses to what earlier
 * ones revealed, and how finished guesses are drawn as squares to share. Marking is a pure
 * function, while hard mode keeps a history in shared state. Accepted guesses and
 * AddRevealedLetter add to that history; ClearRevealedLetters or a different word empties it.
 */
#include "game/words/word_letter_validator.h"

#include "game/words/share_guess_pattern_formatter.h"
#include "support/engine_test.h"

namespace Brackenhold::Game {
namespace {

using namespace WordLetterValidator;
using enum LetterStatus;
using Record = WordLetterValidationData;
using testing::ElementsAre;
using testing::IsEmpty;
using WordLetterValidatorTest = Testing::EngineTest;

/// "=" is correct, "~" elsewhere and "." wrong.
std::string Colours(std::u16string_view word, std::u16string_view guess) {
  std::string colours;
  // The status is used as an index, so the characters follow the order of the enum's values, with
  // a blank for zero.
  for (const Record& record : ValidateWord(word, guess)) colours += " .~="[static_cast<int>(record.letterStatus)];
  return colours;
}

TEST_F(WordLetterValidatorTest, EachCopyOfALetterIsUsedOnceAndExactMatchesGoFirst) {
  EXPECT_EQ(Colours(u"APPLE", u"APPLE"), "=====");
  // The third P matches exactly and takes one of the two copies. The first P gets the other one as
  // misplaced, and the fourth finds none left.
  EXPECT_EQ(Colours(u"APPLE", u"PAPPY"), "~~=..");
  EXPECT_EQ(Colours(u"ABIDE", u"SPEED"), "..~.~");
  // The last E takes the only copy, so the first two are wrong although they come earlier. Marking
  // from left to right in one pass would get this wrong.
  EXPECT_EQ(Colours(u"CRANE", u"EERIE"), "..~.=");
  EXPECT_EQ(Colours(u"بازی", u"بارز"), "==.~");
  EXPECT_THAT(ValidateWord(u"AB", u"BB"), ElementsAre(Record{Wrong, u'B', 0}, Record{Correct, u'B', 1}));
  EXPECT_THROW(ValidateWord(u"SALT", u"SALTY"), std::invalid_argument);
}

TEST_F(WordLetterValidatorTest, HardModeNamesMovedLettersBeforeMissingOnesAndForgetsRefusedGuesses) {
  EXPECT_TRUE(ValidateWordHardMode(u"SALT", u"SLIM").IsAccepted());

  const HardModeVerdict refused = ValidateWordHardMode(u"SALT", u"BATH");
  // "SLIM" showed S in its place and L elsewhere, and "BATH" has neither. The L is reported at
  // index 1, where it was guessed, not where it belongs.
  EXPECT_THAT(refused.invalidLetters, ElementsAre(Record{Correct, u'S', 0}, Record{OnWrongPlace, u'L', 1}));
  EXPECT_EQ(refused.validLetters, ValidateWord(u"SALT", u"BATH"));
  // A refused guess is marked but not remembered, so it cannot add demands to the next one.
  EXPECT_EQ(RevealedGuesses().size(), 1);

  EXPECT_TRUE(ValidateWordHardMode(u"SALT", u"SLIM").IsAccepted()) << "wrong letters may be used again";
  EXPECT_EQ(RevealedGuesses().size(), 2);
}

TEST_F(WordLetterValidatorTest, HardModeAsksForTheMostCopiesThatOneGuessRevealed) {
  AddRevealedLetter(ValidateWord(u"APPLE", u"PXPXX"));
  // The earlier guess showed two copies of P, one in place and one elsewhere. This guess keeps the
  // placed one but has no second.
  EXPECT_THAT(ValidateWordHardMode(u"APPLE", u"XXPXX").invalidLetters, ElementsAre(Record{OnWrongPlace, u'P', 0}));

  ClearRevealedLetters();
  AddRevealedLetter(ValidateWord(u"APPLE", u"EXXXX"));
  AddRevealedLetter(ValidateWord(u"APPLE", u"XEXXX"));
  // Two guesses showed one E each. The demand is the larger count, 1, and not the sum, so a single
  // E is enough.
  EXPECT_TRUE(ValidateWordHardMode(u"APPLE", u"XXEXX").IsAccepted());
}

TEST_F(WordLetterValidatorTest, HardModeDropsTheHistoryOfAnotherWordOrLength) {
  ValidateWordHardMode(u"SALT", u"SAIL");
  // "GIRL" lacks the S and A just revealed, so it passes only because the history belonged to
  // another word.
  EXPECT_TRUE(ValidateWordHardMode(u"GLUE", u"GIRL").IsAccepted());

  ClearRevealedLetters();
  AddRevealedLetter(ValidateWord(u"APPLE", u"APPLE"));
  // A position outside the word must be tolerated here, as well as a history longer than the next
  // word.
  AddRevealedLetter({{Correct, u'Z', -1}});
  EXPECT_TRUE(ValidateWordHardMode(u"SALT", u"GIRL").IsAccepted());
}

TEST_F(WordLetterValidatorTest, NewRevealedLettersAreThePairsNotSeenBefore) {
  AddRevealedLetter(ValidateWord(u"SALT", u"SLIM"));
  AddRevealedLetter(ValidateWord(u"SALT", u"SAIL"));
  // A pair is a letter with its status, without its position. L was misplaced at index 1 and now
  // at 3, so it is not new.
  EXPECT_THAT(NewRevealedLetters(), ElementsAre(Record{Correct, u'A', 1}));
  ClearRevealedLetters();
  // Clearing the history leaves the last result in place until another guess is added.
  EXPECT_EQ(NewRevealedLetters().size(), 1);

  AddRevealedLetter(ValidateWord(u"SALT", u"SLIM"));
  AddRevealedLetter(ValidateWord(u"SALT", u"SMIL"));
  EXPECT_THAT(NewRevealedLetters(), IsEmpty());
}

TEST(ShareGuessPatternFormatter, DrawsOneRowOfSquaresForEachGuess) {
  const std::vector<GuessFeedback> guesses{ValidateWord(u"AB", u"BC"), {}, ValidateWord(u"AB", u"AB")};
  // The guess without letters is left out and leaves no empty row.
  EXPECT_EQ(ShareGuessPatternFormatter::Format(guesses, false), "🟧⬛\uFE0F\n🟩🟩");
  // For right-to-left text each row is enclosed in its own embedding marks, so that the squares
  // run in the direction of the words.
  EXPECT_EQ(ShareGuessPatternFormatter::Format(guesses, true), "\u202B🟧⬛\uFE0F\u202C\n\u202B🟩🟩\u202C");
  EXPECT_EQ(ShareGuessPatternFormatter::Format({}, true), "");
}

}  // namespace
}  // namespace Brackenhold::Game
