// The game's views of one house native ad, which a click on any of them opens, and the handler that a bound view
// gets. The client only binds clicks: the caller draws the content itself.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/pointer.h"

namespace Brackenhold::Ads::House {

struct NativeAdReferences {
  Handle<Node> TitleObject;
  Handle<Node> DescriptionObject;
  Handle<Node> CallToActionObject;
  Handle<Node> IconObject;
  Handle<Node> MainImageObject;
  Handle<Node> ContainerObject;
  std::vector<Handle<Node>> AdditionalObjects;

  static NativeAdReferences ForContainer(Node* container) { return {.ContainerObject = container}; }
  /// The live views: container, title, description, call to action, icon, main image, then the additional ones.
  std::vector<Node*> All() const;
};

class PelmNativeAdClickHandler final : public Component, public PointerHandler {
 public:
  void Bind(std::function<void()> onClick) { _onClick = std::move(onClick); }

 private:
  void OnPointerClicked(const PointerEvent& /*event*/) override {
    if (_onClick) _onClick();
  }

  std::function<void()> _onClick;
};

}  // namespace Brackenhold::Ads::House
