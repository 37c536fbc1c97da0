// The patterns of the game in the order the collection shows them, with the rule that opens each.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/per_run.h"
#include "meta/mosaic/model/mosaic_pattern_collection.h"
#include "meta/mosaic/model/tile_pattern.h"

namespace Brackenhold::Meta::Mosaic {

enum class MosaicPatternAvailability { Locked, Claimable, Purchasable, Unlocked };
LURBIN_ENUM_NAMES(MosaicPatternAvailability, Locked, Claimable, Purchasable, Unlocked);

struct MosaicPatternCatalogEntry {
  const TilePatternSO* pattern = nullptr;
  bool unlockedByDefault = false;
  /// 0 or less: not a level reward.
  int levelRewardAtLevel = 0;
  bool canBePurchasedWithCoins = false;
  int coinPrice = 1;

  /// Empty without a pattern.
  const std::string& PatternId() const;
  bool IsLevelReward() const { return !unlockedByDefault && levelRewardAtLevel > 0; }
  bool CanBePurchasedWithCoins() const { return !unlockedByDefault && canBePurchasedWithCoins && coinPrice > 0; }
  bool IsRewardForLevel(int level) const {
    return pattern && !unlockedByDefault && levelRewardAtLevel > 0 && levelRewardAtLevel == level;
  }
};

class MosaicPatternCatalogSO {
 public:
  using Entries = std::vector<MosaicPatternCatalogEntry>;

  MosaicPatternCatalogSO() = default;
  explicit MosaicPatternCatalogSO(Entries entries, bool unlockAll = false)
      : patterns(std::move(entries)), unlockAllPatternsForDebug(unlockAll) {}
  /// Its entries made by `make` at the first question asked of it: the game's is made at the start, which asks none.
  explicit MosaicPatternCatalogSO(std::function<Entries()> make) : _make(std::move(make)) {}

  std::span<const MosaicPatternCatalogEntry> AllPatterns() const { return Patterns(); }
  /// Every entry with a pattern counts as unlocked.
  bool UnlockAllPatternsForDebug() const { return unlockAllPatternsForDebug; }

  /// The first entry of that id; null for a blank id.
  const MosaicPatternCatalogEntry* TryGet(const std::string& patternId) const;
  const MosaicPatternCatalogEntry* TryGet(const TilePatternSO* pattern) const;

  /// `collection` may be null: nothing owned or pending.
  MosaicPatternAvailability GetAvailability(const MosaicPatternCollectionData* collection,
                                            const MosaicPatternCatalogEntry* entry) const;
  /// 0 for no entry or one open by default.
  static int GetUnlockLevel(const MosaicPatternCatalogEntry* entry);
  /// The entries with a pattern of that availability, in catalogue order.
  std::vector<const MosaicPatternCatalogEntry*> GetPatterns(const MosaicPatternCollectionData* collection,
                                                            MosaicPatternAvailability availability) const;
  std::vector<const MosaicPatternCatalogEntry*> GetUnlockedPatterns(
      const MosaicPatternCollectionData* collection) const {
    return GetPatterns(collection, MosaicPatternAvailability::Unlocked);
  }
  std::vector<const MosaicPatternCatalogEntry*> GetLockedPatterns(const MosaicPatternCollectionData* collection) const {
    return GetPatterns(collection, MosaicPatternAvailability::Locked);
  }
  std::vector<const MosaicPatternCatalogEntry*> GetRewardPatternsForLevel(int level) const;

 private:
  const Entries& Patterns() const;

  mutable Entries patterns;
  bool unlockAllPatternsForDebug = false;
  /// Until the entries are made.
  mutable std::function<Entries()> _make;
};

/// The shipped pictures in the collection's order, each with the rule that opens it.
MosaicPatternCatalogSO ShippedCatalog();

/// The game's catalogue.
inline PerRun<MosaicPatternCatalogSO> patternCatalog{&ShippedCatalog};

}  // namespace Brackenhold::Meta::Mosaic
