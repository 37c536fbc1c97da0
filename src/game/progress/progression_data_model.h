// The player's rank, which grows with experience points and is the same in every language.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/json.h"
#include "foundation/variables/saved_variable.h"
#include "game/records/resource_type.h"
#include "game/resources/resource_variable.h"

namespace Brackenhold::Game {

/// Shards owed to a player who passed levels before the mosaic existed, kept until they are claimed.
struct LegacyMosaicShardRewardData {
  ResourceType resourceType = ResourceType::MosaicRandomShard;
  int amount = 0;

  LURBIN_JSON(resourceType, amount)
};

struct ProgressionDataModel {
  int level = 1;
  /// Gathered inside this level. At the last level it keeps growing.
  int currentXP = 0;
  /// The XP balance that was last taken into account.
  int totalXP = 0;
  /// From 0 to 1 inside this level.
  float normalizedXp = 0;
  /// What it takes to leave this level; 0 at the last one.
  int currentLevelXp = 0;
  /// True on the records written while levels are being passed.
  bool hasLevelup = false;
  /// The XP balance as it stood at the last gain.
  std::optional<ResourceVariableModel> xpVariable;
  /// A gain without a level-up was announced: the XP bar may fly the XP in.
  bool isAnimateXpAllowed = false;
  /// The version of the mosaic's compensation already paid; 0 for none.
  int legacyMosaicRewardVersion = 0;
  /// The version of a compensation worked out but not claimed yet; 0 for none.
  int pendingLegacyMosaicRewardVersion = 0;
  std::vector<LegacyMosaicShardRewardData> pendingLegacyMosaicRewards;

  LURBIN_JSON(level, currentXP, totalXP, normalizedXp, currentLevelXp, hasLevelup, xpVariable, isAnimateXpAllowed,
              legacyMosaicRewardVersion, pendingLegacyMosaicRewardVersion, pendingLegacyMosaicRewards)
};

using ProgressionVariable = Saved<ProgressionDataModel, "Player_Progress">;

inline PerRun<ProgressionVariable> progressionVariable;

}  // namespace Brackenhold::Game
