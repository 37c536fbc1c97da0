// How screens tell the tutorial what the player did, without knowing whether a tutorial runs.
//
//   Meta::Tutorial::TutorialEvents::RaiseTargetClicked(TutorialTargetId::JourneyButton);
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "meta/tutorial/hooks/tutorial_id.h"
#include "meta/tutorial/hooks/tutorial_target_id.h"

namespace Brackenhold::Meta::Tutorial {

/// A word submitted on the board.
struct TutorialGuessSubmitData {
  std::string guess;
  /// It is in the dictionary.
  bool isMeaningfulWord = false;
  bool isHardModeRejected = false;
};

/// Where a round stands after a guess has been revealed. The board fills only the remaining guesses and the Marathon
/// fields; the others stay 0.
struct TutorialGuessProgress {
  int filledGuessIndex = 0;
  int maxGuesses = 0;
  int guessesRemaining = 0;
  int greenCount = 0;
  int orangeCount = 0;
  int totalUsefulCount = 0;
  bool isMarathonMode = false;
  int currentMarathonStreak = 0;
};

/// Subscribers hear a raise in the order they subscribed; one added during a raise hears the next.
namespace TutorialEvents {

/// The continue button of the tutorial panel.
inline PerRun<Event<>> ContinueRequested;
inline PerRun<Event<TutorialTargetId>> TargetClicked;
inline PerRun<Event<TutorialGuessSubmitData>> GuessSubmitted;
inline PerRun<Event<TutorialAbilityType>> AbilityUsed;
inline PerRun<Event<TutorialGuessProgress>> GuessRevealCompleted;

inline void RaiseContinueRequested() { ContinueRequested->Raise(); }
inline void RaiseTargetClicked(TutorialTargetId id) { TargetClicked->Raise(id); }
inline void RaiseGuessSubmitted(const TutorialGuessSubmitData& data) { GuessSubmitted->Raise(data); }
inline void RaiseAbilityUsed(TutorialAbilityType type) { AbilityUsed->Raise(type); }
inline void RaiseGuessRevealCompleted(const TutorialGuessProgress& progress) { GuessRevealCompleted->Raise(progress); }

}  // namespace TutorialEvents
}  // namespace Brackenhold::Meta::Tutorial
