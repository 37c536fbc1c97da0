/*
 * Redraws the dots into one mesh on each tick, from the unscaled clock, so they keep moving when
 * game time is slowed or stopped.
 */
#include "duels/ui/views/duel_connection_loading_dots.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/scene/node.h"

namespace Brackenhold::Duels::Ui {

float DuelConnectionLoadingDots::Wave(double t, int dot) {
  // A cycle takes 2π/5, about 1.26 seconds, and each dot trails the one before by 0.9/5 = 0.18
  // seconds. At t = 0 the first dot is at 0.5 and the third near 0.01.
  const double wave = (std::sin(5 * t - 0.9 * dot) + 1) / 2;
  return static_cast<float>(std::clamp(wave, 0.0, 1.0));
}

void DuelConnectionLoadingDots::OnCreated() {
  _mesh = &GetNode().GetOrAdd<Mesh>();
  _mesh->SetBlocksTouch(false);
  Rebuild();
}

void DuelConnectionLoadingDots::Rebuild() {
  if (!_mesh) return;
  _mesh->Clear();
  const Vec2 size = GetNode().Size();
  const Vec2 centre = GetNode().LocalRect().Center();
  // A node 50 wide spaces its dots 12 apart; from about 104 on, the spacing stays at 25.
  const float spacing = std::min(0.24f * size.x, 25.0f);
  const float radius = std::min(0.18f * size.y, 6.0f);
  const double t = Time::UnscaledElapsed();
  for (int i = 0; i < Dots; ++i) {
    const float wave = Wave(t, i);
    const Color color = Color::White().WithAlpha(0.3f + 0.7f * wave);
    const Vec2 dot = centre + Vec2(spacing * static_cast<float>(i - 1), 5 * wave);
    const auto rim = [&](int k) {
      const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / Triangles;
      return MeshVertex{dot + radius * Vec2(std::cos(angle), std::sin(angle)), color};
    };
    // A fan around the dot's centre. The last rim point, k = 20, is a full turn and meets the
    // first, which closes the circle.
    for (int k = 0; k < Triangles; ++k) _mesh->AddTriangle({dot, color}, rim(k), rim(k + 1));
  }
}

}  // namespace Brackenhold::Duels::Ui
