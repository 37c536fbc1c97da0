// One region's button on a board made of a button per region: it selects its region when clicked, glows faintly when
// the selected shard can restore it, and swells on a success or shakes on a refusal.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "meta/mosaic/board/events/mosaic_event_bus.h"

namespace Brackenhold::Meta::Mosaic {

class ShardInventoryManager;
class TilePatternManager;
class TilePlacementController;

class MosaicRegionButton final : public Component {
 public:
  /// The overlay's alpha: almost invisible, a little stronger where the selected shard fits and is in stock.
  static constexpr float kRestingAlpha = 0.001f;
  static constexpr float kFittingAlpha = 0.012f;

  void Initialize(const TilePatternRegionDefinition* regionDefinition, TilePatternManager* patternManager,
                  ShardInventoryManager* inventoryManager, TilePlacementController* placementController,
                  MosaicEventBus* eventBus);
  void HandleClicked();
  void RefreshState();
  void PlayFeedback(bool success);
  void Subscribe();
  void Unsubscribe();
  bool IsPlayingFeedback() const { return static_cast<bool>(_feedbackRoutine); }

 private:
  void OnDestroyed() override;
  Routine FeedbackRoutine(bool success);

  void HandleShardSelected(const ShardSelectedEvent& /*event*/) { RefreshState(); }
  void HandleInventoryChanged(const InventoryChangedEvent& /*event*/) { RefreshState(); }
  void HandleRegionCompleted(const RegionCompletedEvent& event);
  void HandlePlacementRejected(const PlacementRejectedEvent& event);

  const TilePatternRegionDefinition* _definition = nullptr;
  Handle<TilePatternManager> _patternManager;
  Handle<ShardInventoryManager> _inventoryManager;
  Handle<TilePlacementController> _placementController;
  Handle<MosaicEventBus> _eventBus;
  Handle<Button> _button;
  Handle<Graphic> _image;
  /// What the feedback swells and shakes.
  Handle<Node> _ownRect;
  RoutineHandle _feedbackRoutine;
  bool _subscribed = false;
};

}  // namespace Brackenhold::Meta::Mosaic
