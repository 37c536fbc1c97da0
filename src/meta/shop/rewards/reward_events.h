// The two ways to give a reward: at once, or through the panel on which the player claims it.
#pragma once

#include <string>
#include <vector>

#include "foundation/events/game_event.h"
#include "meta/shop/rewards/reward_definition.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Meta::Shop {

struct OccasionalRewardModel {
  /// In the order in which they are shown and granted.
  std::vector<RewardDefinition> Rewards;
  /// The message, already in the player's language.
  std::string term;
  Ui::PanelShowMode showMode = Ui::PanelShowMode::Queue;
};

using ClaimRewardGameEvent = GameEventGeneric<RewardDefinition>;
using ClaimRewardGameEventListener = GameEventListenerOf<RewardDefinition>;
using ClaimOccasionalRewardGameEvent = GameEventGeneric<OccasionalRewardModel>;
using ClaimOccasionalRewardGameEventListener = GameEventListenerOf<OccasionalRewardModel>;

/// The resource manager grants the reward inside the raise.
inline PerRun<ClaimRewardGameEvent> claimRewardGameEvent;
/// Asks to show the rewards, and to grant them when the player claims.
inline PerRun<ClaimOccasionalRewardGameEvent> claimOccasionalRewardGameEvent;

}  // namespace Brackenhold::Meta::Shop
