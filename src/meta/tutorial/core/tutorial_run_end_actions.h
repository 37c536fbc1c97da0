// What a lesson's run asked to be done at its end: the actions that hear how it ended, then the cleanups.
#pragma once

#include <vector>

#include "engine/core/delegate.h"
#include "meta/tutorial/hooks/tutorial_id.h"

namespace Brackenhold::Meta::Tutorial {

/// Run once a run, newest first; one that throws is logged and the others still run.
class TutorialRunEndActions {
 public:
  /// A new run: nothing registered, nothing run.
  void Clear();
  void RegisterCleanup(Callback action);
  void RegisterEndAction(Delegate<TutorialEndReason> action);
  /// Only the first call of a run does anything.
  void RunScenarioEndActions(TutorialEndReason reason);

 private:
  std::vector<Callback> _scenarioCleanupActions;
  std::vector<Delegate<TutorialEndReason>> _scenarioEndActions;
  bool _hasRunScenarioEndActions = false;
};

}  // namespace Brackenhold::Meta::Tutorial
