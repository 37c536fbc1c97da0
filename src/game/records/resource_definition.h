// The rules and the look of one kind of resource.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "game/records/resource_type.h"

namespace Brackenhold::Game {

/// Remote configuration tunes the numbers in place.
struct ResourceDefinition {
  ResourceType Type = ResourceType::Coin;
  std::string DisplayName;
  Sprite Icon;
  /// Shown during an unlimited period.
  Sprite UnLimitIcon = Icon;
  bool hasMaxValue = false;
  int startValue = 0;
  int maxValue = 99999;
  bool regenerates = false;
  /// Minutes per unit, despite the name that remote configuration uses.
  int regenPerMinute = 5;
  bool canUnlimit = true;
  /// Whether `cost` coins buy one use when the stock is empty.
  bool canUseWithCoin = false;
  int cost = 400;
  Event<> OnDataChanged;

  void RaiseOnDataChanged() const { OnDataChanged.Raise(); }
};

}  // namespace Brackenhold::Game
