// The backend's last answer for each board and mode, as it came.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/leaderboard/leaderboard_models.h"

namespace Brackenhold::Pelm::Leaderboard::LeaderboardPrefs {

std::string PrefsPrefix();
std::string CacheKey(std::string_view leaderboardId, bool relative);
void SetCachedLeaderboardData(std::string_view leaderboardId, const std::string& data, bool relative);
/// The stored answer, or an older bare list of rows; none when neither reads.
std::optional<LeaderboardResponse> CachedLeaderboardData(std::string_view leaderboardId, bool relative);

}  // namespace Brackenhold::Pelm::Leaderboard::LeaderboardPrefs
