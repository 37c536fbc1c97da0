// Lets a scenario mark elements that no screen marks itself, such as a row or a cell of the board.
#pragma once

#include "meta/tutorial/hooks/tutorial_target.h"

namespace Brackenhold::Meta::Tutorial {

class TutorialContext;

/// A null node makes every operation do nothing. `AddTarget` and `RemoveTarget` stand beside the target itself, so that
/// screens below the tutorial can mark their elements too.
namespace TutorialScenarioTargetHelper {

void PointTo(const TutorialContext* context, Node* object, TutorialTargetId id);
void Enable(const TutorialContext* context, Node* object, TutorialTargetId id);
void DisableAndRemove(const TutorialContext* context, Node* object, TutorialTargetId id);

}  // namespace TutorialScenarioTargetHelper
}  // namespace Brackenhold::Meta::Tutorial
