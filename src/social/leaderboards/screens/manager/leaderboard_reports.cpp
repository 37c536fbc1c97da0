/*
 * Sends scores to the boards, either at once or through routines that wait first. For a burst of
 * changes the first starts a routine and leaves its handle set, later ones find the handle and
 * merely raise the pending value, and the routine sends the highest once. Weekly XP is different:
 * each gain is added to the week's record and reported immediately. Where the history is present,
 * old ranks are captured before the cache is invalidated and the new score sent.
 */
#include "social/leaderboards/screens/manager/leaderboard_reports.h"

#include <algorithm>

#include "engine/core/waits.h"
#include "social/leaderboards/library/additional_leaderboard_service.h"
#include "social/leaderboards/library/leaderboard_service_provider.h"
#include "social/leaderboards/library/weekly_leaderboard_service_provider.h"
#include "social/leaderboards/screens/manager/guarded.h"

namespace Brackenhold::Social::Leaderboards {
namespace {

namespace AllTime = Library::LeaderboardServiceProvider;
namespace Weekly = Library::WeeklyLeaderboardServiceProvider;
namespace Additional = Library::AdditionalLeaderboardService;

constexpr LeaderboardCategory kAdditional[] = {LeaderboardCategory::OverallXp, LeaderboardCategory::DailyChallenge,
                                               LeaderboardCategory::JourneyLevel};

}  // namespace

void LeaderboardReports::ReportGlobal(OnDone onSuccess, Library::OnFailed onFailed) {
  AllTime::UpdateScore(std::string(LeaderboardBoardIds::Global), _context.scores.MaxStreak(), std::move(onSuccess),
                       std::move(onFailed), false);
}

void LeaderboardReports::ReportWeekly(OnDone onSuccess, Library::OnFailed onFailed) {
  Weekly::UpdateScore(std::string(LeaderboardBoardIds::Weekly), _context.scores.WeeklyXp(), std::move(onSuccess),
                      std::move(onFailed));
}

void LeaderboardReports::ReportAdditionalScore(LeaderboardCategory category, OnDone onSuccess,
                                               Library::OnFailed onFailed) {
  Additional::UpdateScore(_context.ids.AdditionalLeaderboardId(category), _context.AdditionalScore(category),
                          std::move(onSuccess), std::move(onFailed));
}

// Reports without callbacks, so nobody is told of the outcome.
void LeaderboardReports::ReportAllScores() {
  ReportGlobal({}, {});
  if (Weekly::WeeklySettings().isEnabled) {
    // Moves a finished week's record on to the coming reset before the weekly score is read.
    _context.scores.SetMergeXpWeeklyData();
    ReportWeekly({}, {});
  }
  // A service that is not ready is skipped here, not waited for; the waiting is done by the
  // routine of StartAdditionalSync.
  if (!Additional::Ready()) return;
  for (const LeaderboardCategory category : kAdditional) ReportAdditionalScore(category);
}

void LeaderboardReports::StartAdditionalSync() {
  _initialAdditionalSync = _context.host.StartRoutine(SyncAdditionalScoresWhenReady());
}

Routine LeaderboardReports::SyncAdditionalScoresWhenReady() {
  while (!Additional::Ready()) co_await DelayRealtime(1);
  for (const LeaderboardCategory category : kAdditional) ReportAdditionalScore(category);
  // The routine has done its work, so Stop must not find its handle.
  _initialAdditionalSync = {};
}

// The journey level goes out on every call, even when the streak is no improvement and the rest is
// skipped.
void LeaderboardReports::UpdateGlobalLeaderboard(const Game::PlayerLevelInfo& info) {
  ReportAdditionalScore(LeaderboardCategory::JourneyLevel);
  if (!AllTime::WouldImproveScore(info.BestMarathonStreak)) return;
  // Streaks of 12 and then 15 within the half second leave 15 pending and cost one report.
  _pendingGlobalScore = std::max(_pendingGlobalScore, info.BestMarathonStreak);
  if (!_deferredGlobalLeaderboardUpdate.Get()) {
    _deferredGlobalLeaderboardUpdate = _context.host.StartRoutine(UpdateGlobalLeaderboardAfterPresentation());
  }
}

Routine LeaderboardReports::UpdateGlobalLeaderboardAfterPresentation() {
  co_await DelayRealtime(GlobalLeaderboardUpdateDelaySeconds);
  // Emptied before the score is taken, so that a change arriving from here on starts a routine of
  // its own.
  _deferredGlobalLeaderboardUpdate = {};
  const int score = std::exchange(_pendingGlobalScore, 0);
  // Asked again after the wait, because another report may have sent this score or a better one
  // meanwhile.
  if (!AllTime::WouldImproveScore(score)) co_return;
  if (_context.history) {
    const LeaderboardModel& published = _context.leaderboardVariable.Value();
    // The published board has one type, so it can serve at most one of these two captures; the
    // other depends on a latest snapshot in the history.
    _context.history->CaptureBeforeUpdate(LeaderboardType::Global, &published);
    _context.history->CaptureBeforeUpdate(LeaderboardType::Relative, &published);
  }
  AllTime::InvalidateCache();
  AllTime::UpdateScore(std::string(LeaderboardBoardIds::Global), score, {}, {}, false);
}

void LeaderboardReports::UpdateWeeklyLeaderboard(Game::ResourceVariable* xp) {
  if (!xp) return;
  const Game::ResourceVariableModel balance = xp->Value();
  // The overall XP is scheduled before the check for a gain, so it is reported even when the
  // balance did not rise.
  _pendingOverallXp = std::max(_pendingOverallXp, balance.currentValue);
  if (!_deferredOverallXpUpdate.Get()) {
    _deferredOverallXpUpdate = _context.host.StartRoutine(ReportOverallXpAfterPresentation());
  }
  if (balance.currentValue <= balance.oldValue) return;
  // With no board offered, only a latest snapshot already in the history can become the pending
  // one.
  if (_context.history) _context.history->CaptureBeforeUpdate(LeaderboardType::Weekly, nullptr);
  Weekly::InvalidateCache();
  // The gain has to be recorded before ReportWeekly, which reads the week's total: a balance going
  // from 100 to 130 adds 30 to it.
  _context.scores.UpdateWeeklyXp(balance);
  ReportWeekly({}, {});
}

Routine LeaderboardReports::ReportOverallXpAfterPresentation() {
  co_await DelayRealtime(GlobalLeaderboardUpdateDelaySeconds);
  _deferredOverallXpUpdate = {};
  const int xp = std::exchange(_pendingOverallXp, 0);
  Additional::UpdateScore(_context.ids.overallXpLeaderboardId, xp, {}, {});
}

void LeaderboardReports::OnGameRecordSubmitted(const Game::GameRecord& record) {
  // A daily challenge submitted while a report waits needs no second one, as the count is read
  // after the wait.
  if (record.mode != Game::Modes::DailyChallenge || _deferredDailyChallengeUpdate.Get()) return;
  _deferredDailyChallengeUpdate = _context.host.StartRoutine(ReportDailyChallengeAfterStatsCommit());
}

Routine LeaderboardReports::ReportDailyChallengeAfterStatsCommit() {
  co_await DelayRealtime(DailyChallengeUpdateDelaySeconds);
  _deferredDailyChallengeUpdate = {};
  // The count is taken here and not at submission, so games stored during the delay are included.
  ReportAdditionalScore(LeaderboardCategory::DailyChallenge);
}

// The pending scores keep their values. A later change takes the higher of its own value and the
// one left over, and sends that.
void LeaderboardReports::Stop() {
  for (RoutineHandle* routine : {&_deferredGlobalLeaderboardUpdate, &_deferredOverallXpUpdate,
                                 &_deferredDailyChallengeUpdate, &_initialAdditionalSync}) {
    Component::StopRoutine(*routine);
    *routine = {};
  }
}

}  // namespace Brackenhold::Social::Leaderboards
