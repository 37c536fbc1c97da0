// What the menu and the modes ask the tutorial before they act. The tutorial stands above the game, so the scenes
// fill these in; while one is empty, no tutorial is in the way.
#pragma once

#include <functional>

#include "engine/core/delegate.h"
#include "engine/core/per_run.h"
#include "game/modes/game_mode.h"

namespace Brackenhold::Game {

struct TutorialHooks {
  std::function<bool()> isTutorialPlaying;
  /// Playing, or about to play in the menu; the menu's own offers wait.
  std::function<bool()> isTutorialInterveningInMenu;
  /// True when the tap on the menu's button for this mode belongs to the tutorial, which then does what it needs.
  std::function<bool(GameMode)> tryConsumeModeClick;
  /// Whether the tutorial lets the menu open this mode.
  std::function<bool(GameMode)> canUseModeAction;
  /// The menu's button for this mode was used.
  std::function<void(GameMode)> reportModeClicked;
  /// True when the tutorial holds the win; it calls `win` itself when its lesson is over.
  std::function<bool(Callback win)> tryInterceptWin;
  /// The same for a loss; `retry` takes back that many guesses.
  std::function<bool(Callback lose, Delegate<int> retry)> tryInterceptLose;

  bool IsTutorialPlaying() const { return isTutorialPlaying && isTutorialPlaying(); }
  bool IsTutorialInterveningInMenu() const { return isTutorialInterveningInMenu && isTutorialInterveningInMenu(); }
  bool TryConsumeModeClick(GameMode mode) const { return tryConsumeModeClick && tryConsumeModeClick(mode); }
  bool CanUseModeAction(GameMode mode) const { return !canUseModeAction || canUseModeAction(mode); }
  void ReportModeClicked(GameMode mode) const {
    if (reportModeClicked) reportModeClicked(mode);
  }
  bool TryInterceptWin(Callback win) const { return tryInterceptWin && tryInterceptWin(std::move(win)); }
  bool TryInterceptLose(Callback lose, Delegate<int> retry) const {
    return tryInterceptLose && tryInterceptLose(std::move(lose), std::move(retry));
  }
};

inline PerRun<TutorialHooks> tutorialHooks;

}  // namespace Brackenhold::Game
