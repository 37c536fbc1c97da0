#include "ui/widgets/object_rotator.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace Brackenhold::Ui {

void ObjectRotator::StartRotation() {
  EndTweens();
  _isTurning = true;
  if (!IsActiveAndEnabled()) return;
  Tweens::Rotation(GetNode())
      .By(std::remainder(_wiring.rotationSpeed, 360.0f), 1)
      .SetEase(_wiring.rotationEse)
      .SetLoops(_wiring.isLoopRotation ? Tween::kForever : 1, Loop::Incremental)
      .SetOwner(this);
}

void ObjectRotator::StopRotation() {
  _isTurning = false;
  EndTweens();
}

// A rotation started while its node was away, or stopped by its going, goes on.
void ObjectRotator::OnActivated() {
  if (_isTurning) StartRotation();
}

void ObjectRotator::EndTweens() {
  Tweens::Kill(this);
  Tweens::Kill(&GetNode());
}

}  // namespace Brackenhold::Ui
