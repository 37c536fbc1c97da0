// The game as the launcher, the driver and the journey tests start it.
#pragma once

#include "engine/runtime.h"

namespace Brackenhold {

StartupPlan GameStartupPlan();

}  // namespace Brackenhold
