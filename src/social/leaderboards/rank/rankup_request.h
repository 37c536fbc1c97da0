// How a win screen asks whether its win moved the player on a board. Each showing has its own version, so only the
// answer to the showing that asked, while it still shows, opens "RankUpPopup" over it.
#pragma once

#include <memory>

#include "engine/core/object.h"
#include "social/leaderboards/boards/leaderboard_type.h"
#include "social/leaderboards/rank/rankup_fetch_result.h"

namespace Brackenhold::Social::Leaderboards {

class RankupRequest {
 public:
  /// After a Journey win the weekly board; after a Marathon or daily win the marathon board. Both around the player.
  explicit RankupRequest(LeaderboardType type) : _type(type) {}

  void OnPanelShown();
  void OnPanelHidden();
  bool IsPanelVisible() const { return _isPanelVisible; }
  int Version() const { return _rankupRequestVersion; }

  /// Answers reach `owner` only while it lives; a failure is ignored.
  void RequestRankupLeaderboard(const Object* owner);
  static bool ShouldShowRankupPopup(const LeaderboardRankupFetchResult* result);
  void OnRankupLeaderboardFetched(int version, const std::shared_ptr<LeaderboardRankupFetchResult>& result);

 private:
  LeaderboardType _type;
  bool _isPanelVisible = false;
  int _rankupRequestVersion = 0;
};

}  // namespace Brackenhold::Social::Leaderboards
