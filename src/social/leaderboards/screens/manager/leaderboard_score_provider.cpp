/*
 * Reads the boards' scores from saved variables at the time of each call, and keeps the week's XP
 * as an amount with the reset that ends it. A record whose week is over counts as 0 when read, and
 * the next write replaces it with one that carries the coming reset. The same cached weekly page
 * supplies the server's reset for this decision and the end of the countdown.
 */
#include "social/leaderboards/screens/manager/leaderboard_score_provider.h"

#include <algorithm>

#include "backend/data/config/leaderboard_config.h"
#include "social/leaderboards/library/weekly_leaderboard_prefs.h"

namespace Brackenhold::Social::Leaderboards {
namespace {

namespace WeeklyPrefs = Library::WeeklyLeaderboardPrefs;

bool IsRelative() { return Pelm::Config::LeaderboardConfigPrefs::CurrentInstance().weeklySettings.IsRelative(); }

}  // namespace

LeaderboardScoreProvider::LeaderboardScoreProvider(Wiring wiring) : _wiring(wiring) {
  _wiring.xpWeeklyVariable.SetAsideIfUnreadable();
  SetMergeXpWeeklyData();
}

int LeaderboardScoreProvider::MaxStreak() { return _wiring.playerLevelInfo.Value().BestMarathonStreak; }

// A finished week answers 0 without touching the record; SetMergeXpWeeklyData is what rewrites it.
int LeaderboardScoreProvider::WeeklyXp() {
  const std::optional<Friends::XpWeeklyData> record = WeeklyRecord();
  return !record || BelongsToFinishedWeek(*record) ? 0 : record->xpAmount;
}

int LeaderboardScoreProvider::OverallXp() { return _wiring.progressionVariable.Value().totalXP; }

int LeaderboardScoreProvider::DailyChallengesPlayed() {
  const auto& records = _wiring.statsVariable.Value().GameRecords;
  return static_cast<int>(std::ranges::count(records, Game::Modes::DailyChallenge, &Game::GameRecord::mode));
}

int LeaderboardScoreProvider::JourneyLevel() { return _wiring.playerLevelInfo.Value().CurrentJourneyLevel; }

// A drop is not filtered out here and would lower the week's total; UpdateWeeklyLeaderboard turns
// away balances that did not rise before calling.
void LeaderboardScoreProvider::UpdateWeeklyXp(const Game::ResourceVariableModel& xp) {
  RecordWeeklyXpData(xp.currentValue - xp.oldValue);
}

void LeaderboardScoreProvider::RecordWeeklyXpData(int xp) {
  const std::optional<Friends::XpWeeklyData> record = WeeklyRecord();
  // In a running week 40 earlier and 30 new are stored as 70. With no record, or one from a
  // finished week, the sum starts at 0 and 30 is stored.
  const int earlier = record && !BelongsToFinishedWeek(*record) ? record->xpAmount : 0;
  _wiring.xpWeeklyVariable.SetValue({.nextReset = WeeklyPrefs::GetComingResetTime(), .xpAmount = earlier + xp});
}

void LeaderboardScoreProvider::SetMergeXpWeeklyData() {
  const std::optional<Friends::XpWeeklyData> record = WeeklyRecord();
  // Without a record nothing is created, and a running week keeps its amount.
  if (record && BelongsToFinishedWeek(*record)) {
    _wiring.xpWeeklyVariable.SetValue({.nextReset = WeeklyPrefs::GetComingResetTime(), .xpAmount = 0});
  }
}

bool LeaderboardScoreProvider::BelongsToFinishedWeek(const Friends::XpWeeklyData& record) {
  // The decision takes the record's own reset, the server's cached one if there is any, and the
  // present time.
  return Library::WeeklyResetDecision::ShouldReset(record.nextReset, GetCachedServerNextReset(),
                                                   WeeklyPrefs::NowUnix());
}

std::optional<std::int64_t> LeaderboardScoreProvider::GetCachedServerNextReset() {
  return WeeklyPrefs::CachedServerNextReset(IsRelative());
}

std::optional<Friends::XpWeeklyData> LeaderboardScoreProvider::WeeklyRecord() {
  // Set aside before loading, so that the load finds a readable record or none. The result is a
  // copy and stays as it was when the variable is written later.
  _wiring.xpWeeklyVariable.SetAsideIfUnreadable();
  const Friends::XpWeeklyData* record = _wiring.xpWeeklyVariable.Load();
  return record ? std::optional(*record) : std::nullopt;
}

std::optional<std::int64_t> LeaderboardTimeUtils::GetWeeklyTime() {
  const std::optional<std::int64_t> reset = WeeklyPrefs::CachedNextReset(IsRelative());
  // A reset below 1 counts as not told.
  if (!reset || *reset < 1) return std::nullopt;
  // The reset is the server's, and the countdown counts on the phone's clock, which may run ahead of it or behind.
  const TimeSpan phoneAhead = DateTime::UtcNow() - WeeklyPrefs::NowUtc();
  // With the phone two minutes ahead, a reset at 10:00 becomes 10:02, and a countdown on the
  // phone's clock ends at the right moment.
  return DateTime::FromUnixSeconds(*reset).Ticks() + phoneAhead.Ticks();
}

}  // namespace Brackenhold::Social::Leaderboards
