// Gives a booster's payment back at most once: a payment record that was refunded is known by its identity for as
// long as anybody still holds it.
#pragma once

#include "duels/mode/duel_game_mode.h"

namespace Brackenhold::Duels::DuelBoosterRefunds {

/// True when a refund was given now; none for a payment that took nothing or was refunded before.
bool Give(const DuelGameMode::Payment& paid, Game::ResourceType booster);

}  // namespace Brackenhold::Duels::DuelBoosterRefunds
