/*
 * Decides when the tab's badge shows. A change in a pattern's state, in progress or in a shard
 * resource, a click and the unlocking of the content all end in Refresh, which works the answer
 * out afresh from the loaded data and one remembered flag, _hasNewPattern. The listeners are held
 * only between activation and deactivation.
 */
#include "meta/mosaic/screens/views/mosaic_tab_deck_button.h"

#include <algorithm>

#include "engine/core/log.h"
#include "meta/mosaic/model/mosaic_badge_utility.h"

namespace Brackenhold::Meta::Mosaic {

void MosaicTabDeckButton::OnCreated() {
  DeckButton::OnCreated();
  _wiring.badgeText.SetText("!");
  Refresh();
}

void MosaicTabDeckButton::UnlockContent() {
  DeckButton::UnlockContent();
  Refresh();
}

void MosaicTabDeckButton::OnActivated() {
  if (_wiring.patternStateChanged)
    _wiring.patternStateChanged->RegisterListener({this, &MosaicTabDeckButton::OnPatternStateChanged});
  if (_wiring.progressChangedGameEvent)
    _wiring.progressChangedGameEvent->RegisterListener({this, &MosaicTabDeckButton::Refresh});
  _wiring.deck.button.onClick.Add({this, &MosaicTabDeckButton::OnClicked});
  _shardChangedEvents.clear();
  if (_wiring.catalog) {
    for (const MosaicPatternCatalogEntry& entry : _wiring.catalog->AllPatterns()) {
      if (!entry.pattern) continue;
      for (const TilePatternSO::Region& region : entry.pattern->Regions()) {
        const TileShardSO* shard = region ? region->RequiredShard() : nullptr;
        Game::GameEventResource* event = shard ? shard->ResourceChangedEvent() : nullptr;
        // Several regions can need the same shard, so an event is taken once: three regions that
        // share one shard give one registration. OnDeactivated then removes exactly what this list
        // holds.
        if (!event || std::ranges::find(_shardChangedEvents, event) != _shardChangedEvents.end()) continue;
        event->RegisterListener({this, &MosaicTabDeckButton::Refresh});
        _shardChangedEvents.push_back(event);
      }
    }
  }
  // Changes made while the button was inactive were not heard, so the badge is brought up to date
  // here.
  Refresh();
}

void MosaicTabDeckButton::OnDeactivated() {
  if (_wiring.patternStateChanged)
    _wiring.patternStateChanged->UnregisterListener({this, &MosaicTabDeckButton::OnPatternStateChanged});
  if (_wiring.progressChangedGameEvent)
    _wiring.progressChangedGameEvent->UnregisterListener({this, &MosaicTabDeckButton::Refresh});
  _wiring.deck.button.onClick.Remove({this, &MosaicTabDeckButton::OnClicked});
  for (Game::GameEventResource* event : _shardChangedEvents)
    event->UnregisterListener({this, &MosaicTabDeckButton::Refresh});
  _shardChangedEvents.clear();
}

void MosaicTabDeckButton::OnPatternStateChanged(const std::string& patternId) {
  const MosaicPatternCatalogEntry* entry = _wiring.catalog ? _wiring.catalog->TryGet(patternId) : nullptr;
  const MosaicPatternCollectionData* collection =
      _wiring.collectionVariable ? _wiring.collectionVariable->Load() : nullptr;
  // A pattern that became claimable or purchasable does not set the flag; a claimable one is found
  // by NeedsAttention itself.
  if (entry && _wiring.catalog->GetAvailability(collection, entry) == MosaicPatternAvailability::Unlocked)
    _hasNewPattern = true;
  Refresh();
}

void MosaicTabDeckButton::OnClicked() {
  // A click spends only the news of a pattern; the badge stays if a picture can still be claimed
  // or has a region to restore.
  _hasNewPattern = false;
  Refresh();
}

bool MosaicTabDeckButton::NeedsAttention() const {
  if (_hasNewPattern) return true;
  if (!_wiring.catalog) return false;
  const MosaicPatternCollectionData* collection =
      _wiring.collectionVariable ? _wiring.collectionVariable->Load() : nullptr;
  const MosaicRestorationProgressData* progress = nullptr;
  try {
    progress = _wiring.restorationProgressVariable ? _wiring.restorationProgressVariable->Load() : nullptr;
  } catch (const MosaicProgressFormatError& error) {
    Log::Error("{}", error.what());  // kept as it stands; nothing counts as restored
  }
  for (const MosaicPatternCatalogEntry& entry : _wiring.catalog->AllPatterns()) {
    // Locked and purchasable pictures do not call for attention, and the first hit ends the
    // search. Without progress data, a null record is passed on.
    switch (_wiring.catalog->GetAvailability(collection, &entry)) {
      case MosaicPatternAvailability::Claimable: return true;
      case MosaicPatternAvailability::Unlocked:
        if (MosaicBadgeUtility::HasRestorableRegion(entry.pattern,
                                                    progress ? progress->Find(entry.PatternId()) : nullptr))
          return true;
        break;
      default: break;
    }
  }
  return false;
}

void MosaicTabDeckButton::Refresh() {
  // The gate comes first, so neither progress nor catalogue is read while the content is hidden.
  _wiring.badge.SetActive(_wiring.deck.unlockableContent.ShouldShowContent() && NeedsAttention());
}

}  // namespace Brackenhold::Meta::Mosaic
