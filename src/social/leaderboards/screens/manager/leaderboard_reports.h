// Sends the player's scores to the five boards: at start, when held reports are released, and when the game's
// records change. Bursts of changes wait a moment and cost one report.
#pragma once

#include <functional>

#include "game/records/player_level_info.h"
#include "game/resources/resource_variable.h"
#include "game/statistics/game_record.h"
#include "social/leaderboards/library/leaderboard_service.h"
#include "social/leaderboards/screens/manager/leaderboard_context.h"

namespace Brackenhold::Social::Leaderboards {

class LeaderboardReports {
 public:
  static constexpr double GlobalLeaderboardUpdateDelaySeconds = 0.5;
  static constexpr double DailyChallengeUpdateDelaySeconds = 1;

  using OnDone = std::function<void()>;

  explicit LeaderboardReports(LeaderboardContext& context) : _context(context) {}

  void ReportGlobal(OnDone onSuccess, Library::OnFailed onFailed);
  /// Silent while the weekly board is off.
  void ReportWeekly(OnDone onSuccess, Library::OnFailed onFailed);
  void ReportAdditionalScore(LeaderboardCategory category, OnDone onSuccess = {}, Library::OnFailed onFailed = {});
  void ReportAllScores();

  /// Waits for the additional boards' service, then reports to them.
  void StartAdditionalSync();
  void UpdateGlobalLeaderboard(const Game::PlayerLevelInfo& info);
  void UpdateWeeklyLeaderboard(Game::ResourceVariable* xp);
  void OnGameRecordSubmitted(const Game::GameRecord& record);
  void Stop();

 private:
  Routine SyncAdditionalScoresWhenReady();
  Routine UpdateGlobalLeaderboardAfterPresentation();
  Routine ReportOverallXpAfterPresentation();
  Routine ReportDailyChallengeAfterStatsCommit();

  LeaderboardContext& _context;
  int _pendingGlobalScore = 0;
  int _pendingOverallXp = 0;
  RoutineHandle _deferredGlobalLeaderboardUpdate;
  RoutineHandle _deferredOverallXpUpdate;
  RoutineHandle _deferredDailyChallengeUpdate;
  RoutineHandle _initialAdditionalSync;
};

}  // namespace Brackenhold::Social::Leaderboards
