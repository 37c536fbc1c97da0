// The invisible tap target over the picture: a tap anywhere on it finds its region in the pattern's region-id mask.
// With a session it hands the tapped point to the session; without one it finds the region itself and hands it to the
// placement controller.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/pointer.h"

namespace Brackenhold::Meta::Mosaic {

class IMosaicRestorationSession;
class MosaicEventBus;
class ShardInventoryManager;
class TilePatternManager;
class TilePatternSO;
class TilePlacementController;

class MosaicRegionInputLayer final : public Component, public PointerHandler {
 public:
  void Configure(Node* regionLayer, TilePatternManager* patternManager, ShardInventoryManager* inventoryManager,
                 TilePlacementController* placementController, MosaicEventBus* eventBus);
  void Configure(Node* regionLayer, IMosaicRestorationSession* session);

  void OnPointerClicked(const PointerEvent& event) override;

 private:
  void OnCreated() override;
  void SelectRegionAt(const TilePatternSO& pattern, Vec2 point);

  Handle<Node> _regionLayer;
  Handle<TilePatternManager> _patternManager;
  Handle<ShardInventoryManager> _inventoryManager;
  Handle<TilePlacementController> _placementController;
  Handle<MosaicEventBus> _eventBus;
  Handle<IMosaicRestorationSession> _session;
};

}  // namespace Brackenhold::Meta::Mosaic
