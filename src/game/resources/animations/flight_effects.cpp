/*
 * Gives resource flights a shared sound and counter pulse, and tracks their nodes so that whatever
 * is still in the air can be destroyed at once. An animation passes a node through Keep as it
 * creates it, and DestroyAll later ends those that remain.
 */
#include "game/resources/animations/flight_effects.h"

#include <utility>

#include "engine/core/random.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"
#include "foundation/feedback/sound_events.h"

namespace Brackenhold::Game {
namespace {

// Every flight and pickup sounds alike: full volume, a pitch varied a little so that many in a row do not drone.
constexpr float volume = 1;
constexpr float minPitch = 0.9f;
constexpr float maxPitch = 1.1f;

}  // namespace

void PlayRandomSfx(std::span<const SoundClip> clips) {
  if (clips.empty()) return;
  const SoundClip clip = Random::Pick(clips);
  RequestSound(clip, volume, Random::Range(minPitch, maxPitch));
}

void AnimateResourceIcon(Node& counter) {
  constexpr const char* kPulseId = "ResourceIconAnimation";
  // The id is shared by all counters and only the squeeze carries it, so a new pulse may begin
  // during the spring back.
  if (Tweens::IsTweening(kPulseId)) return;
  const Callback springBack{&counter, [&counter] { Tweens::Scale(counter).To(1, 0.05f).SetEase(Ease::Linear); }};
  Tweens::Scale(counter).To(0.9f, 0.15f).SetEase(Ease::Linear).SetId(kPulseId).OnComplete(springBack);
}

Vec2 ScreenCenter() { return Scenes::Everything().WorldBounds().Center(); }

Node& FlyingNodes::Keep(Node& node) {
  // Finished flights leave empty handles behind; sweeping them here stops the list from growing
  // with every flight.
  std::erase_if(_nodes, [](const Handle<Node>& kept) { return !kept; });
  _nodes.emplace_back(node);
  return node;
}

void FlyingNodes::DestroyAll() {
  // The list is emptied before the first node goes, so whatever a destruction sets off finds no
  // half-processed list.
  for (const Handle<Node>& node : std::exchange(_nodes, {})) {
    if (node) node->Destroy();
  }
}

}  // namespace Brackenhold::Game
