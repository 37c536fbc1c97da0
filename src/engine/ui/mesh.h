// Triangles with a colour at each corner, for what is no rectangle: charts, rays, trails.
#pragma once

#include <array>
#include <vector>

#include "engine/render/painter.h"
#include "engine/ui/graphic.h"

namespace Brackenhold::inline Engine {

/// Positions are in the node's space. The graphic's colour multiplies those of the vertices.
class Mesh final : public Graphic {
 public:
  Mesh() : Graphic(Color::White(), false) {}

  void Clear();
  void AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) { AddQuad({a, b, c, c}); }
  /// The corners in order around a convex outline.
  void AddQuad(const std::array<MeshVertex, 4>& corners);
  const std::vector<std::array<MeshVertex, 4>>& Quads() const { return _quads; }

  void Draw(Painter& painter) override;

 private:
  Graphic& AddCopy(Node& node) const override;

  std::vector<std::array<MeshVertex, 4>> _quads;
};

}  // namespace Brackenhold::inline Engine
