#include "game/resources/animations/flight_effects.h"

#include <utility>

#include "engine/core/random.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"
#include "foundation/feedback/sound_events.h"

namespace Brackenhold::Game {

void PlayRandomSfx(std::span<const SoundClip> clips) {
  if (clips.empty()) return;
  const SoundClip clip = Random::Pick(clips);
  RequestSound(clip, 1, Random::Range(0.9f, 1.1f));
}

void AnimateResourceIcon(Node& counter) {
  constexpr const char* kPulseId = "ResourceIconAnimation";
  if (Tweens::IsTweening(kPulseId)) return;
  const Callback springBack{&counter, [&counter] { Tweens::Scale(counter).To(1, 0.05f).SetEase(Ease::Linear); }};
  Tweens::Scale(counter).To(0.9f, 0.15f).SetEase(Ease::Linear).SetId(kPulseId).OnComplete(springBack);
}

Vec2 ScreenCenter() { return Scenes::Everything().WorldBounds().Center(); }

Node& FlyingNodes::Keep(Node& node) {
  std::erase_if(_nodes, [](const Handle<Node>& kept) { return !kept; });
  _nodes.emplace_back(node);
  return node;
}

void FlyingNodes::DestroyAll() {
  for (const Handle<Node>& node : std::exchange(_nodes, {})) {
    if (node) node->Destroy();
  }
}

}  // namespace Brackenhold::Game
