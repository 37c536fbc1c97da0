/*
 * Rebuilds a node and its descendants under another parent, taking over only what shows.
 * CopySubtree recurses with each node's local values; CopyVisuals then re-anchors the topmost copy
 * and lays it over the source.
 */
#include "engine/ui/visual_copy.h"

#include <stdexcept>

#include "engine/scene/node.h"
#include "engine/ui/enabled_components.h"
#include "engine/ui/graphic.h"
#include "engine/ui/group.h"
#include "engine/ui/mask.h"

namespace Brackenhold::inline Engine {
namespace {

Node& CopySubtree(const Node& source, Node& parent) {
  Node& copy = parent.AddChild(source.Name()).SetActive(source.IsActiveSelf());
  copy.SetAnchors(source.AnchorMin(), source.AnchorMax()).SetPivot(source.Pivot()).SetSize(source.Size());
  copy.SetPosition(source.Position()).SetScale(source.Scale()).SetRotation(source.Rotation());

  // Disabled graphics are copied and stay disabled, while a disabled mask or group is left out.
  for (const Graphic* graphic : source.GetAll<Graphic>()) graphic->CopyTo(copy).SetEnabled(graphic->IsEnabled());
  if (const auto* mask = FindEnabled<Mask>(source)) {
    copy.Add<Mask>({.shaped = mask->IsShaped(), .showsGraphic = mask->ShowsGraphic()});
  }
  if (const auto* group = FindEnabled<Group>(source)) copy.Add<Group>().SetOpacity(group->Opacity());
  for (const Node* child : source.Children()) CopySubtree(*child, copy);
  return copy;
}

}  // namespace

Node& CopyVisuals(const Node& source, Node& parent) {
  // Inside the source, the new copy would join the children still being walked, and the recursion
  // would not end.
  if (parent.IsInside(source)) throw std::logic_error("A node cannot be copied into itself: " + source.Path());
  Node& copy = CopySubtree(source, parent);
  // The source's anchors refer to its old parent's rectangle, so the topmost copy gets centred
  // ones and its size before it is placed in the world.
  copy.SetAnchors(Anchor::kCenter, Anchor::kCenter).SetSize(source.Size());
  return copy.SetWorldTransform(source.WorldTransform());
}

}  // namespace Brackenhold::inline Engine
