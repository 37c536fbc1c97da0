/*
 * Builds a stretched child node that carries a fully clear shape and the blocking panel.
 */
#include "ui/framework/input_blocker_view.h"

#include "engine/ui/shape.h"

namespace Brackenhold::Ui {

InputBlockerView& BuildInputBlockerView(Node& parent) {
  Node& root = parent.AddChild("InputBlocker").Stretch();
  root.Add<Shape>({.color = Color::Clear()});
  return root.Add<InputBlockerView>();
}

}  // namespace Brackenhold::Ui
