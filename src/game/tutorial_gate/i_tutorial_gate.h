// What the board, the menu and the modes ask a tutorial before they act. The tutorial stands above the game: its
// manager opens this gate when it is made, and while no gate is open nothing is in the way.
//
//   if (const ITutorialGate* tutorial = TutorialGate(); tutorial && !tutorial->CanTypeInTutorial()) return;
#pragma once

#include <string>

#include "engine/core/delegate.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/per_run.h"
#include "game/records/game_mode.h"
#include "meta/tutorial/hooks/tutorial_id.h"
#include "meta/tutorial/hooks/tutorial_target_id.h"

namespace Brackenhold::Game {

class ITutorialGate {
 public:
  virtual ~ITutorialGate() = default;

  virtual bool IsTutorialPlaying() const = 0;
  /// Playing, or about to play in the menu; the menu's own offers wait.
  virtual bool IsTutorialInterveningInMenu() const = 0;
  /// Completed or skipped, in this run or an earlier one.
  virtual bool IsTutorialDone(Meta::Tutorial::TutorialId id) const = 0;
  virtual bool TryPlay(Meta::Tutorial::TutorialId id, bool ignoreSaveState = false) = 0;
  /// Saves a lesson as skipped without playing it: the player has found what it would lead to.
  virtual void MarkTutorialObsolete(Meta::Tutorial::TutorialId id) = 0;
  /// The guide's panel is up, or coming or going.
  virtual bool IsTutorialViewActive() const = 0;
  /// What the current run does at its end.
  virtual void RegisterScenarioEndAction(Delegate<Meta::Tutorial::TutorialEndReason> action) = 0;
  /// The intro calls it just before it loads the menu.
  virtual void PrepareForIntroMenuEntry() = 0;

  virtual bool CanTypeInTutorial() const = 0;
  virtual bool CanUseTutorialAbility(Meta::Tutorial::TutorialAbilityType type) const = 0;
  virtual bool CanUseTutorialTarget(Meta::Tutorial::TutorialTargetId id) const = 0;
  virtual bool CanUseGameplayAction(Meta::Tutorial::TutorialTargetId id) const = 0;
  /// True tells the menu's start button to do nothing else: the press belongs to the tutorial.
  virtual bool TryConsumeGameplayTargetClick(Meta::Tutorial::TutorialTargetId id) = 0;
  virtual bool CanShowHintButtons(GameMode gameMode, int currentLevel) const = 0;
  /// True tells the board to drop the submit and clear the typed letters.
  virtual bool TryInterceptTutorialGuessSubmit(const std::string& rawGuess, bool isMeaningfulWord,
                                               const std::string& languageName) = 0;
  /// True tells the board to skip the game-finished event: the tutorial holds the win.
  virtual bool TryHandleTutorialFreeGuessWin() = 0;
  /// True when the tutorial holds the win; it calls `normalWinAction` itself when its lesson is over.
  virtual bool TryInterceptTutorialWin(Callback normalWinAction) = 0;
  /// The same for a loss; `retryAction` takes back that many guesses.
  virtual bool TryInterceptTutorialLose(Callback normalLoseAction, Delegate<int> retryAction) = 0;
};

/// Empty from the moment the manager that opened it is destroyed.
inline PerRun<Handle<ITutorialGate>> tutorialGate;
/// Raised when a tutorial starts and when one has been cleaned up.
inline PerRun<Event<>> tutorialStateChanged;

/// The open gate, or null.
inline ITutorialGate* TutorialGate() { return tutorialGate->Get(); }

}  // namespace Brackenhold::Game
