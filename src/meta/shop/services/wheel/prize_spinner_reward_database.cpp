/*
 * Joins the prize table to the reward templates by resource type. GetTemplate is the one lookup:
 * validation, icons and the making of a won reward all go through it, so a missing template throws
 * the same error in each. ValidateConfiguration finds such faults before a wheel is shown.
 */
#include "meta/shop/services/wheel/prize_spinner_reward_database.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/per_run.h"
#include "game/resources/resource_definitions.h"
#include "meta/mosaic/model/mosaic_shard_reward_definition.h"
#include "meta/shop/wheel/prize_spinner_reward_selection.h"

namespace Brackenhold::Meta::Shop {

namespace {

/// The default table, with the mosaic's shard reward for its random shards.
PrizeSpinnerRewardDatabase MakeShipped() {
  PrizeSpinnerRewardDatabase database;
  for (const Game::ResourceType type : {Game::ResourceType::Coin, Game::ResourceType::Hint,
                                        Game::ResourceType::RemoveLetter, Game::ResourceType::SkipLevel}) {
    // Only templates are added here, since the constructor has already filled the table.
    database.rewardTemplates.push_back({.Resource = &Game::DefinitionOf(type)});
  }
  database.rewardTemplates.push_back(Mosaic::ShardRewardTemplate());
  return database;
}

PerRun<PrizeSpinnerRewardDatabase> shipped(&MakeShipped);

}  // namespace

const PrizeSpinnerRewardDatabase& PrizeSpinnerRewardDatabase::Shipped() { return *shipped; }

PrizeSpinnerRewardDatabase::PrizeSpinnerRewardDatabase() : rewards(PrizeSpinnerRewardSelection::CreateDefaultTable()) {}

void PrizeSpinnerRewardDatabase::ValidateConfiguration() const {
  PrizeSpinnerRewardSelection::ValidateTable(rewards);
  // Random shards are left out while the mosaic is locked, so the table must fill the wheel without them too.
  SubtractiveRandom random(0);
  // The wheel is thrown away; only the exception of a failed build matters. The fixed seed makes
  // the check repeatable and leaves the controller's generator alone.
  PrizeSpinnerRewardSelection::CreateWheel(rewards, random, false);
  for (const PrizeSpinnerReward& entry : rewards) GetTemplate(entry.type);
}

bool PrizeSpinnerRewardDatabase::IsFeatureAvailable() const {
  // One locked shard template is enough to say no; with no shard template at all the answer is
  // yes.
  return std::ranges::none_of(rewardTemplates, [](const RewardDefinition& reward) {
    return Mosaic::IsShardReward(reward) && !Mosaic::ShardRewardFor(reward).IsFeatureUnlocked();
  });
}

const RewardDefinition& PrizeSpinnerRewardDatabase::GetTemplate(Game::ResourceType type) const {
  for (const RewardDefinition& reward : rewardTemplates) {
    // The first template of a type wins, and one without a resource is passed over. The reference
    // returned points into `rewardTemplates`, so changing that list can invalidate it.
    if (!reward.Resource || reward.Resource->Type != type) continue;
    if (type == Game::ResourceType::MosaicRandomShard && !Mosaic::ShardRewardFor(reward).DropTable()) {
      throw std::logic_error("Random shard prizes require a MosaicShardRewardDefinition with a drop table.");
    }
    return reward;
  }
  throw std::logic_error(fmt::format("Prize spinner reward template is missing for {}.", type));
}

Sprite PrizeSpinnerRewardDatabase::GetIcon(const PrizeSpinnerReward& entry) const {
  return GetTemplate(entry.type).Resource->Icon;
}

RewardDefinition PrizeSpinnerRewardDatabase::CreateReward(Game::ResourceType type, int amount) const {
  if (amount < 1) throw std::out_of_range(fmt::format("A prize needs an amount of 1 or more, not {} (amount)", amount));
  // A copy, so the shared template keeps its own amount and period. Any unlimited period it
  // carries is switched off, and the prize is counted by `amount` alone.
  RewardDefinition reward = GetTemplate(type);
  reward.isUnlimitedPeriod = false;
  reward.unlimitedPeriodInMinutes = -1;
  reward.amount = amount;
  reward.analyticsReason = "reward";
  reward.analyticSource = "prizeSpinner";
  return reward;
}

}  // namespace Brackenhold::Meta::Shop
