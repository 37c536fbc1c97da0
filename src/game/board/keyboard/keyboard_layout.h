// The two keyboards of the game, built in code.
#pragma once

#include "game/board/keyboard/vexa_lurbin_keyboard.h"

namespace Brackenhold::Game::Board {

VexaLurbinKeyboard& BuildEnglishKeyboard(Node& parent);
VexaLurbinKeyboard& BuildPersianKeyboard(Node& parent);

}  // namespace Brackenhold::Game::Board
