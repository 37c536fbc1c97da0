// The one event that the special offer's popup and the shop share: the popup raises it when it shows an offer, and
// the shop records the showing.
#pragma once

#include "engine/core/per_run.h"
#include "game/statistics/stats_events.h"

namespace Brackenhold::Meta::Shop {

inline PerRun<Game::OfferStateChangedGameEvent> offerPopupShownGameEvent;

}  // namespace Brackenhold::Meta::Shop
