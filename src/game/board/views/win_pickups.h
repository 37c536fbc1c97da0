// The pickups of a won level fly into its win view's prizes: the coins into the coin prize and the XP into the XP
// prize, one after another. Every win view does it the same way.
#pragma once

#include "game/resources/pickups/extra_resource_object.h"

namespace Brackenhold::Game::Board {

/// Takes the level's pickups of coins and XP into `view`, so that a popup opened over it covers them too, and sends
/// each to its prize; `onArrival` hears each as it lands. Pickups of other kinds are left where they are.
void FlyPickupsToPrizes(Node& view, const Handle<Node>& coinPrize, const Handle<Node>& xpPrize,
                        const ExtraResourceObject::Arrival& onArrival);

}  // namespace Brackenhold::Game::Board
