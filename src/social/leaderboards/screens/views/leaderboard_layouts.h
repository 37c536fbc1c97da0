// The parts of a board list that the page and the in-game panel both stand in their columns.
#pragma once

#include "social/leaderboards/screens/views/leaderboard_view_controller.h"

namespace Brackenhold::Social::Leaderboards {

struct LeaderboardListParts {
  /// Without a host, a share button or animation settings, which the screen adds.
  LeaderboardViewReferences references;
};

/// The categories, the scopes with the week's countdown, the list and the pinned own row, in that order.
LeaderboardListParts BuildLeaderboardList(Node& column);

}  // namespace Brackenhold::Social::Leaderboards
