// What the weekly board keeps in the preference store, and the weekly reset: the server's next reset when it has a
// usable one, else Saturday 00:00 in the reset zone (+03:30 unless a system zone is named). Nothing here throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "social/leaderboards/rows/player_model.h"

namespace Brackenhold::Social::Leaderboards::Library {

/// The stored own weekly row, with the reset that ends its week.
struct WeeklyPlayerModel {
  std::string playerId;
  int rank = 0;
  std::string name;
  std::optional<ScientificScore> scientificScore;
  std::string avatarUrl;
  std::int64_t nextResetUnix = 0;

  PlayerModel ToPlayerModel() const { return {playerId, rank, name, scientificScore, avatarUrl}; }
  static WeeklyPlayerModel FromPlayerModel(const PlayerModel& row, std::int64_t nextResetUnix) {
    return {row.playerId, row.rank, row.name, row.scientificScore, row.avatarUrl, nextResetUnix};
  }
  /// By the device's own clock, without the server's offset.
  bool IsValid() const;

  LURBIN_JSON(playerId, rank, name, scientificScore, avatarUrl, nextResetUnix)
};

/// Whether data recorded for the week ending at `localNextReset` belongs to a finished week.
namespace WeeklyResetDecision {

inline constexpr std::int64_t ResetDriftSeconds = 86400;
inline constexpr std::int64_t ServerResetLagSeconds = 120;

bool ShouldReset(std::int64_t localNextReset, std::optional<std::int64_t> serverNextReset, std::int64_t nowUnix);

}  // namespace WeeklyResetDecision

namespace WeeklyLeaderboardPrefs {

inline constexpr std::string_view WeeklyPrefix = "BH_WeeklyLeaderboard_";
inline constexpr std::string_view PlayerSaveKey = "Player";
inline constexpr double GracePeriodMinutes = 5.0;

/// The reset zone: a system zone by id, or, when the system has none of that id, the fixed +03:30 zone.
struct ResetZone {
  std::string id;
  /// None for the fixed zone.
  std::optional<std::string> systemZone;
  TimeSpan fixedOffset;

  TimeSpan OffsetAt(DateTime utc) const;
};

/// "IRST" at first; setting it resolves the zone again.
const std::string& OurTimeZone();
void SetOurTimeZone(std::string zoneId);
Weekday StartOfWeek();
void SetStartOfWeek(Weekday day);
ResetZone FixedResetTimeZone();
ResetZone ResolveOurTimeZone();

/// The device's UTC clock plus the server's offset.
DateTime NowUtc();
std::int64_t NowUnix();
std::int64_t GetComingResetTime();
std::int64_t GetComingResetTimeFor(DateTime nowUtc, std::optional<std::int64_t> cachedNextResetUnixSeconds);

/// The own weekly row; a row of a week that is over reads as the fallback row, with rank 0 and a zero score.
PlayerModel CurrentWeeklyPlayer();
void SetCurrentWeeklyPlayer(PlayerModel player);
PlayerModel GetValidCurrentWeeklyPlayer();
bool IsCachedWeeklyPlayerValid();
PlayerModel BuildSafeCurrentPlayerFallback();

std::string WeeklyCacheKey(bool isRelative);
LeaderboardModel CachedWeeklyLeaderboard(bool isRelative);
/// The stored page's next reset, as it stands.
std::optional<std::int64_t> CachedNextReset(bool isRelative);
void SetCachedWeeklyLeaderboard(const LeaderboardModel& model, bool isRelative);
DateTime LastWeeklyLeaderboardUpdate(bool isRelative);
void SetLastWeeklyLeaderboardUpdate(DateTime time, bool isRelative);
std::int64_t CachedWeeklyPlayerRank();
void SetCachedWeeklyPlayerRank(std::int64_t rank);

/// The next reset of the stored relative page, else of the top page, when it is at least 1.
std::optional<std::int64_t> CachedServerNextReset(bool relativeFirst = true);

}  // namespace WeeklyLeaderboardPrefs
}  // namespace Brackenhold::Social::Leaderboards::Library
