/*
 * Brings a component's created and activated flags in line with its node and runs the matching
 * hooks on the way. Enabling, destruction and the node's own changes meet in SyncActivation(),
 * which may therefore be entered again from inside a hook. Routines end when the node goes
 * inactive, while delayed calls outlast that and are dropped when cancelled or when the component
 * retires.
 */
#include "engine/scene/component.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/scene/stage.h"

namespace Brackenhold::inline Engine {

void Component::SetEnabled(bool enabled) {
  _enabled = enabled;
  if (_node) SyncActivation();
}

void Component::DestroyComponent() {
  if (!IsAlive() || std::exchange(_destroying, true)) return;
  // With `_destroying` set, an activated component gets its OnDeactivated() here. After Retire()
  // the call would return at once and the hook would be lost.
  SyncActivation();
  Retire();
  Stage::Get().Bury(_node->Detach(*this));
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!IsAlive()) return {};
  if (!_node->IsActiveInHierarchy()) {
    Log::Warning("A routine cannot start on the inactive node '{}'", _node->Name());
    return {};
  }
  std::erase_if(_routines, [](const auto& running) { return !running->IsAlive(); });
  const auto running = std::make_shared<RunningRoutine>(std::move(routine));
  // Listed before it starts, so that StopAllRoutines() called from the routine's first step
  // reaches it too.
  _routines.push_back(running);
  running->Start();
  return *running;
}

void Component::StopRoutine(const RoutineHandle& routine) {
  if (routine) routine->shared_from_this()->Stop();
}

void Component::StopAllRoutines() {
  // The list is emptied first, so the loop is untouched by whatever a routine's destruction does
  // to `_routines`.
  for (const auto& running : std::exchange(_routines, {})) running->Stop();
}

void Component::CallLater(double seconds, Callback callback, std::string name) {
  if (!IsAlive()) return;
  std::erase_if(_calls, [](const DelayedCall& call) { return call.delay.IsDone(); });
  _calls.push_back({std::move(name), Delay(seconds)});
  _calls.back().delay.OnDone(std::move(callback));
}

void Component::CancelCalls(std::string_view name) {
  std::erase_if(_calls, [name](const DelayedCall& call) { return call.name == name; });
}

bool Component::IsCallPending(std::string_view name) const {
  return std::ranges::any_of(_calls,
                             [name](const DelayedCall& call) { return call.name == name && call.delay.IsRunning(); });
}

void Component::TickAgainIn(double seconds) { _ticksFrom = Time::RealtimeSinceStartup() + std::max(seconds, 0.0); }

void Component::SetTicking(bool ticking) {
  if (!ticking) {
    _ticksFrom = std::numeric_limits<double>::infinity();
  } else if (!IsTicking()) {
    TickAgainIn(0);
  }
}

void Component::WakeIn(double seconds) { _wake = DelayRealtime(seconds); }

bool Component::IsTicking() const { return _ticksFrom <= Time::UnscaledElapsed(); }

void Component::SyncActivation() {
  if (!IsAlive()) return;
  Stage& stage = Stage::Get();
  const bool onActiveNode = _node->IsActiveInHierarchy() && !_destroying;
  // Disabling the component alone leaves its routines running.
  if (!onActiveNode) StopAllRoutines();

  const bool shouldBeActivated = onActiveNode && _enabled;
  // Only waking can be postponed; a deactivation goes through at once.
  const bool wakes = (onActiveNode && !_created) || (shouldBeActivated && !_activated);
  if (wakes && stage.PostponeActivation(*_node)) return;

  // A new, enabled component takes two passes: this one runs OnCreated(), the next finds
  // `_created` set and runs OnActivated(). A disabled one gets OnCreated() alone.
  if (onActiveNode && !std::exchange(_created, true)) {
    Contain([this] { OnCreated(); });
    return SyncActivation();  // The hook may have deactivated or destroyed anything.
  }
  if (std::exchange(_activated, shouldBeActivated) == shouldBeActivated) return;
  stage.NoteActivationChange(*this);
  Contain([this] { _activated ? OnActivated() : OnDeactivated(); });
}

void Component::Retire() {
  EndLife();
  StopAllRoutines();
  CancelAllCalls();
}

}  // namespace Brackenhold::inline Engine
