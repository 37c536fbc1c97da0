// What the keyboard tells besides the letters that the input handler takes (those are in guess_events.h).
#pragma once

#include <string>

#include "engine/core/per_run.h"
#include "foundation/events/game_event.h"
#include "game/board/keyboard/keyboard_key_data.h"

namespace Brackenhold::Game::Board {

using GameEventKeyType = GameEventGeneric<KeyType>;

/// The type of each letter key that is tapped.
inline PerRun<GameEventKeyType> onInputChanged;
/// Everything typed since the last refused word, after each letter and delete.
inline PerRun<GameEventString> keyboardOutput;

}  // namespace Brackenhold::Game::Board
