// A prize wheel on an empty scene, with a prize table that needs no mosaic.
#pragma once

#include <map>

#include "game/resources/resource_definitions.h"
#include "meta/shop/services/wheel/views/prize_wheel.h"
#include "support/engine_test.h"

namespace Brackenhold::Meta::Shop::Testing {

/// The default table's kinds, less the random shard, which only the mosaic can give.
inline PrizeSpinnerRewardDatabase DatabaseWithoutShards() {
  using Game::ResourceType;
  using enum PrizeSpinnerRewardGroup;
  PrizeSpinnerRewardDatabase database;
  std::erase_if(database.rewards, [](const auto& entry) { return entry.type == ResourceType::MosaicRandomShard; });
  database.rewards.push_back({ResourceType::Coin, 40, 15, Red, true});
  database.rewards.push_back({ResourceType::Coin, 120, 7, Brown, true});
  database.rewards.push_back({ResourceType::Coin, 180, 5, Green, true});
  for (const ResourceType type :
       {ResourceType::Coin, ResourceType::Hint, ResourceType::RemoveLetter, ResourceType::SkipLevel}) {
    database.rewardTemplates.push_back({.Resource = &Game::DefinitionOf(type), .unlimitedPeriodInMinutes = 30});
  }
  return database;
}

class WheelTest : public Brackenhold::Testing::EngineTest {
 protected:
  PrizeWheel& Wheel(PrizeWheelOptions options = {}) {
    options.database = &database;
    wheel.emplace(BuildPrizeWheel(Root(), options));
    RunFrames();
    return *wheel;
  }

  /// Runs until the spin's celebration is over.
  void FinishSpin() {
    ASSERT_TRUE(RunUntil([&] { return !wheel->animation.IsSpinning(); }, 10));
  }

  PrizeSpinnerRewardDatabase database = DatabaseWithoutShards();
  std::optional<PrizeWheel> wheel;
};

}  // namespace Brackenhold::Meta::Shop::Testing
