// One prize of the wheel: an entry of the prize table, and one segment of a day's wheel.
#pragma once

#include <cstdint>

#include "engine/core/enum_names.h"
#include "game/records/resource_type.h"

namespace Brackenhold::Meta::Shop {

/// Each group fills a fixed number of segments: its one static prize, and optional prizes drawn at random.
enum class PrizeSpinnerRewardGroup : std::int32_t { Red, Brown, Green, Jackpot };
LURBIN_ENUM_NAMES(PrizeSpinnerRewardGroup, Red, Brown, Green, Jackpot);

struct PrizeSpinnerReward {
  Game::ResourceType type = Game::ResourceType::Coin;
  /// Above 0.
  int amount = 0;
  /// The segment's share of the draw; above 0.
  int weight = 0;
  /// Always on the wheel, as its group's fixed prize; otherwise drawn from the group's pool.
  bool isStatic = false;
  PrizeSpinnerRewardGroup group = PrizeSpinnerRewardGroup::Red;

  PrizeSpinnerReward() = default;
  PrizeSpinnerReward(Game::ResourceType type, int amount, int weight, PrizeSpinnerRewardGroup group, bool isStatic)
      : type(type), amount(amount), weight(weight), isStatic(isStatic), group(group) {}

  PrizeSpinnerReward Copy() const { return *this; }

  bool operator==(const PrizeSpinnerReward&) const = default;
};

}  // namespace Brackenhold::Meta::Shop
