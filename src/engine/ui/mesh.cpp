/*
 * Collects convex quads and draws them tinted with the graphic's colour, asking for a redraw
 * whenever the list changes.
 */
#include "engine/ui/mesh.h"

#include "engine/scene/node.h"

namespace Brackenhold::inline Engine {

void Mesh::Clear() {
  _quads.clear();
  RequestRedraw();
}

void Mesh::AddQuad(const std::array<MeshVertex, 4>& corners) {
  _quads.push_back(corners);
  RequestRedraw();
}

void Mesh::Draw(Painter& painter) {
  // Each quad is copied, so the tint does not pile up in `_quads` from one drawing to the next.
  for (auto corners : _quads) {
    for (MeshVertex& corner : corners) corner.color = corner.color * GetColor();
    painter.Polygon(corners);
  }
}

Graphic& Mesh::AddCopy(Node& node) const {
  Mesh& copy = node.Add<Mesh>();
  copy._quads = _quads;
  return copy;
}

}  // namespace Brackenhold::inline Engine
