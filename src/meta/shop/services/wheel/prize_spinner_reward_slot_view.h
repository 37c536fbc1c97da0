// One segment's prize on the wheel: its picture and amount, turned to face outward from the hub.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace Brackenhold::Meta::Shop {

class PrizeSpinnerAnimationController;

/// Finds the wheel's animation among its parents, and keeps its up pointing away from the animation's hub cap.
class PrizeSpinnerRewardSlotView final : public Component {
 public:
  struct Wiring {
    Picture* icon = nullptr;
    Label* amountText = nullptr;
  };

  explicit PrizeSpinnerRewardSlotView(const Wiring& wiring) : _wiring(wiring) { TickOnlyInFramesThatRun(); }

  void SetReward(const Sprite& rewardIcon, int amount);
  bool IsConfigured() const { return _wiring.icon && _wiring.amountText; }

 private:
  void OnActivated() override { FaceOutward(); }
  void LateTick() override { FaceOutward(); }

  void FaceOutward();

  Wiring _wiring;
  PrizeSpinnerAnimationController* _spinner = nullptr;
  /// The parent under which `_spinner` was found.
  const Node* _parent = nullptr;
};

}  // namespace Brackenhold::Meta::Shop
