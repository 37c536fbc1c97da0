// A node that asks its row or column for the height of a node inside it, which stands on it by anchors.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_item.h"

namespace Brackenhold::inline Engine {

/// As the content needs it at the node's width: for a frame whose content moves inside it, as a card that slides in,
/// which its own group would hold in place.
///   card.Add<ContentHeight>(ContentHeight::Wiring{.content = column});
class ContentHeight final : public Component, public LayoutItem {
 public:
  struct Wiring {
    Node& content;
    /// Its share of the room that is left, as for `LayoutHints`; 0 keeps the content's height.
    float flexible = 0;
  };

  explicit ContentHeight(const Wiring& wiring) : _content(wiring.content), _flexible(wiring.flexible) {}

  SizeWish WishedWidth() override { return {}; }
  SizeWish WishedHeight(float width) override {
    const float height = Layout::WishedHeight(_content, width).preferred;
    return {.min = height, .preferred = height, .flexible = _flexible};
  }
  LayoutItem* AsLayoutItem() override { return this; }

 private:
  Node& _content;
  float _flexible;
};

}  // namespace Brackenhold::inline Engine
