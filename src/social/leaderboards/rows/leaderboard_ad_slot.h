// Where a board list places its native ad rows: the 15th row, then every 17th, never close to the player's row.
#pragma once

#include <vector>

namespace Brackenhold::Social::Leaderboards::LeaderboardAdSlot {

inline constexpr int FirstPosition = 14;
inline constexpr int Gap = 17;
inline constexpr int ProtectedRadius = 5;

/// Row indices in ascending order. Without the player among the rows the middle row is kept clear instead.
std::vector<int> ResolvePositions(int visibleRowCount, int playerRow);
inline int SiblingIndexFor(int order, int position) { return order + position; }

}  // namespace Brackenhold::Social::Leaderboards::LeaderboardAdSlot
