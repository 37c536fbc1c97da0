// Which of the menu's buttons a tutorial knows a game mode by.
#pragma once

#include "game/modes/game_mode.h"
#include "meta/tutorial/hooks/tutorial_target_id.h"

namespace Brackenhold::Tutorial {

/// The menu's start button for `mode`; `None` for a mode that the menu has no tutorial target for.
TutorialTargetId MenuTarget(Game::GameMode mode);

}  // namespace Brackenhold::Tutorial
