/*
 * Works out interaction and opacity afresh at each question, by recursion from the node up to the
 * root; a node without an enabled group counts as yes and as 1.
 */
#include "engine/ui/group.h"

#include <utility>

#include "engine/ui/enabled_components.h"

namespace Brackenhold::inline Engine {

bool Group::AllowsInteraction(const Node& node) {
  const Group* group = FindEnabled<Group>(node);
  return (!group || group->_interactable) && (!node.Parent() || AllowsInteraction(*node.Parent()));
}

float Group::OpacityOf(const Node& node) {
  const Group* group = FindEnabled<Group>(node);
  return (group ? group->_opacity : 1) * (node.Parent() ? OpacityOf(*node.Parent()) : 1);
}

void Group::SetOpacity(float opacity) {
  opacity = Clamp01(opacity);
  // Setting the same opacity again asks for no redraw.
  if (std::exchange(_opacity, opacity) != opacity) GetNode().RequestRedraw();
}

}  // namespace Brackenhold::inline Engine
