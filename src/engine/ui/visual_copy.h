// A still likeness of a part of the screen, to fly or fade on its own while the original goes on working.
#pragma once

namespace Brackenhold::inline Engine {

class Node;

/// Adds a copy of `source` to `parent`, lying exactly over it. It has the same names, rectangles, graphics, masks and
/// opacities, no behaviour, and takes no touches. `parent` must not be inside `source`.
Node& CopyVisuals(const Node& source, Node& parent);

}  // namespace Brackenhold::inline Engine
