// The records of the backend's boards: a score, a row and a page. The friends board answers with the same page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/leaderboard/scientific_score.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Leaderboard {

/// Whether a row's score is there and not zero.
inline bool HasScore(const std::optional<ScientificScore>& score) { return score && score->mantissa != 0; }

/// One row of a board, and the answer to a report.
struct UserScore {
  std::string name;
  std::string uuid;
  std::string avatar_asset;
  std::optional<ScientificScore> score_scientific;
  std::int64_t rank = 0;

  LURBIN_JSON(name, uuid, avatar_asset, score_scientific, rank)
};

/// One page of a board.
struct LeaderboardResponse {
  /// None when the answer held no list. A null row reads as an empty one, without a uuid.
  std::optional<std::vector<UserScore>> user_scores;
  std::int64_t iteration = 0;
  /// Unix seconds of the next reset; none on a board that never resets.
  std::optional<std::int64_t> next_reset;

  LURBIN_JSON(user_scores, iteration, next_reset)
};

}  // namespace Brackenhold::Pelm::Leaderboard
