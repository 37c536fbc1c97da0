// Answers the screens' board requests: reports the board's score first, then fetches it, and hands over a ready
// `LeaderboardModel` or one of four failure terms.
#pragma once

#include <string>
#include <vector>

#include "backend/data/config/leaderboard_config.h"
#include "social/leaderboards/boards/leaderboard_events.h"
#include "social/leaderboards/library/leaderboard_service.h"
#include "social/leaderboards/screens/manager/leaderboard_reports.h"

namespace Brackenhold::Social::Leaderboards {

class LeaderboardBoards {
 public:
  LeaderboardBoards(LeaderboardContext& context, LeaderboardReports& reports) : _context(context), _reports(reports) {}

  void FetchRequestedLeaderboard(LeaderboardType type, OnLeaderboardFetched onSuccess, OnLeaderboardFailed onFailed);

  /// With the player's own name and picture on the own row, and on the weekly board its prizes and leagues.
  LeaderboardModel CreateLeaderboardModel(const std::vector<Library::PlayerModel>& rows,
                                          const Library::PlayerModel& currentPlayer, LeaderboardType type,
                                          bool withPrizes) const;
  static std::string ConvertLeaderboardException(Library::LeaderboardException error, LeaderboardType type);
  static void PopulateWeeklySegments(LeaderboardModel& model);
  static bool IsMarathonAvailable();

  /// The weekly board as the configuration shows it, as a model of its kind.
  void FetchWeekly(bool relative, std::function<void(const LeaderboardModel&)> onSuccess, Library::OnFailed onFailed);
  /// The marathon board around the player or from the top.
  void FetchMarathon(LeaderboardType type, bool relative, std::function<void(const LeaderboardModel&)> onSuccess,
                     Library::OnFailed onFailed);
  /// The player's relative marathon board once it was first fetched.
  void Publish(const LeaderboardModel& model);

 private:
  void FetchFriendsLeaderboard(LeaderboardType type, OnLeaderboardFetched onSuccess, OnLeaderboardFailed onFailed);
  void FetchAdditional(LeaderboardType type, OnLeaderboardFetched onSuccess, OnLeaderboardFailed onFailed);
  void Capture(LeaderboardType type);
  /// Answers the screen and records the board as the one last fetched.
  void Deliver(const LeaderboardModel& model, const OnLeaderboardFetched& onSuccess);

  LeaderboardContext& _context;
  LeaderboardReports& _reports;
};

}  // namespace Brackenhold::Social::Leaderboards
