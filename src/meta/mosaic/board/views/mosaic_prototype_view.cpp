/*
 * Keeps the status panel in step with the board under both placement mechanics. Configure stores
 * the references, OnStarted subscribes and paints the first state, and each handler then rewrites
 * the status line, the progress or both. Progress is read from the pattern manager each time,
 * while the wording depends on the event, on the controller's mechanic and on whether the pattern
 * uses family shards. Status messages overwrite one another, so the order in which events arrive
 * decides which one stays.
 */
#include "meta/mosaic/board/views/mosaic_prototype_view.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/node.h"
#include "meta/mosaic/board/model/tile_pattern_manager.h"
#include "meta/mosaic/board/placement/tile_placement_controller.h"
#include "meta/mosaic/board/views/mosaic_board_status_texts.h"

namespace Brackenhold::Meta::Mosaic {

namespace Texts = MosaicBoardStatusTexts;

// Has to run before OnStarted, which subscribes once to the bus it finds. The controller may be
// left null, as OnStarted can look for it.
void MosaicPrototypeView::Configure(TilePatternManager* patternManager, MosaicEventBus* eventBus,
                                    Label* selectedShardText, Label* progressText, Label* statusText,
                                    Picture* progressFill, TilePlacementController* placementController) {
  _patternManager = patternManager;
  _eventBus = eventBus;
  _selectedShardText = selectedShardText;
  _progressText = progressText;
  _statusText = statusText;
  _progressFill = progressFill;
  _placementController = placementController;
}

void MosaicPrototypeView::OnStarted() {
  if (_eventBus) {
    MosaicEventBus& bus = *_eventBus;
    bus.ShardSelected.Subscribe({this, &MosaicPrototypeView::HandleShardSelected});
    bus.RegionCompleted.Subscribe({this, &MosaicPrototypeView::HandleRegionCompleted});
    bus.ShardFamilyRestored.Subscribe({this, &MosaicPrototypeView::HandleShardFamilyRestored});
    bus.PlacementRejected.Subscribe({this, &MosaicPrototypeView::HandlePlacementRejected});
    bus.PatternCompleted.Subscribe({this, &MosaicPrototypeView::HandlePatternCompleted});
    bus.PlacementMechanicChanged.Subscribe({this, &MosaicPrototypeView::HandlePlacementMechanicChanged});
    bus.RegionReservationChanged.Subscribe({this, &MosaicPrototypeView::HandleRegionReservationChanged});
    bus.PatternLoaded.Subscribe({this, &MosaicPrototypeView::HandlePatternLoaded});
  }
  // Comes after the subscriptions on purpose: a panel started before its pattern still hears
  // PatternLoaded, which fills in the texts then.
  if (!_patternManager || !_patternManager->ActivePattern()) return;
  // A controller given through Configure wins. Otherwise the search starts from the topmost node
  // and includes inactive ones, so a controller on a hidden branch is found too.
  if (!_placementController) {
    Node* top = &GetNode();
    while (top->Parent()) top = top->Parent();
    _placementController = top->GetInChildren<TilePlacementController>(Search::IncludeInactive);
  }
  // Needs the controller found above; before that it would give the manual instructions.
  RefreshMechanicInstructions();
  UpdateProgress();
}

// Mirrors the eight subscriptions of OnStarted. One added there without its partner here would
// leave the bus holding a handler of a destroyed view.
void MosaicPrototypeView::OnDestroyed() {
  if (!_eventBus) return;
  MosaicEventBus& bus = *_eventBus;
  bus.ShardSelected.Unsubscribe({this, &MosaicPrototypeView::HandleShardSelected});
  bus.RegionCompleted.Unsubscribe({this, &MosaicPrototypeView::HandleRegionCompleted});
  bus.ShardFamilyRestored.Unsubscribe({this, &MosaicPrototypeView::HandleShardFamilyRestored});
  bus.PlacementRejected.Unsubscribe({this, &MosaicPrototypeView::HandlePlacementRejected});
  bus.PatternCompleted.Unsubscribe({this, &MosaicPrototypeView::HandlePatternCompleted});
  bus.PlacementMechanicChanged.Unsubscribe({this, &MosaicPrototypeView::HandlePlacementMechanicChanged});
  bus.RegionReservationChanged.Unsubscribe({this, &MosaicPrototypeView::HandleRegionReservationChanged});
  bus.PatternLoaded.Unsubscribe({this, &MosaicPrototypeView::HandlePatternLoaded});
}

void MosaicPrototypeView::SetStatus(const std::string& message) {
  if (_statusText) _statusText->SetText(message);
}

void MosaicPrototypeView::UpdateProgress() {
  if (!_patternManager) return;
  const int completed = _patternManager->CompletedRegionCount();
  const int total = static_cast<int>(_patternManager->States().size());
  if (_progressText) _progressText->SetText(Texts::Progress(completed, total));
  // Cast first, then divide: 5 of 20 fills 0.25, not 0. A board without regions fills nothing.
  if (_progressFill) _progressFill->SetFillAmount(total == 0 ? 0 : static_cast<float>(completed) / total);
}

// One region that asks for a family shard is enough to switch the wording for the whole pattern.
// Empty region entries and regions without a shard are passed over, and no pattern counts as no.
bool MosaicPrototypeView::UsesWholeFamilyShards() const {
  const TilePatternSO* pattern = _patternManager ? _patternManager->ActivePattern() : nullptr;
  if (!pattern) return false;
  return std::ranges::any_of(pattern->Regions(), [](const TilePatternSO::Region& region) {
    return region && region->RequiredShard() && region->RequiredShard()->RestoresWholeFamily();
  });
}

// Writes the resting texts for the current mechanic, replacing the selected-shard line and the
// status. It does not look up the current selection, so a color shows again only with the next
// ShardSelected event.
void MosaicPrototypeView::RefreshMechanicInstructions() {
  // A missing controller, or any mechanic other than flying placement, reads as manual, so the
  // panel always has instructions to show.
  const bool manual =
      !_placementController || _placementController->ActiveMechanic() != MosaicPlacementMechanic::FlyingTilePlacement;
  if (_selectedShardText) _selectedShardText->SetText(manual ? Texts::kNoColorSelected : "Flying tile placement");
  if (UsesWholeFamilyShards()) {
    SetStatus(manual ? "Choose a family shard, then tap one matching tile."
                     : "Press a family shard to restore one matching tile.");
  } else {
    SetStatus(manual ? Texts::kChooseColor : "Press a shard to launch one tile, or hold to restore continuously.");
  }
}

void MosaicPrototypeView::HandleShardSelected(const ShardSelectedEvent& event) {
  if (_selectedShardText) _selectedShardText->SetText(Texts::SelectedShardText(event.Shard));
  SetStatus(Texts::SelectionStatus(event.Shard));
}

void MosaicPrototypeView::HandleRegionCompleted(const RegionCompletedEvent& event) {
  SetStatus(Texts::Placed(event));
  UpdateProgress();
}

void MosaicPrototypeView::HandleShardFamilyRestored(const ShardFamilyRestoredEvent& event) {
  // With no shard in the event the sentence still reads on: "Restored 3 color family tiles."
  const std::string name = event.Shard ? Texts::LowerCase(event.Shard->DisplayName()) : "color family";
  // Compares the board's total with the pattern's region count, not the event's own count. With 12
  // regions, an event for 3 blue tiles reads "Restored 3 blue tiles." while the manager counts 9,
  // and "Pattern restored! Finished 3 blue tiles." once it counts 12.
  const bool finished =
      _patternManager && _patternManager->ActivePattern() &&
      _patternManager->CompletedRegionCount() == static_cast<int>(_patternManager->ActivePattern()->Regions().size());
  SetStatus(finished ? fmt::format("Pattern restored! Finished {} {} tiles.", event.CompletedRegionCount, name)
                     : fmt::format("Restored {} {} tiles.", event.CompletedRegionCount, name));
  UpdateProgress();
}

void MosaicPrototypeView::HandlePlacementRejected(const PlacementRejectedEvent& event) {
  SetStatus(Texts::Rejected(event.Reason));
}

// Replaces a family message that came just before it with the general closing line.
void MosaicPrototypeView::HandlePatternCompleted(const PatternCompletedEvent& /*event*/) {
  SetStatus(Texts::kPatternRestored);
  UpdateProgress();
}

void MosaicPrototypeView::HandlePlacementMechanicChanged(const PlacementMechanicChangedEvent& /*event*/) {
  RefreshMechanicInstructions();
}

void MosaicPrototypeView::HandleRegionReservationChanged(const RegionReservationChangedEvent& event) {
  // Only a new reservation is announced. Its release writes nothing, so a message already on the
  // panel is not wiped.
  if (event.IsReserved && event.Shard) {
    SetStatus("Flying " + Texts::LowerCase(event.Shard->DisplayName()) + " to a valid tile\u2026");
  }
}

// Both parts are needed: the new pattern may differ in its use of family shards, and its region
// count changes the total.
void MosaicPrototypeView::HandlePatternLoaded(const PatternLoadedEvent& /*event*/) {
  RefreshMechanicInstructions();
  UpdateProgress();
}

}  // namespace Brackenhold::Meta::Mosaic
