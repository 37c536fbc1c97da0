// What the all-time board keeps in the preference store: the player's own row, the last top and relative pages with
// their fetch times, and the player's last known rank. Nothing here throws: a value that does not read is logged and
// read as its default.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/date_time.h"
#include "social/leaderboards/rows/player_model.h"

namespace Brackenhold::Social::Leaderboards::Library::LeaderboardPrefs {

inline constexpr std::string_view LeaderboardPrefix = "BH_Leaderboard_";
inline constexpr std::string_view PlayerSaveKey = "Player";

std::string CacheKey(bool isRelative);

/// With the name and avatar of the backend's record of the player, when there is one.
PlayerModel CurrentPlayer();
void SetCurrentPlayer(PlayerModel player);

std::vector<PlayerModel> CachedLeaderboard(bool isRelative);
void SetCachedLeaderboard(const std::vector<PlayerModel>& players, bool isRelative);

/// The minimum date when never fetched, or when the stored time does not read.
DateTime LastLeaderboardUpdate(bool isRelative);
void SetLastLeaderboardUpdate(DateTime time, bool isRelative);

/// The player's last known rank; 0 for none.
std::int64_t CachedPlayerRank();
void SetCachedPlayerRank(std::int64_t rank);

/// A fetch time as it is stored: UTC to the second, the same in every language.
std::string FormatTime(DateTime time);
DateTime ParseTime(std::string_view text);

}  // namespace Brackenhold::Social::Leaderboards::Library::LeaderboardPrefs
