// The desktop's second ad network: it fills requests a frame later with ids of its own, shows full-screen ads and its
// banner with the same screens as the first network, writes a native ad's words and pictures into the game's slots,
// and forgets an ad once it is shown or destroyed. The settings' entry "tapsell" of "vendors" makes it find no ad,
// fail to draw, throw or hang.
#pragma once

#include <memory>

#include "platform/ads/tapsell_network.h"

namespace Brackenhold::Platform::Desktop {

std::shared_ptr<ITapsellNetwork> MakeTapsellStandIn();

}  // namespace Brackenhold::Platform::Desktop
