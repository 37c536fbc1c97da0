// A panel whose block grows to its size and shrinks away again. It changes the size, not the scale.
#pragma once

#include "engine/core/math.h"
#include "engine/tween/tween_property.h"
#include "ui/framework/transitions/panel_transition.h"

namespace Brackenhold::Ui {

class ResizeTransitionStrategy final : public TimedTransitionComponent {
 public:
  struct Wiring {
    Node& rootBlock;
    float showDuration = 0.3f;
    Ease showEase = Ease::OutBack;
    float showDelay = 0;
    float hideDuration = 0.3f;
    Ease hideEase = Ease::InBack;
    float hideDelay = 0;
    Vec2 startSizeMultiplier{0};
    Vec2 endSizeMultiplier{1};
    /// Hides to the start size; otherwise to `hideEndSizeMultiplier`.
    bool reverseShowForHide = true;
    Vec2 hideEndSizeMultiplier{0};
    /// Uses the larger part of a multiplier for both axes.
    bool maintainAspectRatio = false;
    bool useUnscaledTime = false;
  };

  explicit ResizeTransitionStrategy(const Wiring& wiring) : TimedTransitionComponent(wiring), _wiring(wiring) {}

  void SetReverseShowForHide(bool reverse) { _wiring.reverseShowForHide = reverse; }
  void SetMaintainAspectRatio(bool maintain) { _wiring.maintainAspectRatio = maintain; }
  void SetStartSizeMultiplier(Vec2 multiplier) { _wiring.startSizeMultiplier = multiplier; }
  void SetEndSizeMultiplier(Vec2 multiplier) { _wiring.endSizeMultiplier = multiplier; }

  void ResetTransition() override;

 private:
  Tween AnimateIn(float duration) override;
  Tween AnimateOut(float duration) override;
  /// The first call captures the layout.
  Vec2 SizeFor(Vec2 multiplier);
  TweenProperty BlockSize() const;

  Wiring _wiring;
  // Taken at the first play, once the layout has settled.
  bool _originalLayoutCaptured = false;
  Vec2 _originalSizeDelta{0};
  Vec2 _originalRectSize{0};
};

}  // namespace Brackenhold::Ui
