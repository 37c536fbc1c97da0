#include "meta/mosaic/screens/views/mosaic_restoration_tab.h"

#include <set>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/node.h"

namespace Brackenhold::Meta::Mosaic {

MosaicPatternProgress GetProgress(const TilePatternSO& pattern, const MosaicPatternProgressRecord* record) {
  std::set<std::string> ids;
  for (const TilePatternSO::Region& region : pattern.Regions()) {
    if (region && !Text::IsBlank(region->RegionId())) ids.insert(region->RegionId());
  }
  int completed = 0;
  for (const std::string& id : ids) completed += record && record->Contains(id) ? 1 : 0;
  return {pattern.PatternId(), completed, static_cast<int>(ids.size())};
}

void MosaicRestorationTab::OnCreated() {
  PageView::OnCreated();
  if (_wiring.patternStateChanged)
    _wiring.patternStateChanged->RegisterListener({this, &MosaicRestorationTab::OnPatternStateChanged});
  if (_wiring.progressChangedGameEvent)
    _wiring.progressChangedGameEvent->RegisterListener({this, &MosaicRestorationTab::OnProgressChanged});
  Initialize();
}

void MosaicRestorationTab::OnDestroyed() {
  if (_wiring.patternStateChanged)
    _wiring.patternStateChanged->UnregisterListener({this, &MosaicRestorationTab::OnPatternStateChanged});
  if (_wiring.progressChangedGameEvent)
    _wiring.progressChangedGameEvent->UnregisterListener({this, &MosaicRestorationTab::OnProgressChanged});
  PageView::OnDestroyed();
}

const MosaicPatternProgressRecord* MosaicRestorationTab::FindRecord(const std::string& patternId) const {
  if (!_wiring.restorationProgressVariable) return nullptr;
  try {
    const MosaicRestorationProgressData* progress = _wiring.restorationProgressVariable->Load();
    return progress ? progress->Find(patternId) : nullptr;
  } catch (const MosaicProgressFormatError& error) {
    // Kept as it stands for whoever repairs it; the cards show nothing restored meanwhile.
    Log::Error("{}", error.what());
    return nullptr;
  }
}

void MosaicRestorationTab::Initialize() {
  _cardsByPatternId.clear();
  _wiring.content.DestroyChildren();
  int number = 0;
  if (_wiring.catalog) {
    for (const MosaicPatternCatalogEntry& entry : _wiring.catalog->AllPatterns())
      MakeCard(entry.pattern, &entry, ++number);
  } else {
    for (const TilePatternSO* pattern : _wiring.mosaics) MakeCard(pattern, nullptr, ++number);
  }
}

void MosaicRestorationTab::MakeCard(const TilePatternSO* pattern, const MosaicPatternCatalogEntry* entry, int number) {
  if (!pattern) return;
  const MosaicPatternCollectionData* collection =
      _wiring.collectionVariable ? _wiring.collectionVariable->Load() : nullptr;
  const MosaicPatternAvailability availability =
      entry ? _wiring.catalog->GetAvailability(collection, entry) : MosaicPatternAvailability::Unlocked;
  const MosaicPatternProgressRecord* record = FindRecord(pattern->PatternId());

  Callback action;
  const std::string id = pattern->PatternId();
  switch (availability) {
    case MosaicPatternAvailability::Unlocked:
      action = {this, [this, pattern] {
                  if (_wiring.requestSelectMosaicPattern) _wiring.requestSelectMosaicPattern->Raise(pattern);
                }};
      break;
    case MosaicPatternAvailability::Claimable:
      action = {this, [this, id] {
                  if (_wiring.requestClaimMosaicPattern) _wiring.requestClaimMosaicPattern->Raise(id);
                }};
      break;
    case MosaicPatternAvailability::Purchasable:
      action = {this, [this, id] {
                  if (_wiring.requestPurchaseMosaicPattern) _wiring.requestPurchaseMosaicPattern->Raise(id);
                }};
      break;
    case MosaicPatternAvailability::Locked: break;
  }
  // A level reward shows its level, also when it can be bought; a picture for sale shows its price; no card shows
  // level 0.
  const MosaicCard::Lock lock{.unlockLevel = MosaicPatternCatalogSO::GetUnlockLevel(entry),
                              .coinPrice = entry && entry->CanBePurchasedWithCoins() ? entry->coinPrice : 0};
  MosaicCard& card = _wiring.mosaicCardTemplate(_wiring.content);
  card.Initialize(pattern, GetProgress(*pattern, record), record, availability, number, std::move(action), lock);
  if (!Text::IsBlank(id)) _cardsByPatternId[id] = &card;
}

void MosaicRestorationTab::OnProgressChanged(const MosaicPatternProgress& progress) {
  const auto card = _cardsByPatternId.find(progress.PatternId());
  if (Text::IsBlank(progress.PatternId()) || card == _cardsByPatternId.end()) return;
  card->second->UpdateProgressPreview(progress, FindRecord(progress.PatternId()));
}

void MosaicRestorationTab::NotifyPageEnter() {
  PageView::NotifyPageEnter();
  for (Node* receiver : _wiring.resourceReceivers) receiver->SetActive(false);
}

void MosaicRestorationTab::NotifyPageExit() {
  PageView::NotifyPageExit();
  for (Node* receiver : _wiring.resourceReceivers) receiver->SetActive(true);
}

}  // namespace Brackenhold::Meta::Mosaic
