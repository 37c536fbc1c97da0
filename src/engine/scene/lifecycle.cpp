/*
 * Keeps the focus, pause and quit state in one per-run record and passes changes on in a fixed
 * order: the record first, then the stage, then the event's listeners. A hook or listener that
 * asks HasFocus() or IsPaused() thus already gets the new value.
 */
#include "engine/scene/lifecycle.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/scene/stage.h"

namespace Brackenhold::inline Engine {
namespace {

struct LifecycleState {
  bool hasFocus = true;
  bool isPaused = false;
  bool quitRequested = false;
  Event<bool> focusChanged;
  Event<bool> pauseChanged;
  Event<> quitting;
};

PerRun<LifecycleState> state;

}  // namespace

bool Lifecycle::HasFocus() { return state->hasFocus; }
bool Lifecycle::IsPaused() { return state->isPaused; }
Event<bool>& Lifecycle::FocusChanged() { return state->focusChanged; }
Event<bool>& Lifecycle::PauseChanged() { return state->pauseChanged; }
Event<>& Lifecycle::Quitting() { return state->quitting; }
void Lifecycle::RequestQuit() { state->quitRequested = true; }
bool Lifecycle::IsQuitRequested() { return state->quitRequested; }

void Lifecycle::SetFocus(bool hasFocus) {
  // The exchange hands back the old value, so reporting the same focus twice notifies nobody the
  // second time.
  if (std::exchange(state->hasFocus, hasFocus) == hasFocus) return;
  Stage::Get().NotifyFocus(hasFocus);
  Contain([hasFocus] { state->focusChanged.Raise(hasFocus); });
}

void Lifecycle::SetPaused(bool isPaused) {
  if (std::exchange(state->isPaused, isPaused) == isPaused) return;
  Stage::Get().NotifyPause(isPaused);
  Contain([isPaused] { state->pauseChanged.Raise(isPaused); });
}

void Lifecycle::AnnounceQuit() {
  // Set before the hooks run, so IsQuitRequested() is already true inside them.
  RequestQuit();
  Stage::Get().NotifyQuit();
  Contain([] { state->quitting.Raise(); });
}

}  // namespace Brackenhold::inline Engine
