/*
 * Stores the older API's friends list and the friends boards as JSON text in the preference store,
 * with keys that all grow from `FriendsKey`. Reading is lenient: text that cannot be parsed counts
 * as nothing stored.
 */
#include "backend/socialization/socialization_prefs.h"

#include "backend/core/user/user_prefs.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Pelm::Socialization::SocializationPrefs {

std::string FriendsKey() { return Core::UserPrefs::GetKeysPrefix() + "friends"; }

// With a prefix of "p_", board "weekly" gives "p_friends_weekly", and "p_friends_weekly_relative"
// when relative.
std::string CacheKey(const std::string& leaderboardId, bool relative) {
  return FriendsKey() + "_" + leaderboardId + (relative ? "_relative" : "");
}

std::vector<Core::UserInfo> Friends() {
  return TryFromJsonText<std::vector<Core::UserInfo>>(Prefs::GetString(FriendsKey()))
      .value_or(std::vector<Core::UserInfo>{});
}

// Replaces the whole stored list and commits it at once.
void SetFriends(const std::vector<Core::UserInfo>& friends) {
  Prefs::SetString(FriendsKey(), ToJsonText(friends));
  Prefs::Commit();
}

void SetCachedLeaderboardData(const std::string& leaderboardId, const std::string& data, bool relative) {
  Prefs::SetString(CacheKey(leaderboardId, relative), data);
}

std::optional<Leaderboard::LeaderboardResponse> CachedLeaderboardData(const std::string& leaderboardId, bool relative) {
  const std::string text = Prefs::GetString(CacheKey(leaderboardId, relative));
  if (text.empty()) return std::nullopt;
  // A parsed page counts only if it has `user_scores`; otherwise the text is tried as a bare list
  // of scores.
  if (auto board = TryFromJsonText<Leaderboard::LeaderboardResponse>(text); board && board->user_scores) return board;
  auto scores = TryFromJsonText<std::vector<Leaderboard::UserScore>>(text);
  if (!scores) return std::nullopt;
  return Leaderboard::LeaderboardResponse{.user_scores = std::move(*scores), .iteration = 0, .next_reset = 0};
}

}  // namespace Brackenhold::Pelm::Socialization::SocializationPrefs
