/*
 * Turns a reward of the random shard kind into rewards of concrete kinds. One template pairs the
 * drop table with the reward that points at it. A granted reward is laid over a copy of that
 * template, and Resolve on the copy asks whether the mosaic is open, rolls the table and wraps the
 * results with the copy's analytics. The copies share the template's table, so a change to it
 * reaches them all.
 */
#include "meta/mosaic/model/mosaic_shard_reward_definition.h"

#include <memory>

#include "engine/core/per_run.h"
#include "game/resources/resource_definitions.h"

namespace Brackenhold::Meta::Mosaic {
namespace {

struct Template {
  MosaicShardDropTable table;
  MosaicShardRewardDefinition reward;
};

// Leaves `dropTable` null, because the table's address is final only once the pair sits on the
// heap; the initializer below sets it.
Template MakeTemplate() {
  using enum Game::ResourceType;
  Template made;
  made.table.name = "MosaicShardDropTable";
  for (const Game::ResourceType type :
       {MosaicWarmShard, MosaicBlueShard, MosaicGreenShard, MosaicNeutralShard, MosaicDarkShard}) {
    made.table.entries.push_back({&Game::DefinitionOf(type), 1});
  }
  made.table.restrictToUnlockedPatternShards = true;
  made.table.patternCatalog = &*patternCatalog;
  made.table.patternCollectionVariable = &*collectionVariable;
  made.reward.Resource = &Game::DefinitionOf(MosaicRandomShard);
  made.reward.checkForUnlockContent = &*Game::checkForUnlockContent;
  return made;
}

// The reward points at the table beside it, so the pair never moves.
PerRun<std::unique_ptr<Template>> shardRewardTemplate{[] {
  auto made = std::make_unique<Template>(MakeTemplate());
  made->reward.dropTable = &made->table;
  return made;
}};

}  // namespace

bool MosaicShardRewardDefinition::IsFeatureUnlocked() const {
  if (!checkForUnlockContent) return false;
  // The callback shares ownership of the answer, so a reply that comes after this method has
  // returned still writes to live memory. Such a reply is not seen, and no reply counts as locked.
  auto answer = std::make_shared<std::optional<bool>>();
  checkForUnlockContent->Raise(Game::ContentName::MosaicRestore,
                               Delegate<bool>::Unowned([answer](bool unlocked) { *answer = unlocked; }));
  return answer->value_or(false);
}

std::vector<Meta::Shop::RewardDefinition> MosaicShardRewardDefinition::Resolve(int rewardAmount,
                                                                               SeededMosaicRandom* random) const {
  // The unlock query stands last, so it is not raised without a table or for an amount below 1.
  if (!dropTable || rewardAmount < 1 || !IsFeatureUnlocked()) return {};
  const std::vector<MosaicShardDropResult> results =
      allowedResourceTypes ? dropTable->RollForResourceTypes(rewardAmount, allowedResourceTypes, random)
                           : dropTable->Roll(rewardAmount, random);
  std::vector<Meta::Shop::RewardDefinition> rewards;
  for (const MosaicShardDropResult& result : results) {
    if (auto reward = CreateResolvedReward(result.Resource, result.Amount)) rewards.push_back(std::move(*reward));
  }
  return rewards;
}

std::optional<Meta::Shop::RewardDefinition> MosaicShardRewardDefinition::CreateResolvedReward(
    const Game::ResourceDefinition* resource, int rewardAmount) const {
  if (rewardAmount < 1 || !resource) return std::nullopt;
  return Meta::Shop::RewardDefinition{.Resource = resource,
                                      .isUnlimitedPeriod = false,
                                      .unlimitedPeriodInMinutes = -1,
                                      .amount = rewardAmount,
                                      .analyticsReason = analyticsReason,
                                      .analyticSource = analyticSource};
}

std::optional<Meta::Shop::RewardDefinition> MosaicShardRewardDefinition::CreateResolvedReward(
    Game::ResourceType resourceType, int rewardAmount) const {
  if (!dropTable || rewardAmount < 1) return std::nullopt;
  // Neither the allowed kinds nor the unlock state is consulted here, unlike in Resolve.
  for (const MosaicShardDropEntry& entry : dropTable->entries) {
    if (entry.resource && entry.resource->Type == resourceType)
      return CreateResolvedReward(entry.resource, rewardAmount);
  }
  return std::nullopt;
}

MosaicShardRewardDefinition& ShardRewardTemplate() { return (*shardRewardTemplate)->reward; }

MosaicShardRewardDefinition ShardRewardFor(const Meta::Shop::RewardDefinition& reward) {
  MosaicShardRewardDefinition shardReward = ShardRewardTemplate();
  // Assigning through the base replaces only the inherited fields, so the copy keeps the
  // template's table and unlock event.
  static_cast<Meta::Shop::RewardDefinition&>(shardReward) = reward;
  return shardReward;
}

bool IsShardReward(const Meta::Shop::RewardDefinition& reward) {
  return reward.Resource && reward.Resource->Type == Game::ResourceType::MosaicRandomShard;
}

}  // namespace Brackenhold::Meta::Mosaic
