// The rules of the prize table, and how a wheel is built from it and its winner drawn.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/subtractive_random.h"
#include "meta/shop/wheel/prize_spinner_reward.h"

/// A broken table or wheel throws `std::invalid_argument` whose message ends in the argument's name in brackets; a
/// ticket outside the wheel `std::out_of_range`; a sum too large `std::overflow_error`.
namespace Brackenhold::Meta::Shop::PrizeSpinnerRewardSelection {

inline constexpr int SegmentCount = 8;
using Wheel = std::array<PrizeSpinnerReward, SegmentCount>;

/// Red, brown, green and the jackpot, each with its static prize first.
std::vector<PrizeSpinnerReward> CreateDefaultTable();

/// Segments that a group fills on the wheel: 3, 2, 2 and 1.
int SegmentsOf(PrizeSpinnerRewardGroup group);
/// Optional entries that a group must hold: 2, 1, 1 and 0.
int OptionalCount(PrizeSpinnerRewardGroup group);

void ValidateReward(const PrizeSpinnerReward& reward);
void ValidateTable(const std::vector<PrizeSpinnerReward>& table);

/// Copies, group by group, each static prize first and then the optional ones in the order drawn. Without
/// `includeShardRewards` no random-shard entry takes part.
Wheel CreateWheel(const std::vector<PrizeSpinnerReward>& table, SubtractiveRandom& random, bool includeShardRewards);

/// Any other count of segments than eight is refused.
int TotalWeight(std::span<const PrizeSpinnerReward> wheel);
int SelectWinningIndex(std::span<const PrizeSpinnerReward> wheel, SubtractiveRandom& random);
/// The segment in whose share of the total weight the ticket falls.
int SelectWinningIndex(std::span<const PrizeSpinnerReward> wheel, int ticket);

}  // namespace Brackenhold::Meta::Shop::PrizeSpinnerRewardSelection
