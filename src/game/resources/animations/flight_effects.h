// What all flights of resources have in common: their sound, the counter's pulse, and the care of what is in the air.
#pragma once

#include <span>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/scene/node.h"

namespace Brackenhold::Game {

/// Whatever flies is drawn in front of the panels.
inline constexpr int kFlightSortingOrder = 5;

/// One of `clips`, at a slightly varied pitch.
void PlayRandomSfx(std::span<const SoundClip> clips);

/// Squeezes `counter` for a moment, unless any counter is being squeezed.
void AnimateResourceIcon(Node& counter);

Vec2 ScreenCenter();

/// The nodes that an animation has in the air.
class FlyingNodes {
 public:
  Node& Keep(Node& node);
  void DestroyAll();

 private:
  std::vector<Handle<Node>> _nodes;
};

}  // namespace Brackenhold::Game
