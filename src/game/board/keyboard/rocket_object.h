// The dart that flies from the remove-letters button to a key that it takes out of play.
#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/core/delegate.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/particle_emitter.h"

namespace Brackenhold::Game::Board {

class RocketObject final : public Component {
 public:
  struct Wiring {
    /// Played where the dart lands. It stays there for a second after the dart is gone.
    ParticleEmitter& cloudParticle;
    SoundClip launchAudio;
    SoundClip impactAudio;
  };

  explicit RocketObject(const Wiring& wiring)
      : _cloudParticle(&wiring.cloudParticle), launchAudio(wiring.launchAudio), impactAudio(wiring.impactAudio) {}

  /// Called with the dart's letter when it lands, just before it goes.
  Delegate<char16_t> onComplete;

  /// Places the dart at `start`.
  void Initialize(char16_t letter, const Node& start);
  /// Shows the dart after `delay` scaled seconds and flies it to `destination`.
  void LaunchRocket(Node& destination, float delay);

 private:
  void OnComplete();
  Routine PlayLaunchSound(float delay) const;

  ParticleEmitter* _cloudParticle;
  SoundClip launchAudio;
  SoundClip impactAudio;
  char16_t _letter = 0;
};

/// Builds a dart, hidden, under `parent`.
RocketObject& BuildRocketObject(Node& parent);

}  // namespace Brackenhold::Game::Board
