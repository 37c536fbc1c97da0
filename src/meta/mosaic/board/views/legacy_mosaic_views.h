// The older status panel and inventory strip of a bare tap-to-place test board. They know nothing of flying tiles,
// family shards or reservations; no screen of the game makes them.
#pragma once

#include <map>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "meta/mosaic/board/events/mosaic_event_bus.h"
#include "meta/mosaic/board/views/shard_button_parts.h"

namespace Brackenhold::Meta::Mosaic {

class ShardInventoryManager;
class TilePatternManager;
class TilePlacementController;

// Holds no counts or selection of its own: everything shown comes from an event or from the
// pattern manager, so UpdateProgress can be called at any time and as often as wanted.
class LegacyMosaicPrototypeView final : public Component {
 public:
  void Configure(TilePatternManager* manager, MosaicEventBus* bus, Label* selectedText, Label* progressLabel,
                 Label* statusLabel, Picture* fillImage);
  void SetStatus(const std::string& message);
  // Does nothing without a pattern manager, and leaves the status line alone.
  void UpdateProgress();

 private:
  void OnStarted() override;
  void OnDestroyed() override;

  void HandleShardSelected(const ShardSelectedEvent& event);
  void HandleRegionCompleted(const RegionCompletedEvent& event);
  void HandlePlacementRejected(const PlacementRejectedEvent& event);
  void HandlePatternCompleted(const PatternCompletedEvent& event);

  // Handles, not raw pointers, as the parts belong to other nodes and may be gone before this
  // panel; each method tests the ones it uses.
  Handle<TilePatternManager> _patternManager;
  Handle<MosaicEventBus> _eventBus;
  Handle<Label> _selectedShardText;
  Handle<Label> _progressText;
  Handle<Label> _statusText;
  Handle<Picture> _progressFill;
};

/// A swatch and no icon; a click selects the shard.
struct LegacyInventoryButtonView : ShardButtonParts {
  // The signature matches what ShardButtonRow's Build takes as its factory, so a change here has
  // to suit that call too.
  static LegacyInventoryButtonView Create(Node& parent, const TileShardSO& shard, TilePlacementController* controller);
};

// The row is filled a frame after the start, so Buttons() may be empty until then, or for longer
// if a reference was missing.
class LegacyMosaicInventoryView final : public Component {
 public:
  void Configure(Node* inventoryContent, TilePlacementController* controller, ShardInventoryManager* inventory,
                 MosaicEventBus* bus);
  void BuildButtons();
  // A reference to the row's own map, not a copy: it shows later changes and is valid only while
  // this view lives.
  const std::map<const TileShardSO*, LegacyInventoryButtonView>& Buttons() const { return _row.Buttons(); }

 private:
  void OnStarted() override { StartRoutine(BuildAfterAFrame()); }
  void OnDestroyed() override;
  Routine BuildAfterAFrame();

  void HandleInventoryChanged(const InventoryChangedEvent& event);
  void HandleShardSelected(const ShardSelectedEvent& event);

  Handle<Node> _content;
  Handle<TilePlacementController> _placementController;
  Handle<ShardInventoryManager> _inventoryManager;
  Handle<MosaicEventBus> _eventBus;
  ShardButtonRow<LegacyInventoryButtonView> _row;
};

}  // namespace Brackenhold::Meta::Mosaic
