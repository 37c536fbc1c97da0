// The rows and pages of the board services, and why a board call failed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/leaderboard/leaderboard_models.h"
#include "engine/core/json.h"

namespace Brackenhold::Social::Leaderboards::Library {

using Pelm::Leaderboard::ScientificScore;

/// Handed to failure callbacks; never thrown.
enum class LeaderboardException { Unknown = 0, ZeroScore = 1, NotInitialized = 2, NoPlayers = 3 };

/// One board row, and the form in which the services keep the player's own row.
struct PlayerModel {
  std::string playerId;
  /// 1-based; 0 without a rank.
  int rank = 0;
  std::string name;
  std::optional<ScientificScore> scientificScore;
  std::string avatarUrl;

  bool HasScore() const { return Pelm::Leaderboard::HasScore(scientificScore); }

  LURBIN_JSON(playerId, rank, name, scientificScore, avatarUrl)
};

/// One page of a board as the services hand it on.
struct LeaderboardModel {
  std::optional<std::vector<PlayerModel>> players;
  /// Unix seconds of the weekly board's next reset.
  std::optional<std::int64_t> nextReset;

  LURBIN_JSON(players, nextReset)
};

}  // namespace Brackenhold::Social::Leaderboards::Library
