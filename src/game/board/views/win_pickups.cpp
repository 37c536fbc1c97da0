/*
 * Empties the shared list of pickups and sends its coins and XP flying to their prizes, with the
 * flights of each kind staggered on their own.
 */
#include "game/board/views/win_pickups.h"

#include <utility>

#include "game/resources/pickups/extra_resource_events.h"

namespace Brackenhold::Game::Board {

void FlyPickupsToPrizes(Node& view, const Handle<Node>& coinPrize, const Handle<Node>& xpPrize,
                        const ExtraResourceObject::Arrival& onArrival) {
  constexpr float kStartScale = 1.2f;
  constexpr float kFlightSeconds = 0.8f;
  constexpr float kStagger = 0.1f;
  // The exchange leaves the shared list empty, so a second call finds nothing to send. Pickups of
  // other kinds leave the list as well.
  ExtraResourceObjects pickups = std::exchange(extraResourceVariable->Edit().extraResourceObjects, {});
  int coins = 0;
  int xp = 0;
  for (const Handle<ExtraResourceObject>& pickup : pickups) {
    if (!pickup) continue;
    const bool isCoin = pickup->model == ResourceType::Coin;
    if (!isCoin && pickup->model != ResourceType::XP) continue;
    // Counted per kind: the third coin gets 0.1 * 2 = 0.2, while the first XP starts from 0 beside
    // the first coin.
    const int index = isCoin ? coins++ : xp++;
    pickup->GetNode().SetParent(view, Keep::WorldPlacement);
    pickup->GoToFinalDestination(isCoin ? coinPrize : xpPrize, kStartScale, 0, kFlightSeconds,
                                 kStagger * static_cast<float>(index), onArrival);
  }
}

}  // namespace Brackenhold::Game::Board
