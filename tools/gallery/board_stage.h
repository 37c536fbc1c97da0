// The board of a round on the studio's stage, for the exhibits that show it or something over it.
#pragma once

#include "gallery/studio.h"
#include "game/modes/level_models.h"
#include "game/records/game_mode.h"

namespace Brackenhold::Gallery {

/// Level 14, whose word is "PLANT" (in Persian «پنجره»), with the first `guesses` of "CLOUD" and "PLATE" made.
Game::LoadLevelDataModel SampleRound(const Studio& studio, int guesses);
/// The board with a level of that mode on it and its keyboard shown, once it has settled.
void ShowBoard(Studio& studio, Game::GameMode mode, const Game::LoadLevelDataModel& level);

}  // namespace Brackenhold::Gallery
