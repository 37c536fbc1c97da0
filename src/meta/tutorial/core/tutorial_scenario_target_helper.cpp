/*
 * Marks a node and passes its id to the context, marking first on the way in so that the id
 * already leads to the node.
 */
#include "meta/tutorial/core/tutorial_scenario_target_helper.h"

#include "meta/tutorial/core/tutorial_context.h"

namespace Brackenhold::Meta::Tutorial::TutorialScenarioTargetHelper {

void PointTo(const TutorialContext* context, Node* object, TutorialTargetId id) {
  if (!context || !object) return;
  AddTarget(object, id);
  context->PointTo(id);
}

void Enable(const TutorialContext* context, Node* object, TutorialTargetId id) {
  if (!context || !object) return;
  AddTarget(object, id);
  context->EnableTarget(id);
}

// The context hears of it while the mark still stands; without a context the mark is removed all
// the same.
void DisableAndRemove(const TutorialContext* context, Node* object, TutorialTargetId id) {
  if (context) context->DisableTarget(id);
  RemoveTarget(object, id);
}

}  // namespace Brackenhold::Meta::Tutorial::TutorialScenarioTargetHelper
