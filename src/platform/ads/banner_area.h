// Whether an ad network's banner covers the bottom of the screen now. Screens keep their bottom rows clear of it.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/per_run.h"

namespace Brackenhold::Platform::BannerArea {

struct State {
  /// Each network's banner comes and goes by itself, so one hiding its own leaves another's in place.
  std::set<std::string, std::less<>> shownBy;
  /// Raised with the new value on each change.
  Event<bool> changed;
};

inline PerRun<State> state;

inline bool IsShown() { return !state->shownBy.empty(); }

inline void SetShown(std::string_view network, bool shown) {
  const bool wasShown = IsShown();
  if (shown) {
    state->shownBy.emplace(network);
  } else if (const auto entry = state->shownBy.find(network); entry != state->shownBy.end()) {
    state->shownBy.erase(entry);
  }
  if (IsShown() != wasShown) state->changed.Raise(IsShown());
}

}  // namespace Brackenhold::Platform::BannerArea
