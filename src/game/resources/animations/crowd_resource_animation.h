// A crowd of small icons bursts out under a "+25" and streams into the counter while the number counts up.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/ui/group.h"
#include "game/resources/animations/base_resource_transition_animation.h"

namespace Brackenhold::Game {

class CrowdResourceAnimation : public BaseResourceTransitionAnimation {
 public:
  struct Wiring {
    CounterParts counter;
    // Templates, which build in the middle of the root.
    Node& (*resourceToAnimate)(Node& root, const Sprite& icon);
    Group& (*amountPopupPrefab)(Node& root, int amount);
    std::span<const SoundClip> resourceGainSfx;
  };

  explicit CrowdResourceAnimation(const Wiring& wiring) : CrowdResourceAnimation(wiring, Pace{}) {}

  Routine Animate(int lastAmount, int newAmount) override;
  /// With `preserveVisuals` the icons fly on, and a running count-up goes on until the next one takes over.
  void CancelAnimation(bool preserveVisuals) override;

 protected:
  /// In seconds, and the easing of the icons' scatter.
  struct Pace {
    float scaleDuration = 0.4f;
    float moveDuration = 0.5f;
    /// The bounds of the pause between two icons.
    float minDelay = 0.01f;
    float maxDelay = 0.02f;
    /// As the last icons land, and faded out before the view that paid leaves for the next screen.
    float popupFadeOutAt = 1.1f;
    Ease scaleEase = Ease::OutBack;
    Ease moveEase = Ease::OutExpo;
  };

  CrowdResourceAnimation(const Wiring& wiring, const Pace& pace)
      : BaseResourceTransitionAnimation(wiring.counter), _wiring(wiring), _pace(pace) {}

  virtual int IconCount(int gain) const;

 private:
  struct Burst {
    int lastAmount = 0;
    int newAmount = 0;
    int version = 0;
    std::vector<Handle<Node>> icons;
    TaskSource<> firstArrival;
  };

  void ShowAmountPopup(int gain);
  Routine RunBurst(std::shared_ptr<Burst> burst);
  void Scatter(Node& icon);
  void FlyToCounter(Node& icon, const std::shared_ptr<Burst>& burst);
  void OnIconArrived(const Burst& burst);
  Task<> PauseBetweenIcons() const;

  Wiring _wiring;
  Pace _pace;
};

/// The slower and smaller crowd of a progress bar.
class CrowdResourceAnimationForProgressBar final : public CrowdResourceAnimation {
 public:
  explicit CrowdResourceAnimationForProgressBar(const Wiring& wiring)
      : CrowdResourceAnimation(wiring,
                               {.moveDuration = 0.7f, .minDelay = 0.05f, .maxDelay = 0.1f, .popupFadeOutAt = 1}) {}

 private:
  int IconCount(int gain) const override;
};

}  // namespace Brackenhold::Game
