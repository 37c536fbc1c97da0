// What a finger at a world point would touch.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace Brackenhold::inline Engine {

class Node;

/// The node of the front-most graphic that blocks touches at `point`, or null.
Node* HitTest(Vec2 point);
/// All such nodes, the front-most first.
std::vector<Node*> HitTestAll(Vec2 point);

}  // namespace Brackenhold::inline Engine
