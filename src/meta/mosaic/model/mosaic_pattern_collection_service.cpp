/*
 * Takes a copy of the collection, changes the copy, stores it whole and then raises the id of each
 * changed pattern, so a listener that reads the record finds the change already there. Level-up,
 * claim and purchase events lead into that path once OnCreated has attached them, and activation
 * adds a catch-up pass over the levels already reached, after the catalogue is read. A purchase
 * runs in two halves, with the coin payment between them.
 */
#include "meta/mosaic/model/mosaic_pattern_collection_service.h"

#include <vector>

#include "engine/core/log.h"
#include "foundation/events/game_event_listener.h"

namespace Brackenhold::Meta::Mosaic {

// A pattern that the catalogue does not hold reads as Locked. Without a stored collection the
// catalogue is still asked, with a null record.
MosaicPatternAvailability MosaicPatternCollectionService::GetAvailability(const TilePatternSO* pattern) const {
  const MosaicPatternCatalogEntry* entry = _wiring.catalog ? _wiring.catalog->TryGet(pattern) : nullptr;
  if (!entry) return MosaicPatternAvailability::Locked;
  const MosaicPatternCollectionData* collection =
      _wiring.collectionVariable ? _wiring.collectionVariable->Load() : nullptr;
  return _wiring.catalog->GetAvailability(collection, entry);
}

void MosaicPatternCollectionService::OnCreated() {
  // A record that cannot be read is put aside for whoever repairs it, and the collection starts again: the level
  // rewards come back below, and nothing else may write over the damaged text meanwhile.
  if (_wiring.collectionVariable && _wiring.collectionVariable->SetAsideIfUnreadable())
    Log::Error("The mosaic collection could not be read; it starts again from the levels reached.");
  EnsureCollection();
  if (_wiring.playerLevelUpGameEvent)
    Listen(this, *_wiring.playerLevelUpGameEvent, &MosaicPatternCollectionService::UnlockLevelRewards);
  if (_wiring.requestClaimPattern)
    Listen(this, *_wiring.requestClaimPattern, &MosaicPatternCollectionService::ClaimPattern);
  if (_wiring.requestPurchasePattern)
    Listen(this, *_wiring.requestPurchasePattern, &MosaicPatternCollectionService::PurchasePattern);
}

void MosaicPatternCollectionService::OnActivated() {
  // Both OnStarted and OnActivated land here, and the check keeps the second from starting another
  // pass while the first waits for the catalogue. An activation after that pass has ended runs it
  // again, which skips the patterns already owned.
  if (!_unlocking.IsRunning()) _unlocking = UnlockRewardsOnceTheCatalogIsRead();
}

void MosaicPatternCollectionService::OnStarted() { OnActivated(); }

Task<> MosaicPatternCollectionService::UnlockRewardsOnceTheCatalogIsRead() {
  co_await _wiring.catalogRead;
  UnlockRewardsUpToCurrentLevel();
}

std::optional<MosaicPatternCollectionData> MosaicPatternCollectionService::EnsureCollection() {
  if (!_wiring.collectionVariable) return std::nullopt;
  // The caller gets a copy, so its changes reach the variable only through SaveCollection.
  if (const MosaicPatternCollectionData* stored = _wiring.collectionVariable->Load()) return *stored;
  const MosaicPatternCollectionData fresh;
  _wiring.collectionVariable->SetValue(fresh);
  return fresh;
}

void MosaicPatternCollectionService::SaveCollection(const MosaicPatternCollectionData& collection) {
  if (_wiring.collectionVariable) _wiring.collectionVariable->SetValue(collection);
}

void MosaicPatternCollectionService::Announce(const std::string& patternId) const {
  if (_wiring.patternStateChanged) _wiring.patternStateChanged->Raise(patternId);
}

void MosaicPatternCollectionService::UnlockLevelRewards(const Social::Friends::LevelRewardBundle& bundle) {
  UnlockRewardsForLevel(bundle.level);
}

void MosaicPatternCollectionService::UnlockRewardsForLevel(int level) {
  if (level < 1 || !_wiring.catalog) return;
  std::optional<MosaicPatternCollectionData> collection = EnsureCollection();
  if (!collection) return Log::Error("Mosaic pattern level unlock requires a collection variable.");
  std::vector<std::string> changed;
  for (const MosaicPatternCatalogEntry* entry : _wiring.catalog->GetRewardPatternsForLevel(level)) {
    const std::string& id = entry->PatternId();
    if (collection->IsOwned(id)) continue;
    // A pending pattern goes through Claim so that its pending entry is removed too; AddOwned
    // would leave that entry behind.
    if (collection->IsPending(id) ? collection->Claim(id) : collection->AddOwned(id)) changed.push_back(id);
  }
  // A level with nothing new neither writes nor raises, which keeps the repeated catch-up passes
  // quiet. Otherwise one save covers the whole level, before the first announcement.
  if (changed.empty()) return;
  SaveCollection(*collection);
  for (const std::string& id : changed) Announce(id);
}

void MosaicPatternCollectionService::UnlockRewardsUpToCurrentLevel() {
  if (!_wiring.progressionVariable) return;
  const Game::ProgressionDataModel* progression = _wiring.progressionVariable->Load();
  if (!progression) return;
  const int reached = progression->level;
  // At level 3 this runs for 1, 2 and 3, each saving on its own. Starting from 1 also picks up a
  // pattern that the catalogue has since gained for a level passed long ago.
  for (int level = 1; level <= reached; ++level) UnlockRewardsForLevel(level);
}

void MosaicPatternCollectionService::ClaimPattern(const std::string& patternId) {
  std::optional<MosaicPatternCollectionData> collection = EnsureCollection();
  // Claim stands last because it changes the copy; an id unknown to the catalogue stops before it
  // and stays pending.
  if (!collection || !_wiring.catalog || !_wiring.catalog->TryGet(patternId) || !collection->Claim(patternId)) return;
  SaveCollection(*collection);
  Announce(patternId);
}

void MosaicPatternCollectionService::PurchasePattern(const std::string& patternId) {
  const std::optional<MosaicPatternCollectionData> collection = EnsureCollection();
  const MosaicPatternCatalogEntry* entry = _wiring.catalog ? _wiring.catalog->TryGet(patternId) : nullptr;
  if (!collection || !entry || !entry->CanBePurchasedWithCoins() ||
      _wiring.catalog->GetAvailability(&*collection, entry) != MosaicPatternAvailability::Purchasable) {
    return;
  }
  if (!_wiring.consumeResourceGameEvent)
    return Log::Error("Mosaic pattern purchase requires a resource-consume game event.");
  // The callback captures the id by value, since the reference passed in may be gone when the
  // payment is answered. Nothing is owned or saved at this point.
  _wiring.consumeResourceGameEvent->Raise(
      {.type = Game::ResourceType::Coin,
       .callback = {this, [this, patternId](bool paid) { OnPurchasePaid(patternId, paid); }},
       .amount = entry->coinPrice,
       .reason = "mosaicPatternPurchase",
       .source = patternId});
}

void MosaicPatternCollectionService::OnPurchasePaid(const std::string& patternId, bool paid) {
  if (!paid) return;
  // The record is read anew, for it may have changed between the request and the payment.
  std::optional<MosaicPatternCollectionData> collection = EnsureCollection();
  if (!collection || !collection->AddOwned(patternId)) return;
  SaveCollection(*collection);
  Announce(patternId);
}

}  // namespace Brackenhold::Meta::Mosaic
