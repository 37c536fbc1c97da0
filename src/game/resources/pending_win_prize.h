// The coins and XP of a won level, from the frame of the win until its win view has granted them. The level moves on
// at once while the view pays only when it is left, so without this a game that ends on the view would lose them.
#pragma once

#include <string_view>

#include "game/records/resource_type.h"

namespace Brackenhold::Game::PendingWinPrize {

inline constexpr std::string_view Key = "Game.PendingWinPrize";

/// Adds a won level's prizes to what is owed; `source` is the view that will grant them.
void Owe(int coins, int xp, std::string_view source);
/// The win view has granted the `amount` of `type` that it owed; a multiplied prize settles the plain one.
void Settle(ResourceType type, int amount);
/// Grants what an earlier run left owed, at the start of a run: the view that owed it is gone.
void PayOut();

}  // namespace Brackenhold::Game::PendingWinPrize
