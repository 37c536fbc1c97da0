// The player's rank, which grows with experience points and is the same in every language.
#pragma once

#include "engine/core/json.h"
#include "foundation/variables/saved_variable.h"

namespace Brackenhold::Game {

struct ProgressionDataModel {
  int level = 1;
  /// Gathered inside this level.
  int currentXP = 0;
  /// The XP balance that was last taken into account.
  int totalXP = 0;
  /// From 0 to 1 inside this level.
  float normalizedXp = 0;
  /// What it takes to leave this level; 0 at the last one.
  int currentLevelXp = 0;
  bool hasLevelup = false;

  LURBIN_JSON(level, currentXP, totalXP, normalizedXp, currentLevelXp, hasLevelup)
};

using ProgressionVariable = Saved<ProgressionDataModel, "Player_Progress">;

inline PerRun<ProgressionVariable> progressionVariable;

}  // namespace Brackenhold::Game
