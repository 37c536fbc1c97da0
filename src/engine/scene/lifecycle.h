// The app's place on the device: focused, in the background, or about to quit.
#pragma once

#include "engine/core/event.h"

namespace Brackenhold::inline Engine {

/// Components have hooks for all of this; the events are for services.
namespace Lifecycle {

bool HasFocus();
bool IsPaused();
Event<bool>& FocusChanged();
Event<bool>& PauseChanged();
Event<>& Quitting();

/// The app ends after this frame.
void RequestQuit();
bool IsQuitRequested();

/// For the platform and the runtime.
void SetFocus(bool hasFocus);
void SetPaused(bool isPaused);
void AnnounceQuit();

}  // namespace Lifecycle
}  // namespace Brackenhold::inline Engine
