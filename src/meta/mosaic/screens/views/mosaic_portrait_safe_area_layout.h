// Fits the fill panel's content, designed at one portrait size, into the safe area it stands on: centred in it and
// scaled down as far as the tighter side needs.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"

namespace Brackenhold::Meta::Mosaic {

class MosaicPortraitSafeAreaLayout final : public Component {
 public:
  struct Wiring {
    Node& contentRoot;
    Vec2 referenceSize{Screen::kCanvasWidth, Screen::kDesignHeight};
  };

  explicit MosaicPortraitSafeAreaLayout(const Wiring& wiring) : _wiring(wiring) { TickOnlyInFramesThatRun(); }

  void Refresh();

 private:
  void OnActivated() override;
  void LateTick() override { Refresh(); }
  void OnRectResized() override { Refresh(); }

  Wiring _wiring;
  Handle<Node> _panelRect;
  Vec2 _lastPanelSize{0};
};

}  // namespace Brackenhold::Meta::Mosaic
