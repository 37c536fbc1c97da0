// The counter of one resource: its icon, its balance, and the time to the next unit or to the end of "∞".
#pragma once

#include <optional>

#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "game/content/unlockable.h"
#include "game/records/resource_definition.h"
#include "game/resources/animations/base_resource_transition_animation.h"
#include "game/resources/resource_variable.h"
#include "ui/widgets/ui_timer.h"

namespace Brackenhold::Game {

/// A gain is animated unless a screen covers the counter; a loss is shown at once.
class ResourceDisplay final : public Component, public IUnlockable {
 public:
  struct Wiring {
    const ResourceDefinition& resourceDefinition;
    ResourceVariable& variable;
    Picture& icon;
    Label& resourceAmount;
    BaseResourceTransitionAnimation& mainTransitionAnimation;
    /// Null for a resource that neither comes back nor can be unlimited.
    Ui::UITimer* uiTimer = nullptr;
  };

  /// The amount changes by events; the timer asks for a frame at each second of its count.
  explicit ResourceDisplay(const Wiring& wiring) : _wiring(wiring) { TickOnlyInFramesThatRun(); }

  /// A counter just appears.
  void UnlockContent() override {}

 private:
  void OnCreated() override;
  void OnActivated() override { InitializeDisplay(); }
  void OnDeactivated() override { StopActiveAnimation(false); }
  void Tick() override;

  void InitializeDisplay();
  void UpdateUI();
  void UpdateTimer();
  bool IsAnimationVisible() const;
  Routine AnimateAmountWithoutChangingUI(int from, int to);
  void StopActiveAnimation(bool preserveVisuals);

  Wiring _wiring;
  ResourceVariableModel _lastState;
  /// The number that is shown, or that the running animation will end on.
  std::optional<int> _lastDisplayedAmount;
  RoutineHandle _activeAnimation;
  bool _wasTimerActive = false;
};

}  // namespace Brackenhold::Game
