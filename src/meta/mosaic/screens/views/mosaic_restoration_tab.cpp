/*
 * Keeps a list of cards in step with the catalogue's pictures, matching them by position. Slots
 * lists what should be shown, ContentOf takes a snapshot of what a card depends on, and ShowCard
 * sets a card up only when that snapshot differs from the one stored with it. PrepareStepAsleep
 * and Initialize both go through ShowCard, so the full build reuses cards made ahead. A progress
 * event bypasses this path: it updates one card directly and drops its snapshot.
 */
#include "meta/mosaic/screens/views/mosaic_restoration_tab.h"

#include <algorithm>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/node.h"
#include "engine/ui/layout.h"

namespace Brackenhold::Meta::Mosaic {

MosaicPatternProgress GetProgress(const TilePatternSO& pattern, const MosaicPatternProgressRecord* record) {
  // Sorted views rather than a set of copies: the largest pictures have hundreds of regions.
  std::vector<std::string_view> ids;
  for (const TilePatternSO::Region& region : pattern.Regions()) {
    if (region && !Text::IsBlank(region->RegionId())) ids.emplace_back(region->RegionId());
  }
  // unique drops only neighbouring repeats, and binary_search below needs order, so both lists are
  // sorted first. With region ids b, a, b and a record holding a and z, ids becomes a, b and the
  // result is 1 of 2: z is not counted because the pattern has no such region.
  std::ranges::sort(ids);
  const auto repeats = std::ranges::unique(ids);
  ids.erase(repeats.begin(), repeats.end());
  std::vector<std::string_view> restored;
  if (record) restored.assign(record->completedRegionIds.begin(), record->completedRegionIds.end());
  std::ranges::sort(restored);
  const auto completed =
      std::ranges::count_if(ids, [&](std::string_view id) { return std::ranges::binary_search(restored, id); });
  return {pattern.PatternId(), static_cast<int>(completed), static_cast<int>(ids.size())};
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

// Null stands alike for no variable, no loaded data, unreadable progress and a pattern without a
// record; GetProgress then counts nothing as restored.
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

std::vector<MosaicRestorationTab::Slot> MosaicRestorationTab::Slots() const {
  std::vector<Slot> slots;
  // Counts the empty entries too, so a picture keeps its place number: with the second of three
  // entries empty, the slots are numbered 1 and 3 but sit at indexes 0 and 1.
  int number = 0;
  if (_wiring.catalog) {
    for (const MosaicPatternCatalogEntry& entry : _wiring.catalog->AllPatterns()) {
      ++number;
      if (entry.pattern) slots.push_back({entry.pattern, &entry, number});
    }
  } else {
    for (const TilePatternSO* pattern : _wiring.mosaics) {
      ++number;
      if (pattern) slots.push_back({pattern, nullptr, number});
    }
  }
  return slots;
}

bool MosaicRestorationTab::PrepareStepAsleep() {
  // A card's texts may take more than one step.
  if (!_cards.empty() && !Layout::ShapeTextsAhead(_cards.back().card->GetNode())) return true;
  const std::vector<Slot> slots = Slots();
  // False means that no card is left to make and the last one's texts are done. Otherwise the next
  // index is _cards.size(), so one call adds at most one card.
  if (_cards.size() >= slots.size()) return false;
  ShowCard(_cards.size(), slots[_cards.size()]);
  Layout::ShapeTextsAhead(_cards.back().card->GetNode());
  return true;
}

void MosaicRestorationTab::Initialize() {
  const std::vector<Slot> slots = Slots();
  // Rebuilt from nothing, as a card may now stand for another pattern. ShowCard refills it with
  // kept cards only, so it holds none of those destroyed below.
  _cardsByPatternId.clear();
  for (std::size_t index = 0; index < slots.size(); ++index) ShowCard(index, slots[index]);
  for (; _cards.size() > slots.size(); _cards.pop_back()) _cards.back().card->GetNode().Destroy();
}

void MosaicRestorationTab::ShowCard(std::size_t index, const Slot& slot) {
  // The index may be at most _cards.size(), which is why callers go up in order. A new card has no
  // snapshot, and that compares unequal to any content, so it is set up below.
  if (index == _cards.size()) _cards.push_back({&_wiring.mosaicCardTemplate(*_wiring.content), std::nullopt});
  ShownCard& shown = _cards[index];
  CardContent content = ContentOf(slot);
  if (shown.content != content) {
    SetUp(*shown.card, slot, content);
    shown.content = std::move(content);
  }
  if (const std::string& id = slot.pattern->PatternId(); !Text::IsBlank(id)) _cardsByPatternId[id] = shown.card;
}

MosaicRestorationTab::CardContent MosaicRestorationTab::ContentOf(const Slot& slot) const {
  const MosaicPatternCollectionData* collection =
      _wiring.collectionVariable ? _wiring.collectionVariable->Load() : nullptr;
  // The ids are copied into the snapshot, so a later change in the record shows up as a
  // difference. No record and a record without ids also count as different.
  const MosaicPatternProgressRecord* record = FindRecord(slot.pattern->PatternId());
  // A level reward shows its level, also when it can be bought; a picture for sale shows its price; no card shows
  // level 0.
  return {.pattern = slot.pattern,
          .availability = slot.entry ? _wiring.catalog->GetAvailability(collection, slot.entry)
                                     : MosaicPatternAvailability::Unlocked,
          .restoredRegionIds = record ? std::optional(record->completedRegionIds) : std::nullopt,
          .number = slot.number,
          .lock = {.unlockLevel = MosaicPatternCatalogSO::GetUnlockLevel(slot.entry),
                   .coinPrice = slot.entry && slot.entry->CanBePurchasedWithCoins() ? slot.entry->coinPrice : 0}};
}

void MosaicRestorationTab::SetUp(MosaicCard& card, const Slot& slot, const CardContent& content) {
  const TilePatternSO* pattern = slot.pattern;
  // Stays empty for a locked picture. The claim and purchase lambdas run after this call has
  // returned, so they hold the id by copy.
  Callback action;
  const std::string id = pattern->PatternId();
  switch (content.availability) {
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
  const MosaicPatternProgressRecord* record = FindRecord(id);
  card.Initialize(pattern, GetProgress(*pattern, record), record, content.availability, content.number,
                  std::move(action), content.lock);
}

void MosaicRestorationTab::OnProgressChanged(const MosaicPatternProgress& progress) {
  const auto card = _cardsByPatternId.find(progress.PatternId());
  if (Text::IsBlank(progress.PatternId()) || card == _cardsByPatternId.end()) return;
  card->second->UpdateProgressPreview(progress, FindRecord(progress.PatternId()));
  // The snapshot no longer tells what the card shows. Without the reset, a later build that
  // matched the old snapshot would leave the card as the event painted it.
  for (ShownCard& shown : _cards) {
    if (shown.card == card->second) shown.content.reset();
  }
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
