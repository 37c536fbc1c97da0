// How screens ask the leaderboard manager for a board, and win screens for a rank-up check.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/events/game_event.h"
#include "foundation/variables/variable.h"
#include "social/leaderboards/boards/leaderboard_model.h"
#include "social/leaderboards/rank/rankup_fetch_result.h"

namespace Brackenhold::Social::Leaderboards {

/// A failure arrives as a term, such as "Msg/LeaderboardUnavailable".
using OnLeaderboardFetched = std::function<void(const LeaderboardModel&)>;
using OnLeaderboardFailed = std::function<void(const std::string& term)>;

/// The request of a rank-up check.
struct LeaderboardFetchModel {
  LeaderboardType type = LeaderboardType::Global;
  bool shouldFetchRelative = false;
  /// The result is shared, so that the one who shows it consumes its transition once.
  std::function<void(const std::shared_ptr<LeaderboardRankupFetchResult>&)> onSuccess;
  OnLeaderboardFailed onFailed;
};

using GameEventFetchLeaderboard =
    GameEventThreeVariableGeneric<LeaderboardType, OnLeaderboardFetched, OnLeaderboardFailed>;
using FetchRankupGameEvent = GameEventGeneric<LeaderboardFetchModel>;
using SetLeaderboardVariableGameEvent = GameEventGeneric<LeaderboardModel>;
using LeaderboardVariable = VariableGeneric<LeaderboardModel>;

/// Raised by the leaderboard page and the in-game panel.
inline PerRun<GameEventFetchLeaderboard> fetchLeaderboardGameEvent;
/// Raised by the win screens of the Journey, the Marathon and the daily challenge.
inline PerRun<FetchRankupGameEvent> fetchRankupGameEvent;
inline PerRun<SetLeaderboardVariableGameEvent> setLeaderboardVariableGameEvent;
/// The player's relative marathon board once it was first fetched.
inline PerRun<LeaderboardVariable> leaderboardVariable;

}  // namespace Brackenhold::Social::Leaderboards
