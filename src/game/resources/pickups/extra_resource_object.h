// A pickup: it pops in where it was earned, bobs in its corner, and flies into the prize when the level is won.
#pragma once

#include <span>

#include "engine/audio/sound_clip.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/particle_emitter.h"
#include "game/records/resource_type.h"

namespace Brackenhold::Game {

/// Each move ends the one before. Positions are in world space; a negative or endless time counts as 0.
class ExtraResourceObject final : public Component {
 public:
  struct Wiring {
    ResourceType model = ResourceType::Coin;
    /// The template of the sparks that greet it.
    ParticleEmitter& (*particleSystem)(Node& parent);
    std::span<const SoundClip> resourceGainSfx;
  };
  using Arrival = Delegate<ExtraResourceObject*>;

  explicit ExtraResourceObject(const Wiring& wiring) : model(wiring.model), _wiring(wiring) {}

  void PopInSource(Vec2 position, Arrival callback);
  /// It then floats there.
  void GoToDestination(Vec2 destination, float startScale, float endScale, float duration);
  /// Flies in front of the panels. The callback is expected to destroy the pickup.
  void GoToFinalDestination(const Handle<Node>& destination, float startScale, float endScale, float duration,
                            float delay, Arrival callback);

  const ResourceType model;

 private:
  void OnDeactivated() override { KillAllTweens(); }

  void KillAllTweens() const;
  /// `shrinkAt` is the share of `duration` after which the scale turns to `endScale`.
  Tween Travel(Vec2 destination, float startScale, float endScale, float duration, float shrinkAt) const;
  void StartFloatingAnimation() const;
  void PlayFeedback() const;

  Wiring _wiring;
};

}  // namespace Brackenhold::Game
