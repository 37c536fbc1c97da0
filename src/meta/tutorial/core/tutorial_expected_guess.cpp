#include "meta/tutorial/core/tutorial_expected_guess.h"

#include <utility>

#include "engine/core/text.h"
#include "game/language/persian_letter_replacer.h"
#include "game/words/rules/word_normalize_util.h"

namespace Brackenhold::Meta::Tutorial {
namespace {

std::string Normalized(std::string_view word, std::string_view languageName) {
  return Game::WordNormalizeUtil::NormalizeStringAllLanguages(word, languageName);
}

}  // namespace

void TutorialExpectedGuess::Arm(std::string expectedGuess, std::string invalidWordTerm, std::string otherValidWordTerm,
                                TutorialCharacterExpression invalidExpression,
                                TutorialCharacterExpression undesiredExpression) {
  _expectedGuessRaw = std::move(expectedGuess);
  _invalidWordTerm = std::move(invalidWordTerm);
  _otherValidWordTerm = std::move(otherValidWordTerm);
  _invalidGuessExpression = invalidExpression;
  _undesiredGuessExpression = undesiredExpression;
  _isWaitingForExpectedGuess = true;
  _expectedGuessWasSubmitted = false;
  _expectedGuessRevealCompleted = false;
}

void TutorialExpectedGuess::Disarm() {
  _isWaitingForExpectedGuess = false;
  _expectedGuessRaw.clear();
  _invalidWordTerm.clear();
  _otherValidWordTerm.clear();
}

void TutorialExpectedGuess::Reset() {
  Disarm();
  _expectedGuessWasSubmitted = false;
  _expectedGuessRevealCompleted = false;
}

TutorialExpectedGuess::Verdict TutorialExpectedGuess::Judge(const std::string& rawGuess, bool isMeaningfulWord,
                                                            const std::string& languageName) {
  const std::string guess = Normalized(rawGuess, languageName);
  const std::string expected = Normalized(_expectedGuessRaw, languageName);
  Verdict verdict{.submitted = {.guess = guess, .isMeaningfulWord = isMeaningfulWord}};
  if (isMeaningfulWord && Text::EqualsIgnoreCase(guess, expected)) {
    _expectedGuessWasSubmitted = true;
    _expectedGuessRevealCompleted = false;
  } else if (isMeaningfulWord) {
    verdict.correction = Correction{
        .term = _otherValidWordTerm,
        .parameters = {{"0", Game::PersianLetterReplacer::ReplaceArabicLetters(rawGuess)}, {"1", _expectedGuessRaw}},
        .expression = _undesiredGuessExpression};
  } else {
    verdict.correction = Correction{
        .term = _invalidWordTerm, .parameters = {{"0", _expectedGuessRaw}}, .expression = _invalidGuessExpression};
  }
  return verdict;
}

void TutorialExpectedGuess::NotifyRevealCompleted() {
  if (_expectedGuessWasSubmitted) _expectedGuessRevealCompleted = true;
}

}  // namespace Brackenhold::Meta::Tutorial
