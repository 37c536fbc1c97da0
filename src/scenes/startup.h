// The game as the launcher, the driver and the journey tests start it.
#pragma once

#include "engine/runtime.h"

namespace Brackenhold {

StartupPlan GameStartupPlan();

/// Lets the menu and the modes ask the tutorial, which they cannot see.
void WireTutorialHooks();

}  // namespace Brackenhold
