// How screens ask whether a feature is unlocked, and hear when one unlocks. The content manager answers and tells.
#pragma once

#include <vector>

#include "foundation/events/game_event.h"
#include "foundation/variables/variable.h"
#include "game/content/content_model.h"

namespace Brackenhold::Game {

struct UnlockedContentModel {
  /// Unlocked, with the presentation still to be played.
  std::vector<ContentName> UnlockingContentName;
  std::vector<ContentName> UnlockedContentName;

  LURBIN_JSON(UnlockingContentName, UnlockedContentName)
};

using UnlockedContentVariable = VariableGeneric<UnlockedContentModel>;
using UnlockedContentGameEvent = GameEventGeneric<UnlockedContentVariable*>;
using CheckUnlockContentGameEvent = GameEventTwoVariableGeneric<ContentName, Delegate<bool>>;

/// Raised whenever a feature begins to unlock.
inline PerRun<UnlockedContentGameEvent> unlockedContentGameEvent;
/// The answer comes through the delegate before the raise returns.
inline PerRun<CheckUnlockContentGameEvent> checkForUnlockContent;

}  // namespace Brackenhold::Game
