// How the reward panels bring out their rewards: each widget pops up from nothing and flies from the middle to its
// place on a ring, one after another.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/node.h"
#include "engine/ui/particle_emitter.h"

namespace Brackenhold::Meta::Shop::RewardBurst {

/// How far the rewards fly out from the middle.
inline constexpr float kRadius = 200;
/// Between one widget and the next.
inline constexpr float kStagger = 0.1f;
/// After the last widget set out, the panel's particles play.
inline constexpr float kParticlesAfterLast = 0.5f;

/// The `index`-th widget of the burst sets out for `target`.
void BurstOut(Node& widget, Vec2 target, int index);

struct Ring {
  Node& node;
  /// They play at the ring's middle once the rewards are out.
  ParticleEmitter& particles;
};

/// A panel's ring of rewards, "Rewards", with room for a widget around its radius.
Ring AddRing(Node& parent);

}  // namespace Brackenhold::Meta::Shop::RewardBurst
