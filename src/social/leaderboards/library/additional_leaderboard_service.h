// The total-XP, daily-challenge and journey-level boards. A score is sent only when it beats the last one the backend
// accepted, one report of a board is in flight at a time and later scores fold into it; each view of a board is kept
// for 30 seconds, with one fetch in flight. What was last accepted is stored per account.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "social/leaderboards/library/leaderboard_service.h"

namespace Brackenhold::Social::Leaderboards::Library::AdditionalLeaderboardService {

using OnDone = std::function<void()>;
using OnRows = std::function<void(const std::vector<PlayerModel>& rows, const PlayerModel& ownRow)>;

inline constexpr double CacheSeconds = 30;
inline constexpr std::string_view SavePrefix = "BH_AdditionalLeaderboard_";

/// The service is up and the backend knows the player.
bool Ready();
LeaderboardService& Service();

void RegisterBoards(const std::vector<std::string>& ids);
const std::vector<std::string>& RegisteredBoardIds();

void UpdateScore(const std::string& id, int score, OnDone onSuccess, OnFailed onFailure);
void Get(const std::string& id, bool relative, OnRows onSuccess, OnFailed onFailure);
/// Then forgets the board's local state.
Task<> DeleteScore(std::string id);

/// Empty while the player has no id.
std::string SaveKey(const std::string& id);

}  // namespace Brackenhold::Social::Leaderboards::Library::AdditionalLeaderboardService
