// The board's inventory row: one button per shard of the starting stock, with its swatch or icon, name and count,
// outlined while selected. A tap selects the shard under manual placement; under the flying mechanic a press launches
// tiles for as long as it is held. The row also connects the flying tiles to the board once the screen is up.
#pragma once

#include <map>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/pointer.h"
#include "meta/mosaic/board/events/mosaic_event_bus.h"
#include "meta/mosaic/board/views/shard_button_parts.h"

namespace Brackenhold::Meta::Mosaic {

class ShardInventoryManager;
class TilePlacementController;

/// Turns the touches of one shard's button into the two placement gestures.
class MosaicInventoryButtonInput final : public Component, public PointerHandler {
 public:
  void Initialize(const TileShardSO* shardDefinition, TilePlacementController* placementController, Node* buttonRect);
  /// Ends the flying press that this button began, if one is in progress.
  void EndFlyingPress();
  bool OwnsFlyingPress() const { return _ownsFlyingPress; }

  void OnPointerPressed(const PointerEvent& event) override;
  void OnPointerReleased(const PointerEvent& /*event*/) override { EndFlyingPress(); }
  void OnPointerLeft(const PointerEvent& /*event*/) override { EndFlyingPress(); }
  void OnPointerClicked(const PointerEvent& event) override;

 private:
  void OnDeactivated() override { EndFlyingPress(); }

  const TileShardSO* _shard = nullptr;
  Handle<TilePlacementController> _controller;
  Handle<Node> _sourceRect;
  bool _ownsFlyingPress = false;
};

struct InventoryButtonView : ShardButtonParts {
  static InventoryButtonView Create(Node& parent, const TileShardSO& shard, TilePlacementController* controller);
};

class MosaicInventoryView final : public Component {
 public:
  void Configure(Node* inventoryContent, TilePlacementController* controller, ShardInventoryManager* inventory,
                 MosaicEventBus* bus);
  void RegisterFlyingPresentation();
  void BuildButtons();
  void Subscribe();
  const std::map<const TileShardSO*, InventoryButtonView>& Buttons() const { return _row.Buttons(); }

 private:
  void OnStarted() override { StartRoutine(StartRoutineAfterAFrame()); }
  void OnDestroyed() override;
  Routine StartRoutineAfterAFrame();

  void HandleInventoryChanged(const InventoryChangedEvent& event);
  void HandleShardSelected(const ShardSelectedEvent& event);

  Handle<Node> _content;
  Handle<TilePlacementController> _placementController;
  Handle<ShardInventoryManager> _inventoryManager;
  Handle<MosaicEventBus> _eventBus;
  ShardButtonRow<InventoryButtonView> _row;
};

}  // namespace Brackenhold::Meta::Mosaic
