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

/// While one stands, hit tests answer from one reading of the draw order, which the first of them takes: for many
/// questions about a tree that nothing changes meanwhile, such as where each button on the screen can be tapped.
class HitTestBatch {
 public:
  HitTestBatch();
  ~HitTestBatch();
  HitTestBatch(const HitTestBatch&) = delete;
  HitTestBatch& operator=(const HitTestBatch&) = delete;
};

}  // namespace Brackenhold::inline Engine
