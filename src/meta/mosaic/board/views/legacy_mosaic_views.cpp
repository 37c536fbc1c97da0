/*
 * Shows board events as text, a fill bar and a row of shard buttons. Both components take the same
 * course: Configure stores the references, the start leads to subscriptions on the event bus,
 * handlers repaint from the event or the pattern manager, and OnDestroyed removes the same
 * handlers. Configure has to come before the start, because a bus set later gets no subscriptions.
 * Input runs the other way only through a button's click, which goes to the placement controller
 * and leaves the row untouched until an event comes back.
 */
#include "meta/mosaic/board/views/legacy_mosaic_views.h"

#include "engine/core/waits.h"
#include "engine/ui/layout.h"
#include "meta/mosaic/board/model/shard_inventory_manager.h"
#include "meta/mosaic/board/model/tile_pattern_manager.h"
#include "meta/mosaic/board/placement/tile_placement_controller.h"
#include "meta/mosaic/board/views/mosaic_board_status_texts.h"

namespace Brackenhold::Meta::Mosaic {

namespace Texts = MosaicBoardStatusTexts;

// A missing label or picture is allowed, as each is tested where it is written: a panel without a
// fill image still updates its texts.
void LegacyMosaicPrototypeView::Configure(TilePatternManager* manager, MosaicEventBus* bus, Label* selectedText,
                                          Label* progressLabel, Label* statusLabel, Picture* fillImage) {
  _patternManager = manager;
  _eventBus = bus;
  _selectedShardText = selectedText;
  _progressText = progressLabel;
  _statusText = statusLabel;
  _progressFill = fillImage;
}

void LegacyMosaicPrototypeView::OnStarted() {
  if (_eventBus) {
    _eventBus->ShardSelected.Subscribe({this, &LegacyMosaicPrototypeView::HandleShardSelected});
    _eventBus->RegionCompleted.Subscribe({this, &LegacyMosaicPrototypeView::HandleRegionCompleted});
    _eventBus->PlacementRejected.Subscribe({this, &LegacyMosaicPrototypeView::HandlePlacementRejected});
    _eventBus->PatternCompleted.Subscribe({this, &LegacyMosaicPrototypeView::HandlePatternCompleted});
  }
  // With no active pattern the labels keep the text they were built with, since there are no
  // regions to count yet.
  if (_patternManager && _patternManager->ActivePattern()) {
    SetStatus(Texts::kChooseColor);
    UpdateProgress();
  }
}

// The delegates are built anew from the same object and method as in OnStarted. A handler added
// there needs its counterpart here.
void LegacyMosaicPrototypeView::OnDestroyed() {
  if (!_eventBus) return;
  _eventBus->ShardSelected.Unsubscribe({this, &LegacyMosaicPrototypeView::HandleShardSelected});
  _eventBus->RegionCompleted.Unsubscribe({this, &LegacyMosaicPrototypeView::HandleRegionCompleted});
  _eventBus->PlacementRejected.Unsubscribe({this, &LegacyMosaicPrototypeView::HandlePlacementRejected});
  _eventBus->PatternCompleted.Unsubscribe({this, &LegacyMosaicPrototypeView::HandlePatternCompleted});
}

void LegacyMosaicPrototypeView::SetStatus(const std::string& message) {
  if (_statusText) _statusText->SetText(message);
}

// Reads both numbers afresh from the manager instead of counting events, so a repeated or missed
// event cannot make the display drift.
void LegacyMosaicPrototypeView::UpdateProgress() {
  if (!_patternManager) return;
  const int completed = _patternManager->CompletedRegionCount();
  const int total = static_cast<int>(_patternManager->States().size());
  if (_progressText) _progressText->SetText(Texts::Progress(completed, total));
  // The cast comes before the division, so 3 of 12 gives 0.25 where integer division would give 0.
  // An empty board shows 0 and avoids dividing by zero.
  if (_progressFill) _progressFill->SetFillAmount(total == 0 ? 0 : static_cast<float>(completed) / total);
}

// The event's shard may be null when the selection is cleared; the text functions then return
// their "no color" wording.
void LegacyMosaicPrototypeView::HandleShardSelected(const ShardSelectedEvent& event) {
  if (_selectedShardText) _selectedShardText->SetText(Texts::SelectedShardText(event.Shard));
  SetStatus(Texts::SelectionStatus(event.Shard));
}

void LegacyMosaicPrototypeView::HandleRegionCompleted(const RegionCompletedEvent& event) {
  SetStatus(Texts::Placed(event));
  UpdateProgress();
}

void LegacyMosaicPrototypeView::HandlePlacementRejected(const PlacementRejectedEvent& event) {
  SetStatus(Texts::Rejected(event.Reason));
}

// Status messages simply replace one another, so the closing line stays only until the next event
// that writes a status.
void LegacyMosaicPrototypeView::HandlePatternCompleted(const PatternCompletedEvent& /*event*/) {
  SetStatus(Texts::kPatternRestored);
  UpdateProgress();
}

LegacyInventoryButtonView LegacyInventoryButtonView::Create(Node& parent, const TileShardSO& shard,
                                                            TilePlacementController* controller) {
  LegacyInventoryButtonView view{BuildShardButton(parent, shard, false)};
  // It only acts under manual placement, as the controller decides.
  view.button->onClick.Add(Delegate<>::Unowned([handle = Handle<TilePlacementController>(controller), &shard] {
    // The handle is tested at click time because the button can outlive the controller. The shard
    // is captured by reference, so its definition has to outlive the button.
    if (handle) handle->SelectShard(&shard);
  }));
  return view;
}

void LegacyMosaicInventoryView::Configure(Node* inventoryContent, TilePlacementController* controller,
                                          ShardInventoryManager* inventory, MosaicEventBus* bus) {
  _content = inventoryContent;
  _placementController = controller;
  _inventoryManager = inventory;
  _eventBus = bus;
}

// The frame's wait lets the other components finish starting before the row reads the inventory.
// Subscribing comes after the build, so the handlers normally find buttons to update.
Routine LegacyMosaicInventoryView::BuildAfterAFrame() {
  co_await NextFrame();
  BuildButtons();
  if (!_eventBus) co_return;
  _eventBus->InventoryChanged.Subscribe({this, &LegacyMosaicInventoryView::HandleInventoryChanged});
  _eventBus->ShardSelected.Subscribe({this, &LegacyMosaicInventoryView::HandleShardSelected});
}

void LegacyMosaicInventoryView::BuildButtons() {
  // Returns quietly when a part is missing, which leaves the row empty and lets
  // HandleInventoryChanged try again.
  if (!_content || !_inventoryManager || !_placementController) return;
  _row.Build(*_content, *_inventoryManager, _placementController.Get(), &LegacyInventoryButtonView::Create);
}

void LegacyMosaicInventoryView::OnDestroyed() {
  if (!_eventBus) return;
  _eventBus->InventoryChanged.Unsubscribe({this, &LegacyMosaicInventoryView::HandleInventoryChanged});
  _eventBus->ShardSelected.Unsubscribe({this, &LegacyMosaicInventoryView::HandleShardSelected});
}

void LegacyMosaicInventoryView::HandleInventoryChanged(const InventoryChangedEvent& event) {
  // A second chance for a row that could not be built at the start. It comes before ShowAmount so
  // that the changed shard has a button to show its count on.
  if (_row.IsEmpty()) BuildButtons();
  _row.ShowAmount(event);
}

void LegacyMosaicInventoryView::HandleShardSelected(const ShardSelectedEvent& event) { _row.ShowSelection(event); }

}  // namespace Brackenhold::Meta::Mosaic
