// How screens ask whether a feature is unlocked, and hear when one unlocks. The content manager answers and tells.
#pragma once

#include <algorithm>
#include <vector>

#include "foundation/events/game_event.h"
#include "foundation/variables/saved_variable.h"
#include "game/records/content_model.h"

namespace Brackenhold::Game {

struct UnlockedContentModel {
  /// Unlocked, with the presentation still to be played.
  std::vector<ContentName> UnlockingContentName;
  std::vector<ContentName> UnlockedContentName;

  bool IsUnlocking(ContentName name) const {
    return std::ranges::find(UnlockingContentName, name) != UnlockingContentName.end();
  }
  bool IsUnlocked(ContentName name) const {
    return std::ranges::find(UnlockedContentName, name) != UnlockedContentName.end();
  }

  LURBIN_JSON(UnlockingContentName, UnlockedContentName)
};

using UnlockedContentVariable = Saved<UnlockedContentModel, "Unlocked_Content">;
using UnlockedContentGameEvent = GameEventGeneric<UnlockedContentVariable*>;
using CheckUnlockContentGameEvent = GameEventTwoVariableGeneric<ContentName, Delegate<bool>>;

inline PerRun<UnlockedContentVariable> unlockedContentVariable;
/// Raised whenever a feature begins to unlock.
inline PerRun<UnlockedContentGameEvent> unlockedContentGameEvent;
/// The answer comes through the delegate before the raise returns.
inline PerRun<CheckUnlockContentGameEvent> checkForUnlockContent;

}  // namespace Brackenhold::Game
