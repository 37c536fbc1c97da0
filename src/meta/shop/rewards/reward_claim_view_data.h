// What the panel on which the player collects rewards is shown with.
#pragma once

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "meta/shop/rewards/reward_definition.h"

namespace Brackenhold::Meta::Shop {

/// The panel grants nothing: the callbacks decide what becomes of the rewards.
struct RewardClaimViewData {
  std::vector<RewardDefinition> rewards;
  /// Gets the rewards that the panel showed.
  Delegate<std::vector<RewardDefinition>> onClaimed;
  /// When there is one, the rewards may go back unclaimed, for the caller to offer again later.
  Callback onDismissed;
  /// Already in the player's language.
  std::string term;
  /// A term; empty for the usual title.
  std::string titleTerm;
};

}  // namespace Brackenhold::Meta::Shop
