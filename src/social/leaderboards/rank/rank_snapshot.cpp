/*
 * Indexes a fetched board both ways, id to rank and rank to id, and compares two such snapshots to
 * replay the player's move one place at a time. FromModel settles which rank counts as the
 * player's own, and AddEntry decides what both maps may hold. BuildSwapSteps then asks the older
 * snapshot who stood at each place ahead, and the newer one where that player is now.
 */
#include "social/leaderboards/rank/rank_snapshot.h"

#include <cstdlib>
#include <set>

#include "engine/core/text.h"

namespace Brackenhold::Social::Leaderboards {
namespace {

bool IsBlank(std::string_view id) { return Text::Trim(id).empty(); }

}  // namespace

LeaderboardRankSnapshot::LeaderboardRankSnapshot(std::string playerId, int playerRank,
                                                 const std::vector<LeaderboardRankSnapshotEntry>& entries)
    : _playerId(std::move(playerId)), _playerRank(playerRank) {
  AddEntry(_playerId, _playerRank);
  for (const LeaderboardRankSnapshotEntry& entry : entries) AddEntry(entry.PlayerId, entry.Rank);
}

void LeaderboardRankSnapshot::AddEntry(const std::string& playerId, int rank) {
  // The first entry for an id wins, so the constructor has to add the own pair before the rows.
  if (IsBlank(playerId) || rank < 1 || _ranksByPlayerId.contains(playerId)) return;
  _ranksByPlayerId.emplace(playerId, rank);
  // When two ids share a rank, emplace keeps the first as the holder of that place, while both can
  // still be looked up by id.
  _playerIdsByRank.emplace(rank, playerId);
  _highestRank = std::max(_highestRank, rank);
}

std::optional<LeaderboardRankSnapshot> LeaderboardRankSnapshot::FromModel(const LeaderboardModel* model) {
  if (!model) return std::nullopt;
  std::vector<LeaderboardRankSnapshotEntry> entries;
  entries.reserve(model->players.size());
  for (const LeaderboardProfileModel& row : model->players) entries.push_back({row.playerId, row.rank});
  std::string ownId = model->player ? model->player->playerId : std::string();
  int ownRank = model->player ? model->player->rank : 0;
  for (const LeaderboardRankSnapshotEntry& entry : entries) {
    if (entry.PlayerId == ownId && entry.Rank > 0) {
      ownRank = entry.Rank;
      break;
    }
  }
  return LeaderboardRankSnapshot(std::move(ownId), ownRank, entries);
}

bool LeaderboardRankSnapshot::TryGetRank(std::string_view playerId, int& rank) const {
  rank = 0;
  if (IsBlank(playerId)) return false;
  const auto found = _ranksByPlayerId.find(playerId);
  if (found == _ranksByPlayerId.end()) return false;
  rank = found->second;
  return true;
}

bool LeaderboardRankSnapshot::TryGetPlayerIdAtRank(int rank, std::string& playerId) const {
  const auto found = _playerIdsByRank.find(rank);
  if (found == _playerIdsByRank.end()) return false;
  playerId = found->second;
  return true;
}

namespace LeaderboardRankChangeLogic {

std::vector<LeaderboardRankSwapStep> BuildSwapSteps(const LeaderboardRankSnapshot* previous,
                                                    const LeaderboardRankSnapshot* current) {
  if (!previous || !current || IsBlank(previous->PlayerId()) || previous->PlayerId() != current->PlayerId()) return {};
  const int from = previous->PlayerRank();
  const int to = current->PlayerRank();
  if (from < 1 || to < 1 || from == to) return {};

  const std::string& player = current->PlayerId();
  const int direction = to < from ? -1 : 1;
  std::set<std::string, std::less<>> passed{player};
  // Has a side effect: an accepted id is used up, so nobody is crossed in two steps of one move.
  auto takes = [&](const std::string& id) { return id != player && passed.insert(id).second; };

  // Only the places nearest the new rank are walked.
  const std::int64_t distance = std::abs(std::int64_t{to} - from);
  // A move from 5000 to 1 has distance 4999 and direction -1, so the walk starts at 1 + 1000 =
  // 1001 and takes 1000 steps.
  int position = distance > kMaxSwapSteps ? to - direction * kMaxSwapSteps : from;
  std::vector<LeaderboardRankSwapStep> steps;
  steps.reserve(static_cast<std::size_t>(std::min<std::int64_t>(distance, kMaxSwapSteps)));
  while (position != to) {
    const int next = position + direction;
    std::string crossed;
    int crossedRank = position;
    // Going from 5 to 4, the older holder of 4 is crossed; if there is none to take, the newer
    // holder of 5 is used.
    if (previous->TryGetPlayerIdAtRank(next, crossed) && takes(crossed)) {
      // A failed TryGetRank has set crossedRank to 0, so the place the player left is put back.
      if (!current->TryGetRank(crossed, crossedRank)) crossedRank = position;
    } else if (std::string holder; current->TryGetPlayerIdAtRank(position, holder) && takes(holder)) {
      crossed = std::move(holder);
    } else {
      // The first lookup may have filled in an id that was already passed.
      crossed.clear();
    }
    steps.push_back({player, position, next, std::move(crossed), next, crossedRank});
    position = next;
  }
  return steps;
}

}  // namespace LeaderboardRankChangeLogic
}  // namespace Brackenhold::Social::Leaderboards
