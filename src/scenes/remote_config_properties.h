// The facts about the player, gathered from every area, that go out with each fetch of remote configuration.
#pragma once

#include "engine/core/json_tree.h"

namespace Brackenhold {

Json RemoteConfigProperties();

}  // namespace Brackenhold
