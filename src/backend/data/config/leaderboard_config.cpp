/*
 * Works out which weekly ranks earn gems, and which rank an amount belongs to. Prizes come from
 * segments when those are switched on and pass every check as a whole; otherwise they come from
 * the reward tiers. Both lookups by rank go through the same validation, so a broken list of
 * segments is never used in part.
 */
#include "backend/data/config/leaderboard_config.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/core/saturating.h"

namespace Brackenhold::Pelm::Config {
namespace {

using Social::Leaderboards::LeaderboardSegment;
using Social::Leaderboards::SegmentName;

LeaderboardSegment CreateSegment(SegmentName name, int minRank, int maxRank,
                                 Social::Leaderboards::WeeklyLeaderboardRewardAmounts rewards) {
  return {.segmentName = name, .minRank = minRank, .maxRank = maxRank, .rewards = rewards};
}

// `rewards` must be tested before the amounts are read through it. A segment of one rank, such as
// 2 to 2, is sound; one negative amount makes it unsound.
bool IsSound(const LeaderboardSegment& segment) {
  const auto& rewards = segment.rewards;
  return segment.maxRank >= segment.minRank && rewards &&
         std::min(
             {rewards->gemAmount, rewards->removeLetterAmount, rewards->revealLetterAmount, rewards->shardAmount}) >= 0;
}

}  // namespace

std::vector<LeaderboardSegment> LeaderboardSettings::GetValidSegments() const {
  if (!useSegments) return {};
  std::vector<LeaderboardSegment> sorted = segments;
  std::ranges::sort(sorted, {}, &LeaderboardSegment::minRank);
  std::set<SegmentName> names;
  int64_t nextRank = 1;
  for (const LeaderboardSegment& segment : sorted) {
    // Sorted ranks must join up exactly. After 4 to 10 the next segment has to start at 11: 10
    // would overlap and 12 would leave a gap, and either one empties the whole result.
    if (!IsSound(segment) || segment.minRank != nextRank || !names.insert(segment.segmentName).second) return {};
    // Widened before adding, so a last segment that ends at the largest int does not overflow.
    nextRank = int64_t{segment.maxRank} + 1;
  }
  return sorted;
}

std::optional<LeaderboardSegment> LeaderboardSettings::GetSegmentForRank(int rank) const {
  for (const LeaderboardSegment& segment : GetValidSegments()) {
    if (segment.ContainsRank(rank)) return segment;
  }
  return std::nullopt;
}

std::vector<LeaderboardSegment> LeaderboardConfig::CreateDefaultSegments() {
  return {
      CreateSegment(SegmentName::GrandMaster, 1, 1, {1000, 3, 3, 30}),
      CreateSegment(SegmentName::Master, 2, 2, {700, 2, 2, 20}),
      CreateSegment(SegmentName::WordMaster, 3, 3, {500, 1, 1, 10}),
      CreateSegment(SegmentName::TopWordsmiths, 4, 10, {300, 0, 0, 7}),
      CreateSegment(SegmentName::WordSeekers, 11, 20, {200, 0, 0, 5}),
      CreateSegment(SegmentName::WordApprentices, 21, 50, {100, 0, 0, 3}),
  };
}

int LeaderboardConfig::GetGemRewardAmountForRank(int rank) const {
  if (rank <= 0) return 0;
  if (!weeklySettings.GetValidSegments().empty()) {
    const std::optional<LeaderboardSegment> segment = weeklySettings.GetSegmentForRank(rank);
    // Valid segments settle the matter alone: with the default ones in use, rank 51 earns 0 and
    // the tiers are not asked.
    return segment && segment->rewards ? segment->rewards->gemAmount : 0;
  }
  if (!weeklySettings.rewardTiers || rank > weeklySettings.maxRankToReward) return 0;
  int64_t gems = 0;
  for (const RewardTier& tier : *weeklySettings.rewardTiers) {
    // Overlapping tiers add up, and a negative amount counts as 0. The sum is 64 bits wide and
    // clamped only at the end.
    if (tier.rankFrom <= rank && rank <= tier.rankTo) gems += std::max(tier.gemAmount, 0);
  }
  return ClampToInt(gems);
}

int LeaderboardConfig::GetRankFromRewardAmount(int gemAmount) const {
  if (gemAmount <= 0 || !weeklySettings.rewardTiers) return 0;
  int found = 0;
  for (int rank = weeklySettings.maxRankToReward; rank >= 1; --rank) {
    if (GetGemRewardAmountForRank(rank) != gemAmount) continue;
    // A second match makes the amount ambiguous. With the default tiers, 700 gives rank 2.
    if (found != 0) return 0;
    found = rank;
  }
  return found;
}

}  // namespace Brackenhold::Pelm::Config
