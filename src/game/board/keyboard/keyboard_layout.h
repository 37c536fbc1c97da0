// The two keyboards of the game, built in code.
#pragma once

#include "game/board/keyboard/vexa_lurbin_keyboard.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Game::Board {

/// What the keyboard leaves free between its keys and the bottom of the safe area, for the board's action row.
inline constexpr float kKeyboardRoomBelow = Kit::Theme::kButtonHeight + 2 * Kit::Theme::kStep;

VexaLurbinKeyboard& BuildEnglishKeyboard(Node& parent);
VexaLurbinKeyboard& BuildPersianKeyboard(Node& parent);

}  // namespace Brackenhold::Game::Board
