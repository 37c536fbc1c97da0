// The score that each board ranks, read from the player's saved progress, and the XP earned this week.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/variables/saved_variable.h"
#include "game/progress/progression_data_model.h"
#include "game/records/player_level_info.h"
#include "game/resources/resource_variable.h"
#include "game/statistics/stats_data_variable.h"
#include "social/friends/progression/xp_weekly_data.h"

namespace Brackenhold::Social::Leaderboards {

using XpWeeklyDataVariable = Saved<Friends::XpWeeklyData, "Weekly_Xp">;
inline PerRun<XpWeeklyDataVariable> xpWeeklyDataVariable;

class LeaderboardScoreProvider {
 public:
  struct Wiring {
    Game::PlayerLevelInfoVariable& playerLevelInfo;
    XpWeeklyDataVariable& xpWeeklyVariable;
    Game::ProgressionVariable& progressionVariable;
    Game::StatsDataVariable& statsVariable;
  };

  /// Zeroes the XP of a week that is over, before anything reads it.
  explicit LeaderboardScoreProvider(Wiring wiring);

  int MaxStreak();
  /// 0 once the week is over.
  int WeeklyXp();
  int OverallXp();
  /// Every recorded daily-challenge game, not distinct days.
  int DailyChallengesPlayed();
  int JourneyLevel();

  /// Adds what the XP balance gained.
  void UpdateWeeklyXp(const Game::ResourceVariableModel& xp);
  void RecordWeeklyXpData(int xp);
  void SetMergeXpWeeklyData();

  static bool BelongsToFinishedWeek(const Friends::XpWeeklyData& record);
  /// The next reset of the stored weekly page of the configured mode, else of the other.
  static std::optional<std::int64_t> GetCachedServerNextReset();

 private:
  /// None without a record; a record that does not read is set aside and counts as none.
  std::optional<Friends::XpWeeklyData> WeeklyRecord();

  Wiring _wiring;
};

namespace LeaderboardTimeUtils {

/// The stored weekly page's next reset in ticks of the phone's clock; none before a weekly page has told it.
std::optional<std::int64_t> GetWeeklyTime();

}  // namespace LeaderboardTimeUtils
}  // namespace Brackenhold::Social::Leaderboards
