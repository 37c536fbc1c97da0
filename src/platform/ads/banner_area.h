// Whether the ad network's banner covers the bottom of the screen now. Screens keep their bottom rows clear of it.
#pragma once

#include "engine/core/event.h"
#include "engine/core/per_run.h"

namespace Brackenhold::Platform::BannerArea {

struct State {
  bool shown = false;
  /// Raised with the new value on each change.
  Event<bool> changed;
};

inline PerRun<State> state;

inline bool IsShown() { return state->shown; }

inline void SetShown(bool shown) {
  if (state->shown == shown) return;
  state->shown = shown;
  state->changed.Raise(shown);
}

}  // namespace Brackenhold::Platform::BannerArea
