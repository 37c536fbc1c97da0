// Keeps its node turning. Nothing starts it by itself; once started, it turns whenever its node is active.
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

  /// On a node that is not active, it starts when the node is.
  void StartRotation();
  /// Ends every tween of the node.
  void StopRotation();
  void Refresh() { StartRotation(); }

 protected:
  void OnActivated() override;

 private:
  void OnDeactivated() override { EndTweens(); }
  void EndTweens();

  Wiring _wiring;
  bool _isTurning = false;
};

}  // namespace Brackenhold::Ui
