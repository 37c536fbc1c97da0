/*
 * Holds up to two snapshots per board: the latest, and a pending one from before an update the
 * player has not seen. A capture copies the latest into the pending place, an update replaces the
 * latest alone, and a commit clears the pending one once the board has been shown. If the ranks go
 * from 9 to 7 to 5 unseen, the comparison therefore still starts at 9.
 */
#include "social/leaderboards/screens/manager/leaderboard_snapshot_history.h"

namespace Brackenhold::Social::Leaderboards {
namespace {

void Put(std::map<LeaderboardType, LeaderboardRankSnapshot>& map, LeaderboardType type,
         std::optional<LeaderboardRankSnapshot> snapshot) {
  // Emplace would leave an existing entry unchanged, so the old one goes first. An empty snapshot
  // leaves the board without an entry.
  map.erase(type);
  if (snapshot) map.emplace(type, std::move(*snapshot));
}

}  // namespace

void LeaderboardSnapshotHistoryVariable::ResetRuntimeState() {
  _latestSnapshots.clear();
  _pendingPreviousSnapshots.clear();
}

void LeaderboardSnapshotHistoryVariable::CaptureBeforeUpdate(LeaderboardType type,
                                                             const LeaderboardModel* cachedModel) {
  if (_pendingPreviousSnapshots.contains(type)) return;
  // The latest snapshot is preferred to the caller's model, which is used only if it is of the
  // same board type.
  if (const auto latest = _latestSnapshots.find(type); latest != _latestSnapshots.end()) {
    _pendingPreviousSnapshots.emplace(type, latest->second);
    return;
  }
  if (cachedModel && cachedModel->leaderboardType == type) {
    CaptureBeforeUpdate(type, LeaderboardRankSnapshot::FromModel(cachedModel));
  }
}

void LeaderboardSnapshotHistoryVariable::CaptureBeforeUpdate(LeaderboardType type,
                                                             const std::optional<LeaderboardRankSnapshot>& snapshot) {
  // An empty snapshot is ignored and leaves the place free for a later capture.
  if (snapshot && !_pendingPreviousSnapshots.contains(type)) _pendingPreviousSnapshots.emplace(type, *snapshot);
}

std::optional<LeaderboardRankSnapshot> LeaderboardSnapshotHistoryVariable::GetPreviousSnapshot(
    LeaderboardType type) const {
  if (const auto pending = _pendingPreviousSnapshots.find(type); pending != _pendingPreviousSnapshots.end()) {
    return pending->second;
  }
  // Nothing is pending, so the latest snapshot is itself the state before the next update.
  if (const auto latest = _latestSnapshots.find(type); latest != _latestSnapshots.end()) return latest->second;
  return std::nullopt;
}

// The pending snapshot stays, since an update does not mean that the player has seen it.
void LeaderboardSnapshotHistoryVariable::UpdateCurrentSnapshot(LeaderboardType type, const LeaderboardModel& model) {
  Put(_latestSnapshots, type, LeaderboardRankSnapshot::FromModel(&model));
}

void LeaderboardSnapshotHistoryVariable::CommitDisplayedSnapshot(LeaderboardType type, const LeaderboardModel& model) {
  UpdateCurrentSnapshot(type, model);
  _pendingPreviousSnapshots.erase(type);
}

void LeaderboardSnapshotHistoryVariable::ConsumeRankupTransition(LeaderboardType type, const LeaderboardModel& model) {
  CommitDisplayedSnapshot(type, model);
  // Other boards have no second view and are finished here.
  if (type != LeaderboardType::Global && type != LeaderboardType::Relative) return;
  // One model is stored under both types, so the other view does not show the same climb again.
  for (const LeaderboardType marathon : {LeaderboardType::Global, LeaderboardType::Relative}) {
    CommitDisplayedSnapshot(marathon, model);
  }
}

}  // namespace Brackenhold::Social::Leaderboards
