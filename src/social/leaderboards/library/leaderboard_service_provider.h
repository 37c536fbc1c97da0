// The front of the all-time board: answers from the stored pages while they are fresh, lets one fetch of each page
// serve every caller that asks meanwhile, keeps the player's own row and rank, and sends only scores that beat the
// stored one. Its state is the preference store's and the run's; it needs no object.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "social/leaderboards/library/leaderboard_service.h"

namespace Brackenhold::Social::Leaderboards::Library::LeaderboardServiceProvider {

using OnRows = std::function<void(const std::vector<PlayerModel>&)>;
using OnDone = std::function<void()>;

inline constexpr TimeSpan DefaultCacheDuration = TimeSpan::FromMinutes(30);
inline constexpr TimeSpan TopPlayerCacheDuration = TimeSpan::FromMinutes(5);
inline constexpr int TopPlayerThreshold = 50;

LeaderboardService& Service();

/// Clears the caches whenever another player signs in; the game calls it once a run.
void Initialize();

void GetLeaderboard(const std::string& leaderboardID, OnRows onSuccess, OnFailed onFailed);
void GetRelativeLeaderboard(const std::string& leaderboardID, OnRows onSuccess, OnFailed onFailed);
/// Held reports, and those that would not beat the stored score, succeed without a request.
void UpdateScore(const std::string& leaderboardID, int score, OnDone onSuccess, OnFailed onFailed, bool force);
bool WouldImproveScore(int score);

/// The stored page when it has rows, whatever its age.
bool TryGetCachedLeaderboard(bool relative, std::vector<PlayerModel>& list);
/// Ages both pages; the own row and rank stay.
void InvalidateCache();
void ClearLeaderboardCache();
void ClearRelativeLeaderboardCache();
void ClearCaches();
Task<> DeleteScore(std::string leaderboardID);

bool CanUseCachedLeaderboard();
bool CanUseCachedRelativeLeaderboard();
void RefreshLeaderboard(const std::string& leaderboardID, bool relative);
void UpdateCurrentPlayerFromList(const std::vector<PlayerModel>& list);
void UpdateCurrentPlayerAndRank(const PlayerModel& row);
/// The stored relative page with the own row's name and score from the stored own row.
std::vector<PlayerModel> UpdateCachedRelativeWithCurrentPlayer();

}  // namespace Brackenhold::Social::Leaderboards::Library::LeaderboardServiceProvider
