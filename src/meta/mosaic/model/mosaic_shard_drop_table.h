// The weighted kinds that a shard reward is rolled into, optionally only those that the player's open pictures need.
#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "game/records/resource_definition.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/model/mosaic_pattern_collection.h"
#include "meta/mosaic/model/seeded_mosaic_random.h"

namespace Brackenhold::Meta::Mosaic {

struct MosaicShardDropEntry {
  /// Its type is the shard kind.
  const Game::ResourceDefinition* resource = nullptr;
  float weight = 0;
};

struct MosaicShardDropResult {
  const Game::ResourceDefinition* Resource = nullptr;
  int Amount = 0;
};

using ResourceTypeSet = std::set<Game::ResourceType>;

/// Its failures give nothing, with one line in the error log that names the table.
class MosaicShardDropTable {
 public:
  /// The name that its log lines carry.
  std::string name;
  std::vector<MosaicShardDropEntry> entries;
  /// Drops only kinds that some region of an unlocked pattern requires.
  bool restrictToUnlockedPatternShards = false;
  const MosaicPatternCatalogSO* patternCatalog = nullptr;
  MosaicPatternCollectionVariable* patternCollectionVariable = nullptr;

  std::span<const MosaicShardDropEntry> Entries() const { return entries; }

  /// Without a generator, one with an arbitrary seed is made.
  std::vector<MosaicShardDropResult> Roll(int amount, SeededMosaicRandom* random = nullptr) const;
  /// Nothing when `allowedResourceTypes` is none.
  std::vector<MosaicShardDropResult> RollForResourceTypes(int amount,
                                                          const std::optional<ResourceTypeSet>& allowedResourceTypes,
                                                          SeededMosaicRandom* random = nullptr) const;
  /// False for none.
  bool CanRollForResourceTypes(const std::optional<ResourceTypeSet>& allowedResourceTypes) const;

 private:
  struct ValidEntries {
    std::vector<const MosaicShardDropEntry*> entries;
    double totalWeight = 0;

    bool CanRoll() const { return !entries.empty() && totalWeight > 0; }
  };

  /// The kinds that the regions of the player's unlocked patterns require; none after a logged failure.
  std::optional<ResourceTypeSet> UnlockedPatternShardTypes() const;
  ValidEntries TryBuildValidEntries(const ResourceTypeSet* allowed) const;
  std::vector<MosaicShardDropResult> RollValid(int amount, const ResourceTypeSet* allowed,
                                               SeededMosaicRandom* random) const;
};

}  // namespace Brackenhold::Meta::Mosaic
