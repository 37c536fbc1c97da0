// The rewards of a player level, and the event raised for each level the player reaches.
#pragma once

#include <vector>

#include "engine/core/per_run.h"
#include "foundation/events/game_event.h"
#include "meta/shop/rewards/reward_definition.h"

namespace Brackenhold::Social::Friends {

struct LevelRewardBundle {
  int level = 0;
  std::vector<Meta::Shop::RewardDefinition> rewards;
};

using PlayerLevelUpGameEvent = GameEventGeneric<LevelRewardBundle>;

/// Raised once for every level reached, with that level's bundle.
inline PerRun<PlayerLevelUpGameEvent> playerLevelUpGameEvent;

}  // namespace Brackenhold::Social::Friends
