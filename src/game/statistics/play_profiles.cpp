/*
 * Turns finished games, ability uses and sessions into running summaries. The recording methods
 * raise counters or the entry of a key, which `EntryFor` adds when it is absent, and the getters
 * derive rates from them. Ability uses and session starts are also kept with their time for recent
 * windows, and recording either calls `Normalize` to drop what has become too old.
 */
#include "game/statistics/play_profiles.h"

#include <algorithm>
#include <utility>

#include "engine/core/date_time.h"
#include "game/statistics/stats_time.h"
#include "game/statistics/tally.h"

namespace Brackenhold::Game {
namespace {

using namespace Tally;

// As wide as the longest window that is read, in `UsageCountLast30Days`. A longer one needs this
// raised too, or its older days are already gone.
constexpr int kDaysOfDailyUsage = 30;
constexpr TimeSpan kRecentSessionsSpan = TimeSpan::FromDays(7);

// Today is part of the window: on day 100 with 7 days the result is 100 + 1 - 7 = 94, and 94 to
// 100 are seven days. Fewer than 1 day counts as 1.
std::int64_t FirstOfLastDays(int days, std::int64_t nowUtcTicks) {
  return StatsTime::DayNumber(nowUtcTicks) + 1 - std::max(1, days);
}

}  // namespace

void GameplayProfile::Record(const GameRecord& record) {
  ++totalGamesPlayed;
  // The maximum keeps the latest date even if games are recorded out of order.
  lastPlayedDateUtcTicks = std::max(lastPlayedDateUtcTicks, record.completedAtUtcTicks);
  // A loss stops here, so the averages of guesses and time describe won games only.
  if (!record.IsWin()) {
    ++totalLosses;
    return;
  }
  ++totalWins;
  totalWinningGuesses += record.GuessCount();
  // An unknown time is 0. It is left out of both the sum and the count, so it does not pull the
  // average down.
  if (record.solveTimeSeconds > 0) {
    totalSolveTimeSeconds += record.solveTimeSeconds;
    ++timedSolveCount;
  }
}

float GameplayProfile::WinRate() const { return Percentage(totalWins, totalGamesPlayed); }
float GameplayProfile::AverageGuessCount() const { return Average(totalWinningGuesses, totalWins); }
double GameplayProfile::AverageSolveTimeSeconds() const { return Ratio(totalSolveTimeSeconds, timedSolveCount); }
int GameplayProfile::DaysSinceLastPlay() const { return StatsTime::DaysSince(lastPlayedDateUtcTicks); }

void GameModePreferenceProfile::Record(Modes mode, std::int64_t timestampUtcTicks) {
  // Refers into `modes`, so it must not be used after another entry is added, which may move the
  // vector's contents.
  GameModePlayRecord& entry = EntryFor(modes, &GameModePlayRecord::mode, mode);
  ++entry.totalPlays;
  entry.lastPlayedDateUtcTicks = std::max(entry.lastPlayedDateUtcTicks, timestampUtcTicks);
}

int GameModePreferenceProfile::TotalPlays() const {
  int total = 0;
  for (const GameModePlayRecord& entry : modes) total += entry.totalPlays;
  return total;
}

float GameModePreferenceProfile::GetPlayPercentage(Modes mode) const {
  // A plain search, because `EntryFor` would add a missing mode and this method is const.
  const auto entry = std::ranges::find(modes, mode, &GameModePlayRecord::mode);
  return entry == modes.end() ? 0 : Percentage(entry->totalPlays, TotalPlays());
}

std::optional<Modes> GameModePreferenceProfile::PreferredMode() const {
  // The negated count puts the most plays first. Of (-5, 0), (-7, 1) and (-7, 2) the smallest is
  // (-7, 1), so the lower mode wins the tie.
  const auto best = std::ranges::min_element(
      modes, {}, [](const GameModePlayRecord& entry) { return std::pair(-entry.totalPlays, entry.mode); });
  // After `Normalize` a mode can have an entry with no plays, so a list that is not empty may
  // still have no preferred mode.
  if (best == modes.end() || best->totalPlays < 1) return std::nullopt;
  return best->mode;
}

void GameModePreferenceProfile::Normalize() {
  for (const Modes mode : EnumValues<Modes>()) EntryFor(modes, &GameModePlayRecord::mode, mode);
}

void AbilityUsageRecord::Record(std::int64_t timestampUtcTicks) {
  ++totalUsageCount;
  // Uses on the same UTC day share one entry, so the list grows by days and not by uses.
  ++EntryFor(recentDailyUsage, &DailyCountRecord::utcDayNumber, StatsTime::DayNumber(timestampUtcTicks)).count;
}

int AbilityUsageRecord::CountRecentDays(int days, std::int64_t nowUtcTicks) const {
  int total = 0;
  for (const DailyCountRecord& day : recentDailyUsage) {
    if (day.utcDayNumber >= FirstOfLastDays(days, nowUtcTicks)) total += day.count;
  }
  return total;
}

int AbilityUsageRecord::UsageCountLast7Days() const { return CountRecentDays(7, StatsTime::Now()); }
int AbilityUsageRecord::UsageCountLast30Days() const { return CountRecentDays(30, StatsTime::Now()); }

void AbilityUsageProfile::Record(ResourceType ability, std::int64_t timestampUtcTicks) {
  EntryFor(abilities, &AbilityUsageRecord::ability, EnumName(ability)).Record(timestampUtcTicks);
  Normalize(timestampUtcTicks);
}

int AbilityUsageProfile::TotalUsageCount() const {
  int total = 0;
  for (const AbilityUsageRecord& entry : abilities) total += entry.totalUsageCount;
  return total;
}

float AbilityUsageProfile::GetUsagePercentage(std::string_view ability) const {
  const auto entry = std::ranges::find(abilities, ability, &AbilityUsageRecord::ability);
  return entry == abilities.end() ? 0 : Percentage(entry->totalUsageCount, TotalUsageCount());
}

std::string AbilityUsageProfile::GetExtremeAbility(bool most) const {
  // Also covers an empty list, for which the dereference below would be invalid.
  if (TotalUsageCount() == 0) return {};
  const auto order = [most](const AbilityUsageRecord& entry) {
    // Unused abilities with an entry take part: with Hint at 4 and the other two at 0, the least
    // used is RemoveLetter, whose name sorts before SkipLevel.
    return std::pair(most ? -entry.totalUsageCount : entry.totalUsageCount, std::string_view(entry.ability));
  };
  return std::ranges::min_element(abilities, {}, order)->ability;
}

void AbilityUsageProfile::Normalize(std::int64_t nowUtcTicks) {
  for (const ResourceType ability : kAbilities) EntryFor(abilities, &AbilityUsageRecord::ability, EnumName(ability));
  const std::int64_t firstDay = FirstOfLastDays(kDaysOfDailyUsage, nowUtcTicks);
  for (AbilityUsageRecord& entry : abilities) {
    std::erase_if(entry.recentDailyUsage, [&](const DailyCountRecord& day) { return day.utcDayNumber < firstDay; });
  }
}

void EngagementProfile::RecordSessionStarted(std::int64_t nowUtcTicks) {
  // Below 1 means not set yet; later sessions leave the date alone.
  if (installDateUtcTicks < 1) installDateUtcTicks = nowUtcTicks;
  lastActiveDateUtcTicks = nowUtcTicks;
  const std::int64_t today = StatsTime::DayNumber(nowUtcTicks);
  // Stores today and compares the day before the change, so several sessions in one day count
  // once. The initial -1 makes the first session count.
  if (std::exchange(lastActiveUtcDayNumber, today) != today) ++totalActiveDays;
  recentSessionStartUtcTicks.push_back(nowUtcTicks);
  ++totalSessionCount;
  Normalize(nowUtcTicks);
}

void EngagementProfile::RecordSessionEnded(double durationSeconds, std::int64_t nowUtcTicks) {
  lastActiveDateUtcTicks = nowUtcTicks;
  // The average divides by ended sessions, so one that is still running does not lower it.
  ++completedSessionCount;
  totalSessionDurationSeconds += std::max(0.0, durationSeconds);
}

double EngagementProfile::AverageSessionDurationSeconds() const {
  return Ratio(totalSessionDurationSeconds, completedSessionCount);
}

void EngagementProfile::Normalize(std::int64_t nowUtcTicks) {
  // The lower bound of 1 also removes starts of 0 or less. A start exactly 7 days old is kept.
  const std::int64_t oldest = std::max<std::int64_t>(1, nowUtcTicks - kRecentSessionsSpan.Ticks());
  std::erase_if(recentSessionStartUtcTicks, [&](std::int64_t start) { return start < oldest; });
}

}  // namespace Brackenhold::Game
