#include "meta/tutorial/core/tutorial_free_play.h"

#include <utility>

namespace Brackenhold::Meta::Tutorial {

void TutorialFreePlay::BeginWatching() {
  DropHeldActions();
  _isWatchingFreeGuessResult = true;
}

void TutorialFreePlay::ReportOutOfGuesses() {
  if (_isWatchingFreeGuessResult) _freeGuessResult = TutorialFreeGuessResult::Lose;
}

bool TutorialFreePlay::TryHandleWin() {
  if (!_isWatchingFreeGuessResult) return false;
  _freeGuessResult = TutorialFreeGuessResult::Win;
  return true;
}

bool TutorialFreePlay::TryInterceptWin(Callback normalWinAction) {
  if (!_isWatchingFreeGuessResult) return false;
  _blockedTutorialWinAction = std::move(normalWinAction);
  _freeGuessResult = TutorialFreeGuessResult::Win;
  return true;
}

bool TutorialFreePlay::TryInterceptLose(Callback normalLoseAction, Delegate<int> retryAction) {
  if (!_isWatchingFreeGuessResult) return false;
  _blockedTutorialLoseAction = std::move(normalLoseAction);
  _blockedTutorialLoseRetryAction = std::move(retryAction);
  _freeGuessResult = TutorialFreeGuessResult::Lose;
  return true;
}

Callback TutorialFreePlay::TakeHeldWin() {
  if (!_blockedTutorialWinAction) return {};
  Callback win = _blockedTutorialWinAction;
  DropHeldActions();
  return win;
}

Callback TutorialFreePlay::TakeHeldLoss() {
  if (!_blockedTutorialLoseAction) return {};
  Callback loss = _blockedTutorialLoseAction;
  DropHeldActions();
  return loss;
}

Delegate<int> TutorialFreePlay::TakeHeldRetry() {
  if (!_blockedTutorialLoseRetryAction) return {};
  Delegate<int> retry = _blockedTutorialLoseRetryAction;
  DropHeldActions();
  return retry;
}

void TutorialFreePlay::DropHeldActions() {
  _blockedTutorialWinAction = {};
  _blockedTutorialLoseAction = {};
  _blockedTutorialLoseRetryAction = {};
  _isWatchingFreeGuessResult = false;
  _freeGuessResult = TutorialFreeGuessResult::None;
}

}  // namespace Brackenhold::Meta::Tutorial
