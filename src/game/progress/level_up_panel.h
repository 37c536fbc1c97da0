// The level-up panel, which comes in front of the board's views as a win's XP passes a level: what must wait for it
// asks here.
#pragma once

#include <string_view>

namespace Brackenhold::Game {

/// Neither open, opening nor closing.
bool LevelUpIsGone();
/// Open or opening, and in front of that open panel: not behind it, where a level-up that came before the panel
/// stands.
bool LevelUpStandsInFrontOf(std::string_view panelId);

}  // namespace Brackenhold::Game
