/*
 * Draws the glow, embers and sparks into one mesh from three values: the heat, the moment of the
 * last burst and its strength. The setters change these and call `Rebuild`, and `Tick` repeats it
 * while `IsAnimating` holds, since the shapes are computed from the unscaled time.
 */
#include "game/board/streak/marathon_streak_effects_graphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/scene/node.h"

namespace Brackenhold::Game::Board {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kGlow{1, 0.46f, 0.08f, 1};
constexpr Color kEmber{1, 0.7f, 0.2f, 1};
constexpr Color kSpark{1, 0.85f, 0.35f, 1};

}  // namespace

void MarathonStreakEffectsGraphic::SetHeat(float heat) {
  _heat = Clamp01(heat);
  Rebuild();
}

void MarathonStreakEffectsGraphic::Burst(float strength) {
  _burstAt = Time::UnscaledElapsed();
  _burstStrength = Clamp01(strength);
  Rebuild();
}

void MarathonStreakEffectsGraphic::Clear() {
  _heat = 0;
  // Infinitely long ago, so the burst counts as over; with no heat either, the rebuild leaves the
  // mesh empty.
  _burstAt = -std::numeric_limits<double>::infinity();
  Rebuild();
}

bool MarathonStreakEffectsGraphic::IsAnimating() const {
  return _heat > 0 || Time::UnscaledElapsed() - _burstAt < kBurstSeconds;
}

void MarathonStreakEffectsGraphic::Tick() {
  if (IsAnimating()) Rebuild();
}

void MarathonStreakEffectsGraphic::LateTick() {
  if (!_icon.IsAlive()) return;
  Node& node = GetNode();
  // Compared first, so an icon at rest causes no writes.
  if (node.Size() != _icon.Size()) node.SetSize(_icon.Size());
  if (node.WorldPosition() != _icon.WorldPosition()) node.SetWorldPosition(_icon.WorldPosition());
}

void MarathonStreakEffectsGraphic::Diamond(Mesh& mesh, Vec2 center, float radius, Color color) {
  mesh.AddQuad({MeshVertex{center + Vec2(0, 1.6f * radius), color}, MeshVertex{center + Vec2(radius, 0), color},
                MeshVertex{center - Vec2(0, 1.6f * radius), color}, MeshVertex{center - Vec2(radius, 0), color}});
}

void MarathonStreakEffectsGraphic::Rebuild() {
  _mesh.Clear();
  const Rect rect = GetNode().LocalRect();
  const float w = rect.Width();
  const float h = rect.Height();
  const Vec2 c = rect.Center();
  const auto t = static_cast<float>(Time::UnscaledElapsed());
  // Progress of the burst from 0 to 1. It stays 1 once the burst is over, which takes its share
  // out of the glow and skips the sparks.
  const float p = Clamp01(static_cast<float>((Time::UnscaledElapsed() - _burstAt) / kBurstSeconds));
  const float f = _burstStrength * (1 - p);

  // The glow: a fan whose rim fades to nothing.
  const float alpha = _heat * (0.13f + 0.035f * std::sin(3.7f * t)) + 0.22f * f;
  // 0.52 of the shorter side, up to 0.7 at the start of a full burst.
  const float glowRadius = std::min(w, h) * (0.52f + 0.18f * f);
  const MeshVertex middle{c, kGlow.WithAlpha(alpha)};
  for (int i = 0; alpha > 0 && i < 32; ++i) {
    const auto rim = [&](int k) {
      const float angle = 2 * kPi * static_cast<float>(k) / 32;
      return MeshVertex{c + glowRadius * Vec2(std::cos(angle), std::sin(angle)), kGlow.WithAlpha(0)};
    };
    _mesh.AddTriangle(middle, rim(i), rim(i + 1));
  }

  if (_heat > 0) {
    // Heat 0.5 gives 2.5, rounded to 2, so 4 embers; full heat gives 7.
    const auto embers = static_cast<int>(std::nearbyint(5 * _heat)) + 2;  // Rounds half to even.
    for (int i = 0; i < embers; ++i) {
      // Where the ember is on its rise, from 0 to 1 and round again. The sine in its alpha is zero
      // at both ends, so the jump back to the bottom isn't seen.
      const float q = std::fmod(0.317f * static_cast<float>(i) + t * (0.35f + 0.3f * _heat), 1.0f);
      const Vec2 at{c.x + w * 0.24f * std::sin(7.13f * static_cast<float>(i) + 2 * q), c.y + 0.65f * h * q};
      Diamond(_mesh, at, 2 + 2 * _heat, kEmber.WithAlpha((0.4f + 0.45f * _heat) * std::sin(kPi * q)));
    }
  }

  if (p < 1) {
    // Eases out: the ring starts at 0.18 of the height, is at about 0.61 halfway through and ends
    // at 0.67.
    const float ring = h * (0.18f + 0.49f * (1 - std::pow(1 - p, 3.0f)));
    for (int i = 0; i < 10; ++i) {
      const float angle = (18 + 36 * static_cast<float>(i)) * kPi / 180;
      Diamond(_mesh, c + ring * Vec2(std::cos(angle), std::sin(angle)), 5.5f * (1 - p) * _burstStrength,
              kSpark.WithAlpha((1 - p) * _burstStrength));
    }
  }
}

}  // namespace Brackenhold::Game::Board
