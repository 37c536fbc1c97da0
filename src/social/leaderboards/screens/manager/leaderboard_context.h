// What the leaderboard manager's parts share: the host that their callbacks and routines belong to, the scores, the
// snapshot history and the board ids.
#pragma once

#include <functional>
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "social/leaderboards/boards/leaderboard_events.h"
#include "social/leaderboards/boards/leaderboard_type.h"
#include "social/leaderboards/screens/manager/leaderboard_score_provider.h"
#include "social/leaderboards/screens/manager/leaderboard_snapshot_history.h"

namespace Brackenhold::Social::Leaderboards {

struct LeaderboardBoardIds {
  static constexpr std::string_view Global = "Global";
  static constexpr std::string_view Weekly = "GlobalWeekly2";

  std::string overallXpLeaderboardId = "OverallXp";
  std::string dailyChallengeLeaderboardId = "DailyChallenge";
  std::string journeyLevelLeaderboardId = "JourneyLevel";

  /// The three additional categories only; others throw `std::out_of_range`.
  const std::string& AdditionalLeaderboardId(LeaderboardCategory category) const;
  std::string FriendsLeaderboardId(LeaderboardCategory category) const;
};

/// How the player looks on a board.
struct PlayerLook {
  std::string name;
  std::string avatarUrl;
  Sprite avatar;
};

struct LeaderboardContext {
  /// Callbacks and routines end with it.
  Component& host;
  LeaderboardScoreProvider& scores;
  /// None: no rank changes are found.
  LeaderboardSnapshotHistoryVariable* history = nullptr;
  LeaderboardVariable& leaderboardVariable;
  LeaderboardBoardIds ids;
  /// The player's own profile; without one, the backend's record with the default picture.
  std::function<PlayerLook()> ownProfile;
  /// The picture of an avatar's key; without one, the default picture.
  std::function<Sprite(const std::string& avatarUrl)> avatarOf;

  PlayerLook OwnLook() const;
  Sprite AvatarOf(const std::string& avatarUrl) const;
  int AdditionalScore(LeaderboardCategory category) const;
};

}  // namespace Brackenhold::Social::Leaderboards
