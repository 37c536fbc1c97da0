// A countdown label on a block that slides in and out.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"

namespace Brackenhold::Ui {

class UITimer final : public Component {
 public:
  struct Wiring {
    Label& timerText;
    /// It is built where it stands when shown.
    Node& timerObject;
    Vec2 hidePosition{0};
  };

  explicit UITimer(const Wiring& wiring) : _wiring(wiring) {}

  void ShowTimer();
  void HideTimer();
  void HideTimerWithAnimation();
  /// Writes hours, minutes and seconds; a tick is 100 ns.
  void UpdateTimerByTick(std::int64_t ticks);

 private:
  void OnCreated() override { CacheInitialPosition(); }
  Vec2 CacheInitialPosition();
  void Slide(bool show, Ease ease);

  Wiring _wiring;
  std::optional<Vec2> _initialPosition;
  /// Empty at first, so that the first show or hide always acts.
  std::optional<bool> _isShown;
  Tween _moveTween;
};

}  // namespace Brackenhold::Ui
