/*
 * Joins the parts of one restoration board behind the session interface. Initialize finds or adds
 * the event bus, pattern manager, stock and placement controller on the session's node and wires
 * them. Later calls are passed on to the part concerned, with a neutral answer while that part is
 * missing. Taps are the exception: they are turned into a region through the pattern's mask, which
 * may still be loading.
 */
#include "meta/mosaic/board/session/mosaic_restoration_session.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "meta/mosaic/board/masks/mosaic_pattern_pictures.h"
#include "meta/mosaic/board/placement/tile_placement_controller.h"

namespace Brackenhold::Meta::Mosaic {

void MosaicRestorationSession::EnsureRuntimeComponents() {
  // Adds a part only if its handle is empty and the node has none, so initializing again for
  // another pattern keeps the same parts and the subscriptions on the bus.
  const auto ensure = [this]<class T>(Handle<T>& part) {
    if (!part) part = &GetNode().GetOrAdd<T>();
  };
  ensure(_eventBus);
  ensure(_patternManager);
  ensure(_inventoryManager);
  ensure(_placementController);
}

void MosaicRestorationSession::Initialize(const TilePatternSO* pattern, const MosaicSessionReferences& references) {
  EnsureRuntimeComponents();
  // A session never raises the pattern-loaded event asset.
  _patternManager->ConfigureArchitecture(references.selectedPatternIdVariable, references.restorationProgressVariable,
                                         nullptr, references.progressChangedGameEvent);
  // The stock is built from the new pattern, which also refreshes the list of available shards.
  _inventoryManager->Configure(BuildInventory(pattern), _eventBus.Get(), references.consumeResourceEvent,
                               references.addResourceEvent);
  _placementController->Configure(_patternManager.Get(), _inventoryManager.Get(), _eventBus.Get());
  // Comes last, so that the stock and the placement controller are already wired to the bus when
  // the pattern is set.
  _patternManager->Configure(pattern, _eventBus.Get());
}

// Counts how many regions need each shard and gives one entry per shard. Regions needing A, B, A
// give the available shards A, B and the entries A with 2 and B with 1. Empty regions and regions
// without a shard are skipped; a null pattern leaves both lists empty.
std::vector<ShardInventoryEntry> MosaicRestorationSession::BuildInventory(const TilePatternSO* pattern) {
  _availableShards.clear();
  if (!pattern) return {};
  std::map<const TileShardSO*, int> regionsPerShard;
  for (const auto& region : pattern->Regions()) {
    const TileShardSO* shard = region ? region->RequiredShard() : nullptr;
    if (!shard) continue;
    // The count is 0 only at a shard's first region, so each shard is listed once and in that
    // order.
    if (regionsPerShard[shard]++ == 0) _availableShards.push_back(shard);
  }
  std::vector<ShardInventoryEntry> entries;
  // Goes through the list, not the map, because the map is sorted by pointer and its order says
  // nothing about the pattern.
  for (const TileShardSO* shard : _availableShards) entries.push_back({shard, regionsPerShard[shard]});
  return entries;
}

const TilePatternSO* MosaicRestorationSession::ActivePattern() const {
  return _patternManager ? _patternManager->ActivePattern() : nullptr;
}

const TileShardSO* MosaicRestorationSession::SelectedShard() const {
  return _placementController ? _placementController->SelectedShard() : nullptr;
}

// Manual placement is the answer until there is a controller to ask.
MosaicPlacementMechanic MosaicRestorationSession::ActiveMechanic() const {
  return _placementController ? _placementController->ActiveMechanic() : MosaicPlacementMechanic::ManualPlacement;
}

bool MosaicRestorationSession::CanLaunchFlyingTile() {
  return _placementController && _placementController->CanLaunchFlyingTile();
}

float MosaicRestorationSession::FlyingTileInitialHoldDelay() {
  return _placementController ? _placementController->FlyingTileInitialHoldDelay() : 0;
}

// The fallback is above zero, so a caller that repeats at this interval does not get a zero wait.
float MosaicRestorationSession::FlyingTileRepeatInterval() {
  return _placementController ? _placementController->FlyingTileRepeatInterval() : 0.01f;
}

// Each of these pairs names its event by a pointer to the bus member. Subscribe and Unsubscribe
// must name the same member, or the callback stays registered.
void MosaicRestorationSession::SubscribeInventoryChanged(Delegate<InventoryChangedEvent> callback) {
  Subscribe(&MosaicEventBus::InventoryChanged, std::move(callback));
}
void MosaicRestorationSession::UnsubscribeInventoryChanged(const Delegate<InventoryChangedEvent>& callback) {
  Unsubscribe(&MosaicEventBus::InventoryChanged, callback);
}
void MosaicRestorationSession::SubscribeShardSelected(Delegate<ShardSelectedEvent> callback) {
  Subscribe(&MosaicEventBus::ShardSelected, std::move(callback));
}
void MosaicRestorationSession::UnsubscribeShardSelected(const Delegate<ShardSelectedEvent>& callback) {
  Unsubscribe(&MosaicEventBus::ShardSelected, callback);
}
void MosaicRestorationSession::SubscribeRegionSelected(Delegate<RegionSelectedEvent> callback) {
  Subscribe(&MosaicEventBus::RegionSelected, std::move(callback));
}
void MosaicRestorationSession::UnsubscribeRegionSelected(const Delegate<RegionSelectedEvent>& callback) {
  Unsubscribe(&MosaicEventBus::RegionSelected, callback);
}
void MosaicRestorationSession::SubscribeRegionCompleted(Delegate<RegionCompletedEvent> callback) {
  Subscribe(&MosaicEventBus::RegionCompleted, std::move(callback));
}
void MosaicRestorationSession::UnsubscribeRegionCompleted(const Delegate<RegionCompletedEvent>& callback) {
  Unsubscribe(&MosaicEventBus::RegionCompleted, callback);
}
void MosaicRestorationSession::SubscribePatternCompleted(Delegate<PatternCompletedEvent> callback) {
  Subscribe(&MosaicEventBus::PatternCompleted, std::move(callback));
}
void MosaicRestorationSession::UnsubscribePatternCompleted(const Delegate<PatternCompletedEvent>& callback) {
  Unsubscribe(&MosaicEventBus::PatternCompleted, callback);
}
void MosaicRestorationSession::SubscribePlacementRejected(Delegate<PlacementRejectedEvent> callback) {
  Subscribe(&MosaicEventBus::PlacementRejected, std::move(callback));
}
void MosaicRestorationSession::UnsubscribePlacementRejected(const Delegate<PlacementRejectedEvent>& callback) {
  Unsubscribe(&MosaicEventBus::PlacementRejected, callback);
}
void MosaicRestorationSession::SubscribeRegionReservationChanged(Delegate<RegionReservationChangedEvent> callback) {
  Subscribe(&MosaicEventBus::RegionReservationChanged, std::move(callback));
}
void MosaicRestorationSession::UnsubscribeRegionReservationChanged(
    const Delegate<RegionReservationChangedEvent>& callback) {
  Unsubscribe(&MosaicEventBus::RegionReservationChanged, callback);
}

int MosaicRestorationSession::GetShardAmount(const TileShardSO* shard) const {
  return _inventoryManager ? _inventoryManager->GetAmount(shard) : 0;
}

// A null shard is turned away first; otherwise it would match regions that have no required shard.
bool MosaicRestorationSession::HasIncompleteRegionForShard(const TileShardSO* shard) const {
  if (!shard || !_patternManager) return false;
  return std::ranges::any_of(_patternManager->States(), [shard](const auto& entry) {
    return !entry.second.IsCompleted() && entry.second.Definition().RequiredShard() == shard;
  });
}

// Unknown positions count as not completed.
bool MosaicRestorationSession::IsRegionCompleted(int position) const {
  const TileRegionRuntimeState* state = _patternManager ? _patternManager->TryGetState(position) : nullptr;
  return state && state->IsCompleted();
}

void MosaicRestorationSession::SelectShard(const TileShardSO* shard) {
  if (_placementController) _placementController->SelectShard(shard);
}

void MosaicRestorationSession::ClearShardSelection() {
  if (_placementController) _placementController->ClearShardSelection();
}

// The result tells only what was hit during this call. False can also mean that the mask is still
// being read and that the tap will be handled later.
bool MosaicRestorationSession::TrySelectRegionAt(Vec2 normalizedPosition) {
  const TilePatternSO* pattern = ActivePattern();
  if (!pattern || !pattern->RegionIdMaskTexture() || !_placementController) return false;
  const Task<SharedPatternPictures> reading = MosaicPatternPictureReader::Read(*pattern);
  if (reading.IsDone()) return SelectRegionAt(*pattern, normalizedPosition);
  // A tap on a board whose mask is still being read waits for it, behind the taps before it, and selects what it
  // finds then on the same picture.
  reading.OnDone({this, [this, pattern, normalizedPosition] {
                    // The board may have moved to another pattern while the mask was read. The
                    // pointers are compared before the pattern is used, and a tap meant for the
                    // earlier picture is dropped.
                    if (ActivePattern() == pattern) SelectRegionAt(*pattern, normalizedPosition);
                  }});
  return false;
}

// Runs either directly from the tap or from the read callback, so it fetches the pictures and
// checks the controller again itself.
bool MosaicRestorationSession::SelectRegionAt(const TilePatternSO& pattern, Vec2 normalizedPosition) {
  const SharedPatternPictures pictures = MosaicPatternPictureReader::IfRead(pattern);
  // Reached when the read has ended without usable mask data. The tap is logged and counts as a
  // miss.
  if (!pictures || !pictures->analysis) {
    Log::Error("Mosaic mask '{}' must be readable for pointer input. {}", pattern.PatternId(),
               "Its pixels could not be read.");
    return false;
  }
  const TilePatternRegionDefinition* region =
      MosaicPatternPictureReader::RegionAt(pattern, *pictures, normalizedPosition);
  if (!region || !_placementController) return false;
  // The controller takes the region by its position, not by its mask id. True is returned whatever
  // the controller then decides about the placement.
  _placementController->SelectRegion(region->Position());
  return true;
}

void MosaicRestorationSession::BeginInventoryPress(const TileShardSO* shard, Node* sourceRect) {
  if (_placementController) _placementController->BeginInventoryPress(shard, sourceRect);
}

void MosaicRestorationSession::EndInventoryPress() {
  if (_placementController) _placementController->EndInventoryPress();
}

// False both when there is no controller and when the controller refuses the launch.
bool MosaicRestorationSession::TryLaunchRegionFlight(int position, Node* sourceRect) {
  return _placementController && _placementController->TryLaunchRegionFlight(position, sourceRect);
}

void MosaicRestorationSession::SetMechanic(MosaicPlacementMechanic mechanic) {
  if (_placementController) _placementController->SetMechanic(mechanic);
}

// Without a controller the nodes are not remembered, so registering has to wait until the parts
// exist.
void MosaicRestorationSession::RegisterFlyingPresentation(Node* canvasRoot, Node* boardTarget) {
  if (_placementController) _placementController->RegisterFlyingPresentation(canvasRoot, boardTarget);
}

}  // namespace Brackenhold::Meta::Mosaic
