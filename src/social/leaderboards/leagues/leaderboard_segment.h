// A league of the weekly board: a range of ranks and what it earns.
#pragma once

#include <optional>

#include "engine/core/enum_names.h"
#include "engine/core/json.h"

namespace Brackenhold::Social::Leaderboards {

enum class SegmentName { WordApprentices, WordSeekers, TopWordsmiths, WordMaster, Master, GrandMaster };
LURBIN_ENUM_NAMES(SegmentName, WordApprentices, WordSeekers, TopWordsmiths, WordMaster, Master, GrandMaster);

struct WeeklyLeaderboardRewardAmounts {
  /// Coins.
  int gemAmount = 0;
  int removeLetterAmount = 0;
  int revealLetterAmount = 0;
  int shardAmount = 0;

  // Zero and negative amounts both count as nothing, so a single positive amount makes the reward
  // worth showing.
  bool IsEmpty() const {
    return gemAmount <= 0 && removeLetterAmount <= 0 && revealLetterAmount <= 0 && shardAmount <= 0;
  }

  LURBIN_JSON(gemAmount, removeLetterAmount, revealLetterAmount, shardAmount)
};

struct LeaderboardSegment {
  SegmentName segmentName = SegmentName::WordApprentices;
  int minRank = 0;
  int maxRank = 0;
  // Starts as a present value with four zero amounts, so having rewards does not mean that they
  // earn something; IsEmpty tells that.
  std::optional<WeeklyLeaderboardRewardAmounts> rewards = WeeklyLeaderboardRewardAmounts();

  // Both ends are inclusive: a league from 4 to 10 holds 4 and 10 but not 11. Rank 0 means no rank
  // and is turned down even by the default range of 0 to 0.
  bool ContainsRank(int rank) const { return rank >= 1 && minRank <= rank && rank <= maxRank; }

  LURBIN_JSON(segmentName, minRank, maxRank, rewards)
};

}  // namespace Brackenhold::Social::Leaderboards
