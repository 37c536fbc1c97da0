// One token with the amount pops up and glides into the counter.
#pragma once

#include <span>

#include "engine/audio/sound_clip.h"
#include "game/resources/animations/base_resource_transition_animation.h"
#include "game/resources/animations/single_resource_animation_object.h"

namespace Brackenhold::Game {

class SingleResourceTransitionAnimation : public BaseResourceTransitionAnimation {
 public:
  struct Wiring {
    CounterParts counter;
    TokenTemplate resourceAnimationObjectPrefab;
    std::span<const SoundClip> resourceGainSfx;
  };

  explicit SingleResourceTransitionAnimation(const Wiring& wiring)
      : BaseResourceTransitionAnimation(wiring.counter), _wiring(wiring) {}

  Routine Animate(int lastAmount, int newAmount) override;

 protected:
  // The token's timing in seconds, its shrunken scale and its easing.
  static constexpr float scaleDuration = 0.3f;
  static constexpr float scaleDownDuration = 0.3f;
  static constexpr float moveDuration = 0.7f;
  static constexpr float scaleDownTarget = 0.5f;
  static constexpr Ease scaleUpEase = Ease::OutBack;
  static constexpr Ease scaleDownEase = Ease::OutBack;
  static constexpr Ease moveEase = Ease::OutExpo;

  Node& CreateToken(std::string_view amount);
  /// Grows the token from one scale to the other, holds it and flies it in. It is destroyed as the counter pulses.
  Tween Launch(Node& token, float fromScale, float toScale);

 private:
  Wiring _wiring;
};

/// The token of an unlimited period. Its amounts are minutes; it makes no sound and leaves the number alone.
class UnLimitedResourceTransitionAnimation final : public SingleResourceTransitionAnimation {
 public:
  using SingleResourceTransitionAnimation::SingleResourceTransitionAnimation;

  /// Ends at once; the token flies on.
  Routine Animate(int lastAmount, int newAmount) override;
};

}  // namespace Brackenhold::Game
