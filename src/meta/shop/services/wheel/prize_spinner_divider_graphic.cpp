/*
 * Builds the spokes and their rivets as one coloured mesh, in sizes taken from a 2048-unit master
 * design and scaled to the node. Rebuild clears the mesh and draws it all again; LateTick calls it
 * only when the hub cap has moved the spokes' start, so a change to the wheel's segments alone
 * needs a call of its own.
 */
#include "meta/shop/services/wheel/prize_spinner_divider_graphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/node.h"

namespace Brackenhold::Meta::Shop {
namespace {

constexpr int kDiscSides = 16;
static_assert(kDiscSides % 2 == 0, "A disc is drawn two sides a quad");

Vec2 Direction(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  return {std::cos(radians), std::sin(radians)};
}

}  // namespace

void PrizeSpinnerDividerGraphic::OnCreated() {
  // The hub cap grows and shrinks by its tweens, which run frames of their own.
  TickOnlyInFramesThatRun();
  _mesh = &GetNode().GetOrAdd<Mesh>();
  Rebuild();
}

float PrizeSpinnerDividerGraphic::Scale() const {
  const Vec2 size = GetNode().Size();
  return std::min(size.x, size.y) / MasterCanvasSize;
}

// Measures the cap in this node's units, so its own scale counts, and keeps the master's ratio of
// start to radius: a cap 512 units across gives 512 / 2 * 184 / 256 = 184, inside the cap's rim.
float PrizeSpinnerDividerGraphic::SpokeStart() const {
  const float s = Scale();
  const Node* cap = _wiring.centerCap;
  if (!cap) return OriginalSpokeStart * s;
  const Transform toHere = GetNode().WorldTransform().Inverse() * cap->WorldTransform();
  const Vec2 across = toHere.ApplyToVector({cap->Size().x, 0});
  const Vec2 up = toHere.ApplyToVector({0, cap->Size().y});
  const float shorter = std::min(glm::length(across), glm::length(up));
  // The upper bound stays below the 738 where the spokes end, so a huge cap cannot turn them
  // round.
  return std::clamp(shorter / 2 * (OriginalSpokeStart / OriginalCapRadius), 0.f, 720 * s);
}

void PrizeSpinnerDividerGraphic::LateTick() {
  if (std::abs(SpokeStart() - _lastSpokeStart) >= 0.01f) Rebuild();
}

void PrizeSpinnerDividerGraphic::Rebuild() {
  if (!_mesh) return;
  _mesh->Clear();
  const float start = SpokeStart();
  // Stored even when there is no wheel to draw, or LateTick would rebuild every frame.
  _lastSpokeStart = start;
  const PrizeSpinnerWheelGraphic* wheel = _wiring.wheel;
  if (!wheel) return;
  const float s = Scale();
  const Vec2 centre = GetNode().LocalRect().Center();
  const int count = wheel->SegmentCount();
  const float width = 360.f / static_cast<float>(count);
  for (int k = 0; k < count; ++k) {
    // The half step puts a spoke between two segments: with eight segments and a zero angle of 90,
    // the first lies at 90 - 45 * 0.5 = 67.5 degrees.
    const float angle = wheel->SegmentZeroAngle() - width * (static_cast<float>(k) + 0.5f);
    const Vec2 u = Direction(angle);
    const Vec2 m{-u.y, u.x};
    const Vec2 from = centre + start * u;
    const Vec2 end = centre + 738 * s * u;
    // Widest first, so each narrower bar leaves a border of the one below: (34 - 27) / 2 = 3.5
    // units of ink a side.
    AddBar(from, end, 34 * s, Ink);
    AddBar(from, end, 27 * s, GoldDark);
    AddBar(from, end, 19 * s, Gold);
    AddBar(from + 3 * s * m, end + 3 * s * m, 5 * s, GoldLight);
    AddDisc(end, 18 * s, Ink);
    AddDisc(end, 13 * s, Gold);
    AddDisc(end + Vec2(-3 * s, 4 * s), 5 * s, GoldLight);
  }
}

void PrizeSpinnerDividerGraphic::AddBar(Vec2 from, Vec2 to, float width, Color color) {
  const Vec2 direction = to - from;
  const float length = glm::length(direction);
  // Also keeps the division below from dividing by zero, as on a node without size.
  if (length <= 0) return;
  const Vec2 m = Vec2(-direction.y, direction.x) / length * (width / 2);
  _mesh->AddQuad({MeshVertex{from - m, color}, {from + m, color}, {to + m, color}, {to - m, color}});
}

// Two sides a quad: a quad is drawn as the two triangles from its first corner, the middle.
void PrizeSpinnerDividerGraphic::AddDisc(Vec2 centre, float radius, Color color) {
  const auto corner = [&](int side) {
    return MeshVertex{centre + radius * Direction(360.f * static_cast<float>(side) / kDiscSides), color};
  };
  for (int side = 0; side < kDiscSides; side += 2) {
    // The last quad asks for corner 16, which is 360 degrees and closes the disc on corner 0.
    _mesh->AddQuad({MeshVertex{centre, color}, corner(side), corner(side + 1), corner(side + 2)});
  }
}

}  // namespace Brackenhold::Meta::Shop
