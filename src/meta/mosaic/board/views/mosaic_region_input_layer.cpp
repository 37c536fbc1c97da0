/*
 * Turns a tap on the picture into a point from 0 to 1 on each axis of the region layer, then into
 * a region selection. The two Configure overloads choose the route: a session gets the point as it
 * is, while the manager and controller route looks the region up in the pattern's pictures here.
 * That lookup may have to wait for the pictures to be read, so the second route can finish after
 * OnPointerClicked has returned.
 */
#include "meta/mosaic/board/views/mosaic_region_input_layer.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/shape.h"
#include "meta/mosaic/board/events/mosaic_event_bus.h"
#include "meta/mosaic/board/masks/mosaic_pattern_pictures.h"
#include "meta/mosaic/board/model/shard_inventory_manager.h"
#include "meta/mosaic/board/model/tile_pattern_manager.h"
#include "meta/mosaic/board/placement/tile_placement_controller.h"
#include "meta/mosaic/board/session/i_mosaic_restoration_session.h"

namespace Brackenhold::Meta::Mosaic {

void MosaicRegionInputLayer::OnCreated() {
  Graphic* image = GetNode().Get<Graphic>();
  // An existing Graphic is reused; otherwise a Shape is added to take the touches.
  if (!image) image = &GetNode().Add<Shape>();
  if (!image) {
    Log::Error("MosaicRegionInputLayer requires an Image for raycast input.");
    return SetEnabled(false);
  }
  // Almost invisible, but the whole rectangle takes taps.
  image->SetColor(Color::White().WithAlpha(0.001f));
  image->SetBlocksTouch(true);
}

void MosaicRegionInputLayer::Configure(Node* regionLayer, TilePatternManager* patternManager,
                                       ShardInventoryManager* inventoryManager,
                                       TilePlacementController* placementController, MosaicEventBus* eventBus) {
  _regionLayer = regionLayer;
  _patternManager = patternManager;
  _inventoryManager = inventoryManager;
  _placementController = placementController;
  _eventBus = eventBus;
  // Each overload clears what the other sets, because OnPointerClicked prefers a session whenever
  // there is one.
  _session = nullptr;
}

void MosaicRegionInputLayer::Configure(Node* regionLayer, IMosaicRestorationSession* session) {
  _regionLayer = regionLayer;
  const auto* owner = dynamic_cast<const Object*>(session);
  // The handle needs the Object behind the interface. A null session, or one that is no Object,
  // leaves this null, and taps then do nothing because the manager is cleared too.
  _session = owner ? Handle<IMosaicRestorationSession>(*session, *owner) : nullptr;
  _patternManager = nullptr;
  _inventoryManager = nullptr;
  _placementController = nullptr;
  _eventBus = nullptr;
}

void MosaicRegionInputLayer::OnPointerClicked(const PointerEvent& event) {
  if (!_regionLayer) return;
  const TilePatternSO* pattern = _patternManager ? _patternManager->ActivePattern() : nullptr;
  if (!_session && (!pattern || !_placementController)) return;
  const Rect rect = _regionLayer->LocalRect();
  // A layer without area would make the division below divide by zero.
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  const Vec2 local = _regionLayer->WorldToLocal(event.position);
  // With a rect from (-200, -100) sized 400 by 200, local (100, 0) becomes (0.75, 0.5). A tap
  // outside the layer is moved to its nearest edge.
  const Vec2 point = glm::clamp((local - rect.min) / rect.Size(), Vec2(0), Vec2(1));

  if (IMosaicRestorationSession* session = _session.Get()) {
    session->TrySelectRegionAt(point);
    return;
  }
  const Task<SharedPatternPictures> reading = MosaicPatternPictureReader::Read(*pattern);
  if (reading.IsDone()) return SelectRegionAt(*pattern, point);
  // As a session does: the tap waits for the mask, behind the taps before it.
  reading.OnDone({this, [this, pattern, point] {
                    // The active pattern may have changed during the wait; a tap meant for the
                    // former picture is then dropped.
                    if (_patternManager && _patternManager->ActivePattern() == pattern) SelectRegionAt(*pattern, point);
                  }});
}

void MosaicRegionInputLayer::SelectRegionAt(const TilePatternSO& pattern, Vec2 point) {
  const SharedPatternPictures pictures = MosaicPatternPictureReader::IfRead(pattern);
  const TilePatternRegionDefinition* region =
      pictures ? MosaicPatternPictureReader::RegionAt(pattern, *pictures, point) : nullptr;
  // The controller is tested again because Configure may have cleared it while the pictures were
  // being read.
  if (region && _placementController) _placementController->SelectRegion(region->Position());
}

}  // namespace Brackenhold::Meta::Mosaic
