/*
 * Stores a board's answer as raw text in the preference store and parses it back into a page on
 * reading. The writer and the reader meet only through the key, so both must pass the same board
 * id and the same mode.
 */
#include "backend/leaderboard/leaderboard_prefs.h"

#include <vector>

#include "backend/core/user/user_prefs.h"
#include "engine/core/json.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Pelm::Leaderboard::LeaderboardPrefs {

std::string PrefsPrefix() { return Core::UserPrefs::GetKeysPrefix() + "leaderboard_"; }

std::string CacheKey(std::string_view leaderboardId, bool relative) {
  return PrefsPrefix() + std::string(leaderboardId) + (relative ? "_relative" : "");
}

void SetCachedLeaderboardData(std::string_view leaderboardId, const std::string& data, bool relative) {
  Prefs::SetString(CacheKey(leaderboardId, relative), data);
}

std::optional<LeaderboardResponse> CachedLeaderboardData(std::string_view leaderboardId, bool relative) {
  const std::string text = Prefs::GetString(CacheKey(leaderboardId, relative));
  if (text.empty()) return std::nullopt;
  // A page that parses but has no list of rows is not accepted, so the text still gets its chance
  // as a bare array.
  if (auto response = TryFromJsonText<LeaderboardResponse>(text); response && response->user_scores) {
    return response;
  }
  auto rows = TryFromJsonText<std::vector<UserScore>>(text);
  if (!rows) return std::nullopt;
  return LeaderboardResponse{.user_scores = std::move(*rows), .iteration = 0, .next_reset = 0};
}

}  // namespace Brackenhold::Pelm::Leaderboard::LeaderboardPrefs
