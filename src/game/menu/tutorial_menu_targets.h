// Which of the menu's buttons a tutorial knows a game mode by.
#pragma once

#include "game/records/game_mode.h"
#include "meta/tutorial/hooks/tutorial_target_id.h"

namespace Brackenhold::Game {

/// The menu's start button for `mode`; `None` for a mode that the menu has no tutorial target for.
Meta::Tutorial::TutorialTargetId MenuTarget(GameMode mode);

}  // namespace Brackenhold::Game
