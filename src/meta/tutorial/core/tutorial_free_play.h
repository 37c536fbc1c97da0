// The level's win and loss while the player plays alone inside a lesson: held back and reported as the lesson's
// result, until the scenario lets one of them through.
#pragma once

#include "engine/core/delegate.h"
#include "meta/tutorial/hooks/tutorial_id.h"

namespace Brackenhold::Meta::Tutorial {

/// Off until the scenario begins watching; taking a held action ends the watch and drops the others.
class TutorialFreePlay {
 public:
  /// The result goes back to none, the watch starts, and any held action is dropped.
  void BeginWatching();
  bool IsWatching() const { return _isWatchingFreeGuessResult; }
  TutorialFreeGuessResult Result() const { return _freeGuessResult; }
  /// The board has no empty row left.
  void ReportOutOfGuesses();

  // The board's and the mode's hooks. Each is false, and holds nothing, while the watch is off.
  bool TryHandleWin();
  bool TryInterceptWin(Callback normalWinAction);
  bool TryInterceptLose(Callback normalLoseAction, Delegate<int> retryAction);

  /// The held win, or null; taking it drops the other held actions and ends the watch.
  Callback TakeHeldWin();
  Callback TakeHeldLoss();
  /// The held loss's retry, which takes back the last guesses, or null; taking it also ends the watch.
  Delegate<int> TakeHeldRetry();
  /// Ends the watch with nothing held.
  void DropHeldActions();

 private:
  bool _isWatchingFreeGuessResult = false;
  TutorialFreeGuessResult _freeGuessResult = TutorialFreeGuessResult::None;
  Callback _blockedTutorialWinAction;
  Callback _blockedTutorialLoseAction;
  Delegate<int> _blockedTutorialLoseRetryAction;
};

}  // namespace Brackenhold::Meta::Tutorial
