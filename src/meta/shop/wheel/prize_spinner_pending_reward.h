// The prize that the wheel has drawn and not yet granted. It is saved before the wheel turns, so that a game that
// ends mid-spin offers it at the next start, and removed only once granted.
#pragma once

#include <string>

#include "engine/core/json.h"
#include "game/records/resource_type.h"
#include "meta/shop/wheel/prize_spinner_reward.h"

namespace Brackenhold::Meta::Shop::PrizeSpinnerPendingReward {

inline constexpr const char* PrefsKey = "PrizeSpinner.PendingReward.v1";

struct Snapshot {
  /// 32 lower-case hexadecimal digits.
  std::string id;
  /// Stored as its number.
  Game::ResourceType type = Game::ResourceType::Coin;
  int amount = 0;

  LURBIN_JSON(id, type, amount)
};

/// A wheel is turning towards the saved prize; the claim hub waits for it. Never saved: after a restart the prize
/// is simply there to claim.
bool IsAnimationInProgress();
/// A record that cannot be read, or means nothing, is deleted by the look.
bool HasPending();
bool TryGet(Snapshot& snapshot);
/// Saves the prize and raises the animation flag. Never over a prize still unclaimed.
bool TryBegin(const PrizeSpinnerReward& reward, std::string& id);
void FinishAnimation();
/// Only the record of that id; it also ends its animation.
void Remove(const std::string& id);

}  // namespace Brackenhold::Meta::Shop::PrizeSpinnerPendingReward
