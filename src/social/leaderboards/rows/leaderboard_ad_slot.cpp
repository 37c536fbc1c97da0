/*
 * Steps through fixed candidate rows and drops those too near a centre row.
 */
#include "social/leaderboards/rows/leaderboard_ad_slot.h"

#include <cstdlib>

namespace Brackenhold::Social::Leaderboards::LeaderboardAdSlot {

std::vector<int> ResolvePositions(int visibleRowCount, int playerRow) {
  std::vector<int> positions;
  // With 50 rows and the player at 30, the candidates are 14, 31 and 48; 31 is dropped, not
  // shifted.
  const int centre = playerRow >= 0 && playerRow < visibleRowCount ? playerRow : visibleRowCount / 2;
  for (int position = FirstPosition; position < visibleRowCount; position += Gap) {
    if (std::abs(position - centre) > ProtectedRadius) positions.push_back(position);
  }
  return positions;
}

}  // namespace Brackenhold::Social::Leaderboards::LeaderboardAdSlot
