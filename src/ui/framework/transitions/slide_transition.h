// Panels that slide in from beyond an edge of the screen.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "ui/framework/transitions/panel_transition.h"

namespace Brackenhold::Ui {

class SlideTransitionComponent : public TimedTransitionComponent {
 public:
  struct Wiring {
    Node& rootBlock;
    float showDuration = 0.3f;
    Ease showEase = Ease::OutCubic;
    float showDelay = 0;
    float hideDuration = 0.3f;
    Ease hideEase = Ease::InCubic;
    float hideDelay = 0;
    /// In canvas units. Unless set, the screen's width or height.
    std::optional<float> customOffScreenOffset;
    /// Leaves the way it came; otherwise by the opposite edge.
    bool hasBackwardTransition = true;
    bool useUnscaledTime = false;
  };

  float OffScreenOffset() const;
  void ResetTransition() override;

 protected:
  /// `towardsEdge` is the unit vector from the resting place to where the slide starts.
  SlideTransitionComponent(const Wiring& wiring, Vec2 towardsEdge);

 private:
  void OnCreated() override;
  Tween AnimateIn(float duration) override;
  Tween AnimateOut(float duration) override;

  Vec2 _towardsEdge;
  std::optional<float> _customOffScreenOffset;
  bool _hasBackwardTransition;
  Vec2 _originalAnchoredPosition{0};
};

class SlideFromRightTransitionComponent final : public SlideTransitionComponent {
 public:
  explicit SlideFromRightTransitionComponent(const Wiring& wiring) : SlideTransitionComponent(wiring, {1, 0}) {}
};

class SlideFromBottomTransitionComponent final : public SlideTransitionComponent {
 public:
  explicit SlideFromBottomTransitionComponent(const Wiring& wiring) : SlideTransitionComponent(wiring, {0, -1}) {}
};

}  // namespace Brackenhold::Ui
