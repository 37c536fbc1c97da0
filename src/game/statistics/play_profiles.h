// Summaries of how the player plays. Times are UTC ticks, and a ratio is 0 while there is nothing to divide by.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "game/records/resource_type.h"
#include "game/statistics/game_record.h"

namespace Brackenhold::Game {

struct GameplayProfile {
  int totalGamesPlayed = 0;
  int totalWins = 0;
  int totalLosses = 0;
  int totalWinningGuesses = 0;
  /// Of the won games that were timed.
  double totalSolveTimeSeconds = 0;
  int timedSolveCount = 0;
  int currentStreak = 0;
  int bestStreak = 0;
  std::int64_t lastPlayedDateUtcTicks = 0;

  void Record(const GameRecord& record);
  /// In percent.
  float WinRate() const;
  float AverageGuessCount() const;
  double AverageSolveTimeSeconds() const;
  int DaysSinceLastPlay() const;

  LURBIN_JSON(totalGamesPlayed, totalWins, totalLosses, totalWinningGuesses, totalSolveTimeSeconds, timedSolveCount,
              currentStreak, bestStreak, lastPlayedDateUtcTicks)
};

struct GameModePlayRecord {
  Modes mode = Modes::Journey;
  int totalPlays = 0;
  std::int64_t lastPlayedDateUtcTicks = 0;

  LURBIN_JSON(mode, totalPlays, lastPlayedDateUtcTicks)
};

struct GameModePreferenceProfile {
  std::vector<GameModePlayRecord> modes;

  void Record(Modes mode, std::int64_t timestampUtcTicks);
  int TotalPlays() const;
  float GetPlayPercentage(Modes mode) const;
  /// The most played; a tie goes to the lower value.
  std::optional<Modes> PreferredMode() const;
  /// Gives every mode an entry.
  void Normalize();

  LURBIN_JSON(modes)
};

struct DailyCountRecord {
  std::int64_t utcDayNumber = 0;
  int count = 0;

  LURBIN_JSON(utcDayNumber, count)
};

struct AbilityUsageRecord {
  /// The name of a `ResourceType`.
  std::string ability;
  int totalUsageCount = 0;
  std::vector<DailyCountRecord> recentDailyUsage;

  void Record(std::int64_t timestampUtcTicks);
  /// Uses today and on the `days` - 1 days before.
  int CountRecentDays(int days, std::int64_t nowUtcTicks) const;
  int UsageCountLast7Days() const;
  int UsageCountLast30Days() const;

  LURBIN_JSON(ability, totalUsageCount, recentDailyUsage)
};

struct AbilityUsageProfile {
  static constexpr ResourceType kAbilities[] = {ResourceType::Hint, ResourceType::RemoveLetter,
                                                ResourceType::SkipLevel};

  std::vector<AbilityUsageRecord> abilities;

  void Record(ResourceType ability, std::int64_t timestampUtcTicks);
  int TotalUsageCount() const;
  float GetUsagePercentage(std::string_view ability) const;
  /// Empty while nothing was used; a tie goes to the name that sorts first.
  std::string GetExtremeAbility(bool most) const;
  std::string MostUsedAbility() const { return GetExtremeAbility(true); }
  std::string LeastUsedAbility() const { return GetExtremeAbility(false); }
  /// Gives every ability an entry, and keeps the daily counts of the last 30 days.
  void Normalize(std::int64_t nowUtcTicks);

  LURBIN_JSON(abilities)
};

struct EngagementProfile {
  std::int64_t installDateUtcTicks = 0;
  std::int64_t lastActiveDateUtcTicks = 0;
  int totalActiveDays = 0;
  std::int64_t lastActiveUtcDayNumber = -1;
  std::vector<std::int64_t> recentSessionStartUtcTicks;
  int totalSessionCount = 0;
  int completedSessionCount = 0;
  double totalSessionDurationSeconds = 0;

  void RecordSessionStarted(std::int64_t nowUtcTicks);
  void RecordSessionEnded(double durationSeconds, std::int64_t nowUtcTicks);
  int SessionsPerWeek() const { return static_cast<int>(recentSessionStartUtcTicks.size()); }
  double AverageSessionDurationSeconds() const;
  /// Keeps the session starts of the last 7 days.
  void Normalize(std::int64_t nowUtcTicks);

  LURBIN_JSON(installDateUtcTicks, lastActiveDateUtcTicks, totalActiveDays, lastActiveUtcDayNumber,
              recentSessionStartUtcTicks, totalSessionCount, completedSessionCount, totalSessionDurationSeconds)
};

}  // namespace Brackenhold::Game
