// After a win: remembers the board as the player last saw it, reports, fetches it again and answers the win screen
// with both boards and the steps between them. The newest request wins; an older one is never answered.
#pragma once

#include "social/leaderboards/boards/leaderboard_events.h"
#include "social/leaderboards/screens/manager/leaderboard_boards.h"

namespace Brackenhold::Social::Leaderboards {

class LeaderboardRankupCheck {
 public:
  LeaderboardRankupCheck(LeaderboardContext& context, LeaderboardReports& reports, LeaderboardBoards& boards)
      : _context(context), _reports(reports), _boards(boards) {}

  void FetchRankUpRequestedLeaderboard(const LeaderboardFetchModel& request);
  /// Answers still on the way are dropped.
  void ClearRankupCallbacks();

  static bool ShouldFetchRelative(const LeaderboardFetchModel& request);

 private:
  void CaptureRankupPreviousSnapshot(const LeaderboardFetchModel& request);
  void CompleteRankupLeaderboardSuccess(int version, const LeaderboardModel& model);
  void OnRankupRequestedLeaderboardFailed(int version, Library::LeaderboardException error);

  LeaderboardContext& _context;
  LeaderboardReports& _reports;
  LeaderboardBoards& _boards;
  std::function<void(const std::shared_ptr<LeaderboardRankupFetchResult>&)> _onRankupRequestedSuccess;
  OnLeaderboardFailed _onRankupRequestedFailed;
  LeaderboardType _rankupRequestedType = LeaderboardType::Global;
  int _rankupRequestVersion = 0;
};

}  // namespace Brackenhold::Social::Leaderboards
