// Keeps room in a label's node for the tallest of several texts, so that a box that shows them one after another
// keeps its size, and what stands below the text stays where it is.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/layout_item.h"

namespace Brackenhold::inline Engine {

///   text.GetNode().Add<TextRoom>().SetTexts({first, second, third});
///
/// The node's label measures each text in its own style, at the width the node is given.
class TextRoom final : public Component, public LayoutItem {
 public:
  /// None leaves the label's own wish alone.
  void SetTexts(std::vector<std::string> texts);

  SizeWish WishedWidth() override { return {}; }
  SizeWish WishedHeight(float width) override;
  LayoutItem* AsLayoutItem() override { return this; }

 private:
  void OnActivated() override { RequestLayout(GetNode()); }
  void OnDeactivated() override { RequestLayout(GetNode()); }

  std::vector<std::string> _texts;
};

}  // namespace Brackenhold::inline Engine
