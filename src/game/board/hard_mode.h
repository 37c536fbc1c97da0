// The player's choice to have every guess keep to the clues of the earlier ones.
#pragma once

#include "engine/core/per_run.h"
#include "foundation/variables/saved_variable.h"

namespace Brackenhold::Game::Board {

inline PerRun<Saved<bool, "BH_HardMode">> hardModeStatus;

}  // namespace Brackenhold::Game::Board
