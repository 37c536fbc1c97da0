// The front of the weekly board, whose top or relative page the remote configuration chooses. It answers from the
// stored page while that is fresh and its week is not ending, lets one fetch serve the callers of its mode, keeps the
// own weekly row, and skips a report of an unchanged score. While the weekly board is off it answers nothing at all.
#pragma once

#include <functional>
#include <string>

#include "backend/data/config/leaderboard_config.h"
#include "engine/core/date_time.h"
#include "social/leaderboards/library/leaderboard_service.h"

namespace Brackenhold::Social::Leaderboards::Library::WeeklyLeaderboardServiceProvider {

using OnDone = std::function<void()>;

inline constexpr TimeSpan DefaultCacheDuration = TimeSpan::FromMinutes(35);
inline constexpr TimeSpan TopPlayerCacheDuration = TimeSpan::FromMinutes(5);
inline constexpr int TopPlayerThreshold = 50;
/// A page is not served from the store in the last two minutes before its reset.
inline constexpr std::int64_t ResetMarginSeconds = 120;

LeaderboardService& Service();
const Pelm::Config::LeaderboardSettings& WeeklySettings();

/// Clears the caches whenever another player signs in; the game calls it once a run.
void Initialize();

/// The mode that the configuration chooses.
void GetLeaderboard(const std::string& leaderboardID, OnBoard onSuccess, OnFailed onFailed);
void GetLeaderboard(const std::string& leaderboardID, bool relative, OnBoard onSuccess, OnFailed onFailed);
void UpdateScore(const std::string& leaderboardID, double score, OnDone onSuccess, OnFailed onFailed);

/// Ages both pages; the pages, the own row and the rank stay.
void InvalidateCache();
void ClearCaches();
Task<> DeleteScore(std::string leaderboardID);
bool TryGetCachedLeaderboard(bool isRelative, LeaderboardModel& model);
void FetchLeaderboardDirect(const std::string& leaderboardID, bool relative, OnBoard onSuccess, OnFailed onFailed);
void UpdateCurrentPlayerFromList(const LeaderboardModel& model);
void UpdateCurrentPlayerAndRank(const PlayerModel& row);

}  // namespace Brackenhold::Social::Leaderboards::Library::WeeklyLeaderboardServiceProvider
