// The badge strip, for the calendar to place.
#pragma once

#include "meta/daily/views/daily_challenge_collectible_view.h"

namespace Brackenhold::Meta::Daily {

/// Under `parent`; a claimed badge flies over `showOffLayer` into `album`.
DailyChallengeCollectibleView& AddDailyChallengeCollectibleView(Node& parent, Node& showOffLayer, Node& album);

}  // namespace Brackenhold::Meta::Daily
