// Lets a scenario mark elements that no screen marks itself, such as a row or a cell of the board.
#pragma once

#include "meta/tutorial/core/tutorial_target.h"

namespace Brackenhold::Tutorial {

class TutorialContext;

/// A null node makes every operation do nothing.
namespace TutorialScenarioTargetHelper {

/// The element's own target, or a new one; it answers to `id` only from now on.
TutorialTarget* AddTarget(Node* object, TutorialTargetId id);
/// Only when the element's target answers to `id`.
void RemoveTarget(Node* object, TutorialTargetId id);
void PointTo(const TutorialContext* context, Node* object, TutorialTargetId id);
void Enable(const TutorialContext* context, Node* object, TutorialTargetId id);
void DisableAndRemove(const TutorialContext* context, Node* object, TutorialTargetId id);

}  // namespace TutorialScenarioTargetHelper
}  // namespace Brackenhold::Tutorial
