// Pieces that the views after a finished level share.
#pragma once

#include "game/board/widgets/current_word_display.h"

namespace Brackenhold::Game::Board {

/// The answer in green tiles, and what it means under it.
CurrentWordDisplay& AddAnswer(Node& parent);

}  // namespace Brackenhold::Game::Board
