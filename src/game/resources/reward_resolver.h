// A reward that stands for several kinds of resource, such as a batch of mosaic shards of any colour, is turned into
// the rewards it grants by an area above the game, which fills this slot at start-up. Without it such a reward is
// granted as its own kind.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/per_run.h"
#include "meta/shop/rewards/reward_definition.h"

namespace Brackenhold::Game {

/// None for a reward it does not resolve; otherwise what to grant in its place, which may be nothing.
using RewardResolver =
    std::optional<std::vector<Meta::Shop::RewardDefinition>> (*)(const Meta::Shop::RewardDefinition& reward);

inline PerRun<RewardResolver> rewardResolver{[]() -> RewardResolver { return nullptr; }};

}  // namespace Brackenhold::Game
