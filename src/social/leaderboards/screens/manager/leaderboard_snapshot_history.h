// Per board, the ranks as the player last saw them and those that stood before the update under way, so that a climb
// nobody saw is shown whole the next time. Kept for the run only.
#pragma once

#include <map>
#include <optional>

#include "engine/core/per_run.h"
#include "social/leaderboards/boards/leaderboard_model.h"
#include "social/leaderboards/rank/rank_snapshot.h"

namespace Brackenhold::Social::Leaderboards {

class LeaderboardSnapshotHistoryVariable {
 public:
  void ResetRuntimeState();
  /// Remembers the board before an update once: the oldest unseen state wins.
  void CaptureBeforeUpdate(LeaderboardType type, const LeaderboardModel* cachedModel);
  void CaptureBeforeUpdate(LeaderboardType type, const std::optional<LeaderboardRankSnapshot>& snapshot);
  std::optional<LeaderboardRankSnapshot> GetPreviousSnapshot(LeaderboardType type) const;
  void UpdateCurrentSnapshot(LeaderboardType type, const LeaderboardModel& model);
  /// A board the player has seen: it becomes the one to compare against.
  void CommitDisplayedSnapshot(LeaderboardType type, const LeaderboardModel& model);
  /// The two views of the marathon board move together.
  void ConsumeRankupTransition(LeaderboardType type, const LeaderboardModel& model);

 private:
  std::map<LeaderboardType, LeaderboardRankSnapshot> _latestSnapshots;
  std::map<LeaderboardType, LeaderboardRankSnapshot> _pendingPreviousSnapshots;
};

inline PerRun<LeaderboardSnapshotHistoryVariable> leaderboardSnapshotHistory;

}  // namespace Brackenhold::Social::Leaderboards
