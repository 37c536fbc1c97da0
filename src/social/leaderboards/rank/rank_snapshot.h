// The ranks of one fetched board, and the steps by which the player's row moved between two of them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "social/leaderboards/boards/leaderboard_model.h"

namespace Brackenhold::Social::Leaderboards {

struct LeaderboardRankSnapshotEntry {
  std::string PlayerId;
  /// Below 1: the row has no rank.
  int Rank = 0;
};

/// Ids compare byte for byte.
class LeaderboardRankSnapshot {
 public:
  /// The own pair first, so the player always holds its own rank; a later row of an id already held is ignored.
  LeaderboardRankSnapshot(std::string playerId, int playerRank,
                          const std::vector<LeaderboardRankSnapshotEntry>& entries);

  /// None without a model. A rank that the page lists for the player wins over that of the own row.
  static std::optional<LeaderboardRankSnapshot> FromModel(const LeaderboardModel* model);

  const std::string& PlayerId() const { return _playerId; }
  int PlayerRank() const { return _playerRank; }
  /// The largest rank it holds, the lowest row it knows; 0 when it holds none.
  int HighestRank() const { return _highestRank; }
  const std::map<std::string, int, std::less<>>& RanksByPlayerId() const { return _ranksByPlayerId; }

  bool TryGetRank(std::string_view playerId, int& rank) const;
  bool TryGetPlayerIdAtRank(int rank, std::string& playerId) const;

 private:
  void AddEntry(const std::string& playerId, int rank);

  std::map<std::string, int, std::less<>> _ranksByPlayerId;
  std::map<int, std::string> _playerIdsByRank;
  int _highestRank = 0;
  std::string _playerId;
  int _playerRank = 0;
};

struct LeaderboardRankSwapStep {
  std::string PlayerId;
  int PlayerPreviousRank = 0;
  int PlayerNextRank = 0;
  /// Empty when no row is known at the place passed.
  std::string CrossedPlayerId;
  int CrossedPlayerPreviousRank = 0;
  int CrossedPlayerCurrentRank = 0;

  bool operator==(const LeaderboardRankSwapStep&) const = default;
};

namespace LeaderboardRankChangeLogic {

/// A server may send any rank, so a move is cut to the steps nearest the new rank.
inline constexpr int kMaxSwapSteps = 1000;

/// One step per place moved, up or down, in walking order; empty when the player did not move between two ranks.
std::vector<LeaderboardRankSwapStep> BuildSwapSteps(const LeaderboardRankSnapshot* previous,
                                                    const LeaderboardRankSnapshot* current);

}  // namespace LeaderboardRankChangeLogic
}  // namespace Brackenhold::Social::Leaderboards
