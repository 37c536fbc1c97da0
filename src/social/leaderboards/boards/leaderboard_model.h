// The board that every leaderboard screen draws: its rows, the player's own row and, on the weekly board, its leagues.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "social/leaderboards/boards/leaderboard_type.h"
#include "social/leaderboards/leagues/leaderboard_segment.h"
#include "social/leaderboards/rows/player_model.h"

namespace Brackenhold::Social::Leaderboards {

using Pelm::Leaderboard::ScientificScore;

/// One row of a `LeaderboardModel`.
class LeaderboardProfileModel {
 public:
  LeaderboardProfileModel() = default;
  LeaderboardProfileModel(const Library::PlayerModel& row, Sprite avatar, int prizeAmount)
      : playerId(row.playerId),
        rank(row.rank),
        name(row.name),
        scientificScore(row.scientificScore),
        avatarSprite(std::move(avatar)),
        avatarUrl(row.avatarUrl),
        prize(prizeAmount) {}

  bool HasScore() const { return Pelm::Leaderboard::HasScore(scientificScore); }
  /// The score as a number; 0 without one.
  double ScoreValue() const { return scientificScore ? scientificScore->ToDouble() : 0; }

  std::string playerId;
  /// 0 when the player has no rank.
  int rank = 0;
  std::string name;
  std::optional<ScientificScore> scientificScore;
  Sprite avatarSprite;
  /// The avatar's key, or a picture's address, as the backend keeps it.
  std::string avatarUrl;
  /// What this rank wins on the weekly board; 0 elsewhere.
  int prize = 0;
};

/// The rows of one league.
struct LeaderboardSegmentGroup {
  LeaderboardSegment definition;
  std::vector<LeaderboardProfileModel> players;
};

class LeaderboardModel {
 public:
  std::vector<LeaderboardProfileModel> players;
  /// The player's own row, also when the player is not among `players`.
  std::optional<LeaderboardProfileModel> player;
  LeaderboardType leaderboardType = LeaderboardType::Weekly;
  /// Weekly boards only.
  std::vector<LeaderboardSegmentGroup> segments;
  /// The league that holds the player's rank.
  std::optional<SegmentName> playerSegment;
};

}  // namespace Brackenhold::Social::Leaderboards
