/*
 * Builds the wheel's face as triangles with colours at their corners. Each segment is cut into 12
 * slices, a slice being one flat triangle at the hub and one quad that shades out to the rim. The
 * mesh is rebuilt whole, first on creation and then on a resize or a call to Rebuild.
 */
#include "meta/shop/services/wheel/prize_spinner_wheel_graphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/node.h"

namespace Brackenhold::Meta::Shop {
namespace {

constexpr int kSlices = 12;
constexpr float kInnerShare = 0.45f;
constexpr Color kRimShade{0.21f, 0.10f, 0.32f, 1};

Color Towards(Color from, Color to, float share) { return from + (to - from) * share; }

Vec2 At(Vec2 centre, float radius, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  return centre + radius * Vec2(std::cos(radians), std::sin(radians));
}

}  // namespace

int PrizeSpinnerWheelGraphic::SegmentCount() const { return std::clamp(_wiring.segmentCount, 2, 32); }

void PrizeSpinnerWheelGraphic::OnCreated() {
  _mesh = &GetNode().GetOrAdd<Mesh>();
  Rebuild();
}

void PrizeSpinnerWheelGraphic::Rebuild() {
  // A resize that comes before OnCreated has no mesh to fill; OnCreated then makes the first
  // build.
  if (!_mesh) return;
  _mesh->Clear();
  const Rect rect = GetNode().LocalRect();
  const Vec2 centre = rect.Center();
  const float radius = std::min(rect.Width(), rect.Height()) * FaceRadiusOnMasterCanvas;
  const int count = SegmentCount();
  const float width = 360.f / static_cast<float>(count);
  const std::vector<Color>& colors = _wiring.segmentColors;
  for (int i = 0; i < count; ++i) {
    // Colours repeat in order, so 9 segments with 4 colours would give the last one, 8, the colour
    // of its neighbour 0.
    const Color base = colors.empty() ? Color::White() : colors[i % colors.size()];
    const Color inner = Towards(base, Color::White(), 0.08f);
    const Color rim = Towards(base, kRimShade, 0.16f);
    const MeshVertex hub{centre, inner};
    MeshVertex lastInner;
    MeshVertex lastOuter;
    for (int t = 0; t <= kSlices; ++t) {
      // With 8 segments and a zero angle of 90, each is 45 wide: segment 0 runs from 112.5 down to
      // 67.5, and segment 1 goes on from there to 22.5.
      const float angle = _wiring.segmentZeroAngle - width * static_cast<float>(i) + width / 2 -
                          static_cast<float>(t) * width / kSlices;
      const MeshVertex innerVertex{At(centre, kInnerShare * radius, angle), inner};
      const MeshVertex outerVertex{At(centre, radius, angle), rim};
      // The ring's piece of a slice is one quad, which is drawn as the two triangles from its first corner.
      if (t > 0) {
        _mesh->AddTriangle(hub, lastInner, innerVertex);
        _mesh->AddQuad({lastInner, lastOuter, outerVertex, innerVertex});
      }
      lastInner = innerVertex;
      lastOuter = outerVertex;
    }
  }
}

}  // namespace Brackenhold::Meta::Shop
