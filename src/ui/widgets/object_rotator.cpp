#include "ui/widgets/object_rotator.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace Brackenhold::Ui {

void ObjectRotator::StartRotation() {
  StopRotation();
  Tweens::Rotation(GetNode())
      .By(std::remainder(_wiring.rotationSpeed, 360.0f), 1)
      .SetEase(_wiring.rotationEse)
      .SetLoops(_wiring.isLoopRotation ? Tween::kForever : 1, Loop::Incremental)
      .SetOwner(this);
}

void ObjectRotator::StopRotation() {
  Tweens::Kill(this);
  Tweens::Kill(&GetNode());
}

}  // namespace Brackenhold::Ui
