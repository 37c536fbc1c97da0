/*
 * Shows a rank as a medal or as a number, switching both backgrounds on every call so that a row
 * can change from one to the other.
 */
#include "social/leaderboards/widgets/leaderboard_rank.h"

#include <string>

#include "engine/scene/node.h"

namespace Brackenhold::Social::Leaderboards {

void LeaderboardRank::SetRank(int rank) {
  const bool medal = rank >= 1 && rank <= 3;
  _wiring.background.SetActive(!medal);
  _wiring.medalRankBackground.GetNode().SetActive(medal);
  if (medal) {
    _wiring.medalRankBackground.SetSprite(FindSprite(rank));
    return;
  }
  // Negative ranks are printed as they are: -4 gives "-4".
  _wiring.rankTextBlock.SetText(rank == 0 ? std::string("-") : std::to_string(rank));
}

const Sprite& LeaderboardRank::FindSprite(int rank) const {
  if (rank == 3) return _wiring.bronezSprite;
  if (rank == 2) return _wiring.silverSprite;
  return _wiring.goldSprite;
}

}  // namespace Brackenhold::Social::Leaderboards
