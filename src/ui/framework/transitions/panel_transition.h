// How a panel comes and goes. A transition stands on the panel's root node, where the panel finds it.
#pragma once

#include "engine/core/delegate.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Brackenhold::Ui {

class IPanelTransitionComponent {
 public:
  virtual ~IPanelTransitionComponent() = default;

  virtual void PlayShowTransition(Callback onComplete) = 0;
  virtual void PlayHideTransition(Callback onComplete) = 0;
  /// Puts the animated element back in its resting state.
  virtual void ResetTransition() = 0;
};

class BaseTransitionComponent : public Component, public IPanelTransitionComponent {
 public:
  void ResetTransition() override { KillCurrentTween(); }
  /// Stops the running animation without its callback.
  void KillCurrentTween() const;
  /// Ends the running animation at once where it would end, with its callback.
  void CompleteCurrentTween() const;

 protected:
  explicit BaseTransitionComponent(Node& rootBlock) : _rootBlock(rootBlock) {}

  Node& _rootBlock;
};

/// The base of the transitions that are one tween each way, with its length and ease open to change.
class TimedTransitionComponent : public BaseTransitionComponent {
 public:
  void SetShowDuration(float duration) { _show.duration = duration; }
  void SetHideDuration(float duration) { _hide.duration = duration; }
  void SetShowEase(Ease ease) { _show.ease = ease; }
  void SetHideEase(Ease ease) { _hide.ease = ease; }

  /// A play that begins during another ends that one without its callback.
  void PlayShowTransition(Callback onComplete) final;
  void PlayHideTransition(Callback onComplete) final;

 protected:
  template <class Wiring>
  explicit TimedTransitionComponent(const Wiring& wiring)
      : BaseTransitionComponent(wiring.rootBlock),
        _show{wiring.showDuration, wiring.showEase, wiring.showDelay},
        _hide{wiring.hideDuration, wiring.hideEase, wiring.hideDelay},
        _useUnscaledTime(wiring.useUnscaledTime) {}

  virtual Tween AnimateIn(float duration) = 0;
  virtual Tween AnimateOut(float duration) = 0;

 private:
  struct Timing {
    float duration;
    Ease ease;
    float delay;
  };

  Tween Timed(const Tween& tween, const Timing& timing) const;

  Timing _show;
  Timing _hide;
  bool _useUnscaledTime;
};

}  // namespace Brackenhold::Ui
