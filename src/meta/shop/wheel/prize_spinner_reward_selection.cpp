/*
 * Checks the prize table, fills a wheel from it group by group, and picks the winner by weight.
 * CreateWheel validates the whole table before it draws, and both forms of SelectWinningIndex rely
 * on TotalWeight to check the wheel. No state is kept here; the randomness comes from the caller's
 * generator, so the order of draws is part of the result.
 */
#include "meta/shop/wheel/prize_spinner_reward_selection.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace Brackenhold::Meta::Shop::PrizeSpinnerRewardSelection {
namespace {

using Game::ResourceType;
using enum PrizeSpinnerRewardGroup;

[[noreturn]] void Refuse(std::string_view message, std::string_view argument) {
  throw std::invalid_argument(fmt::format("{} ({})", message, argument));
}

constexpr std::string_view kInvalidReward =
    "Spinner rewards need a valid resource, positive amount, and positive weight.";

bool IsValid(const PrizeSpinnerReward& reward) {
  return reward.amount > 0 && reward.weight > 0 && IsEnumMember(reward.type);
}

}  // namespace

std::vector<PrizeSpinnerReward> CreateDefaultTable() {
  return {
      {ResourceType::MosaicRandomShard, 3, 15, Red, true},
      {ResourceType::RemoveLetter, 1, 10, Red, false},
      {ResourceType::Hint, 1, 10, Red, false},
      {ResourceType::Coin, 75, 10, Red, false},
      {ResourceType::MosaicRandomShard, 5, 7, Brown, true},
      {ResourceType::RemoveLetter, 2, 7, Brown, false},
      {ResourceType::Coin, 150, 7, Brown, false},
      {ResourceType::MosaicRandomShard, 7, 5, Green, true},
      {ResourceType::SkipLevel, 1, 5, Green, false},
      {ResourceType::Hint, 2, 3, Green, false},
      {ResourceType::Coin, 200, 5, Green, false},
      {ResourceType::Coin, 500, 1, Jackpot, true},
  };
}

int SegmentsOf(PrizeSpinnerRewardGroup group) {
  switch (group) {
    case Red: return 3;
    case Brown:
    case Green: return 2;
    case Jackpot: return 1;
  }
  // Reached only by a value outside the enum.
  return 0;
}

int OptionalCount(PrizeSpinnerRewardGroup group) { return SegmentsOf(group) - 1; }

void ValidateReward(const PrizeSpinnerReward& reward) {
  if (!IsValid(reward)) Refuse(kInvalidReward, "reward");
}

void ValidateTable(const std::vector<PrizeSpinnerReward>& table) {
  constexpr int kGroups = static_cast<int>(EnumValues<PrizeSpinnerRewardGroup>().size());
  // Indexed by the group's number, so the enum's values must run from 0 without gaps. The
  // membership check below has to come before the counting.
  std::array<int, kGroups> statics{};
  std::array<int, kGroups> optionals{};
  std::set<std::pair<ResourceType, int>> seen;
  for (const PrizeSpinnerReward& entry : table) {
    if (!IsValid(entry)) Refuse(kInvalidReward, "table");
    if (!IsEnumMember(entry.group)) Refuse("Unknown spinner reward group.", "table");
    // Distinct across the whole table, not just within a group: 75 coins in red rule out 75 coins
    // in brown.
    if (!seen.emplace(entry.type, entry.amount).second) Refuse("Spinner rewards must be distinct.", "table");
    ++(entry.isStatic ? statics : optionals)[static_cast<int>(entry.group)];
  }
  for (const PrizeSpinnerRewardGroup group : EnumValues<PrizeSpinnerRewardGroup>()) {
    const int g = static_cast<int>(group);
    if (statics[g] != 1 || optionals[g] < OptionalCount(group)) {
      Refuse("Each group needs one static reward and enough optional rewards.", "table");
    }
  }
  if (optionals[static_cast<int>(Jackpot)] > 0) Refuse("The jackpot group only contains its static reward.", "table");
}

Wheel CreateWheel(const std::vector<PrizeSpinnerReward>& table, SubtractiveRandom& random, bool includeShardRewards) {
  ValidateTable(table);
  Wheel wheel;
  int filled = 0;
  for (const PrizeSpinnerRewardGroup group : EnumValues<PrizeSpinnerRewardGroup>()) {
    std::vector<const PrizeSpinnerReward*> pool;
    // The static prize takes one of these segments. If it is a shard and shards are left out, its
    // segment goes to the pool instead: the default red group then needs all 3 of its optional
    // prizes rather than 2 of them.
    int need = SegmentsOf(group);
    for (const PrizeSpinnerReward& entry : table) {
      if (entry.group != group) continue;
      if (!includeShardRewards && entry.type == ResourceType::MosaicRandomShard) continue;
      if (entry.isStatic) {
        // Never runs past the array: each group adds exactly SegmentsOf entries, and 3 + 2 + 2 + 1
        // is SegmentCount.
        wheel[filled++] = entry.Copy();
        --need;
      } else {
        pool.push_back(&entry);
      }
    }
    // A valid table can still fail here, since ValidateTable counts shard entries that this wheel
    // may exclude.
    if (std::ssize(pool) < need) Refuse("Not enough available rewards to fill this spinner group.", "table");
    for (; need > 0; --need) {
      const int i = random.Range(0, static_cast<int>(pool.size()));
      wheel[filled++] = pool[i]->Copy();
      // Drawn without replacement, so no prize appears twice. Erasing keeps the table order of the
      // rest; reordering the pool or the table would change which prizes the same random numbers
      // pick.
      pool.erase(pool.begin() + i);
    }
  }
  return wheel;
}

int TotalWeight(std::span<const PrizeSpinnerReward> wheel) {
  if (wheel.size() != SegmentCount) Refuse("A prize spinner must have exactly eight rewards.", "wheel");
  int total = 0;
  for (const PrizeSpinnerReward& entry : wheel) {
    if (!IsValid(entry)) Refuse(kInvalidReward, "wheel");
    // Checked, because a wrapped sum would give a wrong range of tickets.
    if (__builtin_add_overflow(total, entry.weight, &total)) {
      throw std::overflow_error("The spinner's total weight does not fit a 32-bit integer.");
    }
  }
  return total;
}

int SelectWinningIndex(std::span<const PrizeSpinnerReward> wheel, SubtractiveRandom& random) {
  return SelectWinningIndex(wheel, random.Range(0, TotalWeight(wheel)));
}

int SelectWinningIndex(std::span<const PrizeSpinnerReward> wheel, int ticket) {
  if (ticket < 0 || ticket >= TotalWeight(wheel)) {
    throw std::out_of_range(fmt::format("The ticket {} lies outside the wheel's weight (ticket)", ticket));
  }
  // Each segment owns as many tickets as its weight. With weights 15, 10, 10 and so on, ticket 27
  // becomes 12, then 2, and wins index 2.
  for (int i = 0; i < SegmentCount; ++i) {
    if (ticket < wheel[i].weight) return i;
    ticket -= wheel[i].weight;
  }
  throw std::logic_error("No reward matched the winning ticket.");
}

}  // namespace Brackenhold::Meta::Shop::PrizeSpinnerRewardSelection
