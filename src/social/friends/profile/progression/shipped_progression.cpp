#include "social/friends/profile/progression/shipped_progression.h"

#include "engine/core/per_run.h"
#include "game/resources/resource_definitions.h"

namespace Brackenhold::Social::Friends {
namespace {

Meta::Shop::RewardDefinition Reward(Game::ResourceType type, int amount) {
  return {.Resource = &Game::DefinitionOf(type),
          .amount = amount,
          .analyticsReason = "reward",
          .analyticSource = "levelup"};
}

/// Coins that grow with the level, a help every other level, and shards every third level. Level 1 gives nothing:
/// a shard there would count as progress made before the mosaic, and pay every new player its compensation.
LevelRewardBundle BundleOf(int level) {
  using enum Game::ResourceType;
  LevelRewardBundle bundle{.level = level};
  bundle.rewards.push_back(Reward(Coin, 40 + 10 * (level / 5) * 2));
  bundle.rewards.push_back(Reward(level % 2 == 0 ? Hint : RemoveLetter, level % 10 == 0 ? 3 : 1));
  if (level % 3 == 0) bundle.rewards.push_back(Reward(MosaicRandomShard, 3 + level / 10));
  return bundle;
}

ProgressionConfig Build() {
  ProgressionConfig config{.maxLevel = 50, .curveMode = XpCurveMode::Formula, .baseXP = 100, .perLevelXP = 50};
  for (int level = 2; level <= config.maxLevel; ++level) config.rewardsPerLevel.push_back(BundleOf(level));
  return config;
}

}  // namespace

const ProgressionConfig& ShippedProgressionConfig() {
  // Per run: the rewards point at the run's resource definitions.
  static PerRun<ProgressionConfig> config{&Build};
  return *config;
}

}  // namespace Brackenhold::Social::Friends
