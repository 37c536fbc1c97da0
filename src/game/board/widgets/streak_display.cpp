/*
 * Writes the Marathon streak into its label at each activation, without following changes in
 * between.
 */
#include "game/board/widgets/streak_display.h"

#include "game/records/player_level_info.h"

namespace Brackenhold::Game::Board {

void StreakDisplay::OnActivated() {
  _wiring.streakTextBlock.SetNumber(playerLevelInfoVariable->Value().CurrentMarathonStreak);
}

}  // namespace Brackenhold::Game::Board
