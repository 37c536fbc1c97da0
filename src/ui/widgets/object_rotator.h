// Keeps its node turning. Nothing starts it by itself.
#pragma once

#include "engine/core/ease.h"
#include "engine/scene/component.h"

namespace Brackenhold::Ui {

class ObjectRotator : public Component {
 public:
  struct Wiring {
    /// Degrees a second, anticlockwise; more than half a turn goes the shorter way round.
    float rotationSpeed = 30;
    /// Otherwise it turns for one second.
    bool isLoopRotation = true;
    Ease rotationEse = Ease::Linear;
  };

  explicit ObjectRotator(const Wiring& wiring) : _wiring(wiring) {}

  void StartRotation();
  /// Ends every tween of the node.
  void StopRotation();
  void Refresh() { StartRotation(); }

 private:
  void OnDeactivated() override { StopRotation(); }

  Wiring _wiring;
};

}  // namespace Brackenhold::Ui
