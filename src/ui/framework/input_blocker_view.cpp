#include "ui/framework/input_blocker_view.h"

#include "engine/ui/shape.h"

namespace Brackenhold::Ui {

InputBlockerView& BuildInputBlockerView(Node& parent) {
  Node& root = parent.AddChild("InputBlocker").Stretch();
  Shape& cover = root.Add<Shape>();
  cover.SetColor(Color::Clear());
  cover.SetBlocksTouch(true);
  return root.Add<InputBlockerView>();
}

}  // namespace Brackenhold::Ui
