// One step of the XP animation, and the events that tell the screens about the player's progression.
#pragma once

#include <optional>
#include <vector>

#include "foundation/events/game_event.h"
#include "social/friends/level_reward_bundle.h"

namespace Brackenhold::Social::Friends {

struct ProgressionStep {
  int level = 1;
  /// The bar's fill at the end of the step, 0 to 1.
  float normalizedXp = 0;
  /// The step announces reaching `level`.
  bool isLevelUp = false;
  /// What it takes to leave `level`: the bar's full value during the step.
  int totalXp = 0;
  std::optional<LevelRewardBundle> levelRewardBundle;
};

using ChangePlayerXpGameEvent = GameEventGeneric<ProgressionStep>;
using ChangePlayerXpGameEventListener = GameEventListenerOf<ProgressionStep>;

/// Raised once a step of the animation, in order.
inline PerRun<ChangePlayerXpGameEvent> changePlayerXpGameEvent;

}  // namespace Brackenhold::Social::Friends
