// The game's name in letter tiles, coloured as a solved row would be.
#pragma once

#include "engine/scene/node.h"

namespace Brackenhold::App {

/// A row named "Title", `tileSize` high. The name reads left to right in both languages.
Node& AddLurbinTitle(Node& parent, float tileSize);

}  // namespace Brackenhold::App
