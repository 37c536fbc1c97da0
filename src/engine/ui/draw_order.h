// The graphics of the tree from back to front, each with what it inherits. Drawing and the hit test both read it, so
// they cannot disagree.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace Brackenhold::inline Engine {

class Graphic;
class Mask;
class Node;

class DrawOrder {
 public:
  static constexpr int kNoMask = -1;

  struct Placement {
    Transform toWorld;
    float opacity = 1;
    bool blocksTouch = true;
    int order = 0;
    /// The innermost mask, as an index into `Masks`.
    int mask = kNoMask;
  };

  struct PlacedGraphic {
    Graphic* graphic;
    Placement placement;
    /// False for a graphic that only lends its shape to a mask.
    bool isDrawn;
    int placeInTree;
  };

  /// Comes after the mask around it, which its placement names.
  struct PlacedMask {
    Mask* mask;
    Placement placement;
  };

  /// Reuses its memory. The result holds until the tree changes.
  void Collect(const Node& top);

  const std::vector<PlacedGraphic>& Graphics() const { return _graphics; }
  const std::vector<PlacedMask>& Masks() const { return _masks; }
  /// The nodes that leave their subtrees out, scaled to nothing with what is above them.
  const std::vector<const Node*>& Flattened() const { return _flattened; }

 private:
  void Visit(const Node& node, Placement placement);

  std::vector<PlacedGraphic> _graphics;
  std::vector<PlacedMask> _masks;
  std::vector<const Node*> _flattened;
};

}  // namespace Brackenhold::inline Engine
