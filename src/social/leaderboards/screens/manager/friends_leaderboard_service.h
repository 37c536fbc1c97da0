// The friends variants of the boards: one page of 100 rows over the friends board route, the player's own row added
// when the page is full without it, each board kept 20 seconds and dropped at any change of the friends, and one
// fetch shared by every caller.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/leaderboard/leaderboard_models.h"
#include "social/leaderboards/rows/player_model.h"

namespace Brackenhold::Social::Leaderboards::FriendsLeaderboardService {

inline constexpr int Count = 100;
inline constexpr double CacheSeconds = 20;

using OnRows = std::function<void(const std::vector<Library::PlayerModel>& rows)>;
using OnFailure = std::function<void(Library::LeaderboardException error)>;

/// Calls one of the two, now from the cache or later.
void Get(const std::string& id, OnRows onSuccess, OnFailure onFailure);
void Invalidate();
std::vector<Library::PlayerModel> ToPlayers(const std::optional<std::vector<Pelm::Leaderboard::UserScore>>& scores);

}  // namespace Brackenhold::Social::Leaderboards::FriendsLeaderboardService
