// The game's XP curve and level rewards.
#pragma once

#include "social/friends/progression/progression_config.h"

namespace Brackenhold::Social::Friends {

/// 150 XP for each of the first four levels, 50 more for each level after; rewards on every level from 2 to 50.
const ProgressionConfig& ShippedProgressionConfig();

}  // namespace Brackenhold::Social::Friends
