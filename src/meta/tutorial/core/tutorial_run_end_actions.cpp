/*
 * Callbacks gather in two lists during a run. When it ends, both are moved into locals and run,
 * end actions before cleanups, and a flag turns further calls away until Clear resets it.
 */
#include "meta/tutorial/core/tutorial_run_end_actions.h"

#include <ranges>
#include <utility>

#include "engine/core/log.h"

namespace Brackenhold::Meta::Tutorial {
namespace {

template <class Action, class... Args>
void RunNewestFirst(const std::vector<Action>& actions, const Args&... args) {
  for (const Action& action : std::views::reverse(actions)) Contain([&] { action(args...); });
}

}  // namespace

void TutorialRunEndActions::Clear() {
  _scenarioEndActions.clear();
  _scenarioCleanupActions.clear();
  _hasRunScenarioEndActions = false;
}

void TutorialRunEndActions::RegisterCleanup(Callback action) {
  if (action) _scenarioCleanupActions.push_back(std::move(action));
}

void TutorialRunEndActions::RegisterEndAction(Delegate<TutorialEndReason> action) {
  if (action) _scenarioEndActions.push_back(std::move(action));
}

void TutorialRunEndActions::RunScenarioEndActions(TutorialEndReason reason) {
  if (_hasRunScenarioEndActions) return;
  // Set before anything runs, so an action that calls back in here returns at once.
  _hasRunScenarioEndActions = true;
  // Moved out first, so an action that registers another cannot disturb the loop over these lists.
  const auto endActions = std::exchange(_scenarioEndActions, {});
  const auto cleanups = std::exchange(_scenarioCleanupActions, {});
  RunNewestFirst(endActions, reason);
  RunNewestFirst(cleanups);
}

}  // namespace Brackenhold::Meta::Tutorial
