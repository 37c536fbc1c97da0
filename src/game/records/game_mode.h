// The ways to play, and the one that the next level is played in.
#pragma once

#include "engine/core/enum_names.h"
#include "foundation/variables/variable.h"

namespace Brackenhold::Game {

enum class GameMode { None, Journey, Marathon, DailyChallenge, Duel };
LURBIN_ENUM_NAMES(GameMode, None, Journey, Marathon, DailyChallenge, Duel);

/// The kind of a saved level or of a finished game. Saves hold the numbers.
enum class Modes { Journey, Marathon, DailyChallenge };
LURBIN_ENUM_NAMES(Modes, Journey, Marathon, DailyChallenge);

enum class Result { Win, Lose };
LURBIN_ENUM_NAMES(Result, Win, Lose);

using GameModeVariable = VariableGeneric<GameMode>;

/// `None` in the menu.
inline PerRun<GameModeVariable> gameModeVariable;

}  // namespace Brackenhold::Game
