/*
 * Turns a table of amounts per day into reward packages. Initialize picks the table, adds shards
 * if it holds none, then copies a matching template for each entry and fills in the amount. The
 * steps share the working table _currentAmounts, so they need Initialize to have filled it.
 */
#include "meta/shop/services/rewards/daily_reward_database.h"

#include <algorithm>

#include "backend/data/config/daily_reward_config.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "game/resources/resource_definitions.h"

namespace Brackenhold::Meta::Shop {
namespace {

using Game::ResourceType;

/// A copy of one of these, with the day's amount, is one reward of a day.
std::vector<RewardDefinition> DailyTemplates() {
  std::vector<RewardDefinition> templates;
  // Random shards are rolled into the colours that the player's pictures need when they are granted.
  for (const ResourceType type : {ResourceType::Coin, ResourceType::XP, ResourceType::Hint, ResourceType::RemoveLetter,
                                  ResourceType::SkipLevel, ResourceType::MosaicRandomShard}) {
    // The amount is left for the day's entry to fill in. A type missing from this list is skipped
    // when packages are built.
    templates.push_back(
        {.Resource = &Game::DefinitionOf(type), .analyticsReason = "reward", .analyticSource = "dailyReward"});
  }
  return templates;
}

}  // namespace

DailyRewardDatabase::DailyRewardDatabase()
    : DailyRewardDatabase(Pelm::Config::DailyRewardConfig::DefaultAmounts(), DailyTemplates()) {}

void DailyRewardDatabase::Initialize() {
  DailyRewards.clear();
  const DailyAmounts& configured = Pelm::Config::DailyRewardConfigPrefs::CurrentInstance().amounts;
  // One source is taken whole: a single configured day replaces all of the object's own. The copy
  // keeps the added shards out of both sources, and they don't pile up over rebuilds.
  _currentAmounts = configured.empty() ? amounts : configured;
  EnsureMosaicShardRewardIsConfigured();
  std::ranges::move(CreateRewardPackagesBaseOnAmounts(), std::back_inserter(DailyRewards));
}

void DailyRewardDatabase::EnsureMosaicShardRewardIsConfigured() {
  // One shard entry on any day, whatever its amount, is enough to leave the table alone.
  const bool hasShards = std::ranges::any_of(_currentAmounts, [](const std::vector<RewardAmountModel>& day) {
    return std::ranges::find(day, ResourceType::MosaicRandomShard, &RewardAmountModel::type) != day.end();
  });
  if (hasShards) return;
  AddMosaicShardFallback(1, 3);
  AddMosaicShardFallback(4, 5);
  AddMosaicShardFallback(7, 7);
}

void DailyRewardDatabase::AddMosaicShardFallback(int dayIndex, int amount) {
  if (dayIndex < 0) return;
  const auto day = static_cast<std::size_t>(dayIndex);
  // A five-day table asked for index 7 grows to eight days, with days 5 and 6 left empty, and the
  // cycle lengthens with it.
  if (_currentAmounts.size() <= day) _currentAmounts.resize(day + 1);
  _currentAmounts[day].push_back({.type = ResourceType::MosaicRandomShard, .amount = amount});
}

std::vector<RewardPackageModel> DailyRewardDatabase::CreateRewardPackagesBaseOnAmounts() const {
  // Not reached through Initialize, whose table has a shard entry by now.
  if (_currentAmounts.empty()) {
    Log::Warning("Daily reward db loading error returning null or empty reward packages list.");
    return {};
  }
  std::vector<RewardPackageModel> packages;
  for (const std::vector<RewardAmountModel>& day : _currentAmounts) {
    // Added before its entries are matched, so a day with no usable reward still keeps its index.
    RewardPackageModel& package = packages.emplace_back();
    for (const RewardAmountModel& entry : day) {
      const RewardDefinition* found = GetCurrentTemplate(entry.type);
      if (!found) continue;
      RewardDefinition reward = *found;
      reward.amount = entry.amount;
      package.rewards.push_back(std::move(reward));
    }
  }
  return packages;
}

// The first match wins. The pointer leads into the template list, so it holds only until that list
// changes; the caller copies the template at once.
const RewardDefinition* DailyRewardDatabase::GetCurrentTemplate(ResourceType type) const {
  const auto found = std::ranges::find_if(rewardDefinitionTemplates, [type](const RewardDefinition& candidate) {
    return candidate.Resource && candidate.Resource->Type == type;
  });
  if (found != rewardDefinitionTemplates.end()) return &*found;
  Log::Warning("{0} reward template  not found ", EnumName(type));
  return nullptr;
}

}  // namespace Brackenhold::Meta::Shop
