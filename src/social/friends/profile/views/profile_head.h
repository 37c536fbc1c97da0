// The player's part of the menu's head: the avatar that opens the profile, and the XP bar beside it.
#pragma once

#include "engine/scene/node.h"

namespace Brackenhold::Social::Friends {

/// At the start of the head's row.
void BuildProfileHead(Node& hud);

}  // namespace Brackenhold::Social::Friends
