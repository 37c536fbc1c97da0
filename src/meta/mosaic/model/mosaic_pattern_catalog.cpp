/*
 * Answers questions about the catalogue by scanning its entries in order. Every lookup goes
 * through Patterns(), which makes the entries on first use if a maker was given. The pointers
 * handed out lead into that one stored list, so they are good only while the catalogue keeps it.
 */
#include "meta/mosaic/model/mosaic_pattern_catalog.h"

#include <algorithm>
#include <utility>

#include "engine/core/text.h"

namespace Brackenhold::Meta::Mosaic {

const std::string& MosaicPatternCatalogEntry::PatternId() const {
  // The result is a reference, so the empty id needs storage that outlasts the call.
  static const std::string none;
  return pattern ? pattern->PatternId() : none;
}

const MosaicPatternCatalogSO::Entries& MosaicPatternCatalogSO::Patterns() const {
  // The exchange empties _make before the maker runs, so the entries are made once and later calls
  // go straight to the list.
  if (_make) patterns = std::exchange(_make, {})();
  return patterns;
}

const MosaicPatternCatalogEntry* MosaicPatternCatalogSO::TryGet(const std::string& patternId) const {
  // An entry without a pattern has an empty id, which an empty query would otherwise match.
  if (Text::IsBlank(patternId)) return nullptr;
  const Entries& entries = Patterns();
  const auto found = std::ranges::find(entries, patternId, &MosaicPatternCatalogEntry::PatternId);
  return found == entries.end() ? nullptr : &*found;
}

const MosaicPatternCatalogEntry* MosaicPatternCatalogSO::TryGet(const TilePatternSO* pattern) const {
  return pattern ? TryGet(pattern->PatternId()) : nullptr;
}

MosaicPatternAvailability MosaicPatternCatalogSO::GetAvailability(const MosaicPatternCollectionData* collection,
                                                                  const MosaicPatternCatalogEntry* entry) const {
  using enum MosaicPatternAvailability;
  if (!entry || !entry->pattern) return Locked;
  // The order of the tests sets the precedence: a pattern both owned and pending is Unlocked, and
  // a pending one that also has a coin price is Claimable, not Purchasable.
  if (unlockAllPatternsForDebug || entry->unlockedByDefault) return Unlocked;
  if (collection && collection->IsOwned(entry->PatternId())) return Unlocked;
  if (collection && collection->IsPending(entry->PatternId())) return Claimable;
  return entry->CanBePurchasedWithCoins() ? Purchasable : Locked;
}

int MosaicPatternCatalogSO::GetUnlockLevel(const MosaicPatternCatalogEntry* entry) {
  // A negative level, which means no level reward, is reported as 0.
  return !entry || entry->unlockedByDefault ? 0 : std::max(0, entry->levelRewardAtLevel);
}

std::vector<const MosaicPatternCatalogEntry*> MosaicPatternCatalogSO::GetPatterns(
    const MosaicPatternCollectionData* collection, MosaicPatternAvailability availability) const {
  std::vector<const MosaicPatternCatalogEntry*> found;
  for (const MosaicPatternCatalogEntry& entry : Patterns()) {
    if (GetAvailability(collection, &entry) == availability) found.push_back(&entry);
  }
  return found;
}

std::vector<const MosaicPatternCatalogEntry*> MosaicPatternCatalogSO::GetRewardPatternsForLevel(int level) const {
  std::vector<const MosaicPatternCatalogEntry*> found;
  for (const MosaicPatternCatalogEntry& entry : Patterns()) {
    // Several entries may share a level and all are returned; level 0 or below matches none.
    if (entry.IsRewardForLevel(level)) found.push_back(&entry);
  }
  return found;
}

}  // namespace Brackenhold::Meta::Mosaic
