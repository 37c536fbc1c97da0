// What the socialization module keeps in the preference store, under the backend client's prefix.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/core/user/user_info.h"
#include "backend/leaderboard/leaderboard_models.h"

namespace Brackenhold::Pelm::Socialization::SocializationPrefs {

std::string FriendsKey();
/// `FriendsKey` + "_" + the board, and "_relative" for the board around the player.
std::string CacheKey(const std::string& leaderboardId, bool relative);
/// The stored friends of the older API; empty when none are stored.
std::vector<Core::UserInfo> Friends();
void SetFriends(const std::vector<Core::UserInfo>& friends);
void SetCachedLeaderboardData(const std::string& leaderboardId, const std::string& data, bool relative);
/// The kept friends board; an older cache that holds the bare list of scores reads as a page of iteration 0.
std::optional<Leaderboard::LeaderboardResponse> CachedLeaderboardData(const std::string& leaderboardId, bool relative);

}  // namespace Brackenhold::Pelm::Socialization::SocializationPrefs
