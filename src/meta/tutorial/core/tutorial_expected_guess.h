// The word that a lesson prescribes: while a lesson waits for it, the board takes only that word, and every other
// word is refused with a line of correction.
#pragma once

#include <optional>
#include <string>

#include "engine/localization/localization.h"
#include "meta/tutorial/hooks/tutorial_events.h"
#include "meta/tutorial/views/tutorial_character_state.h"

namespace Brackenhold::Meta::Tutorial {

/// Armed from the start of a wait to its end. The wait ends once the word was taken and its row revealed.
class TutorialExpectedGuess {
 public:
  /// What the guide answers a refused word with.
  struct Correction {
    std::string term;
    TermParameters parameters;
    TutorialCharacterExpression expression = TutorialCharacterExpression::Neutral;
  };

  /// How a submitted word was judged; no correction means the board takes it.
  struct Verdict {
    TutorialGuessSubmitData submitted;
    std::optional<Correction> correction;
  };

  void Arm(std::string expectedGuess, std::string invalidWordTerm, std::string otherValidWordTerm,
           TutorialCharacterExpression invalidExpression, TutorialCharacterExpression undesiredExpression);
  /// The end of the wait; the faces stay for the next one.
  void Disarm();
  /// The end of a run: the prescribed word is neither waited for nor remembered as taken.
  void Reset();

  bool IsWaiting() const { return _isWaitingForExpectedGuess; }
  bool WasSubmitted() const { return _expectedGuessWasSubmitted; }
  bool IsRevealCompleted() const { return _expectedGuessRevealCompleted; }

  /// Only while armed. The prescribed dictionary word, in any letter case, is taken; anything else is corrected.
  Verdict Judge(const std::string& rawGuess, bool isMeaningfulWord, const std::string& languageName);
  /// A reveal before the prescribed word was taken changes nothing.
  void NotifyRevealCompleted();

 private:
  bool _isWaitingForExpectedGuess = false;
  bool _expectedGuessWasSubmitted = false;
  bool _expectedGuessRevealCompleted = false;
  std::string _expectedGuessRaw;
  std::string _invalidWordTerm;
  std::string _otherValidWordTerm;
  TutorialCharacterExpression _invalidGuessExpression = TutorialCharacterExpression::Neutral;
  TutorialCharacterExpression _undesiredGuessExpression = TutorialCharacterExpression::Neutral;
};

}  // namespace Brackenhold::Meta::Tutorial
