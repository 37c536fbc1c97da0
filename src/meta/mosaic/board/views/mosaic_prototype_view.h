// The status panel of a bare test board: the selected shard, what to do next under the active mechanic, the outcome
// of each placement in words, and the restored count with a bar.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "meta/mosaic/board/events/mosaic_event_bus.h"

namespace Brackenhold::Meta::Mosaic {

class TilePatternManager;
class TilePlacementController;

class MosaicPrototypeView final : public Component {
 public:
  void Configure(TilePatternManager* patternManager, MosaicEventBus* eventBus, Label* selectedShardText,
                 Label* progressText, Label* statusText, Picture* progressFill,
                 TilePlacementController* placementController);
  void SetStatus(const std::string& message);
  void UpdateProgress();
  void RefreshMechanicInstructions();
  bool UsesWholeFamilyShards() const;

 private:
  void OnStarted() override;
  void OnDestroyed() override;

  void HandleShardSelected(const ShardSelectedEvent& event);
  void HandleRegionCompleted(const RegionCompletedEvent& event);
  void HandleShardFamilyRestored(const ShardFamilyRestoredEvent& event);
  void HandlePlacementRejected(const PlacementRejectedEvent& event);
  void HandlePatternCompleted(const PatternCompletedEvent& event);
  void HandlePlacementMechanicChanged(const PlacementMechanicChangedEvent& event);
  void HandleRegionReservationChanged(const RegionReservationChangedEvent& event);
  void HandlePatternLoaded(const PatternLoadedEvent& event);

  Handle<TilePatternManager> _patternManager;
  Handle<MosaicEventBus> _eventBus;
  Handle<TilePlacementController> _placementController;
  Handle<Label> _selectedShardText;
  Handle<Label> _progressText;
  Handle<Label> _statusText;
  Handle<Picture> _progressFill;
};

}  // namespace Brackenhold::Meta::Mosaic
