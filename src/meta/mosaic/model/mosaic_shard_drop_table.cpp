/*
 * Spreads an amount of shards over the weighted entries that pass the filters, with one draw per
 * shard, and adds the outcomes up per resource. Every roll goes through RollValid, which has
 * TryBuildValidEntries filter the table anew; CanRollForResourceTypes asks for the same list
 * without drawing. Results follow the order of the table, not of the draws.
 */
#include "meta/mosaic/model/mosaic_shard_drop_table.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Brackenhold::Meta::Mosaic {

std::optional<ResourceTypeSet> MosaicShardDropTable::UnlockedPatternShardTypes() const {
  if (!patternCatalog || !patternCollectionVariable) {
    Log::Error("{} requires a pattern catalog and collection when unlocked-pattern filtering is enabled.", name);
    return std::nullopt;
  }
  ResourceTypeSet types;
  const MosaicPatternCollectionData* collection = patternCollectionVariable->Load();
  for (const MosaicPatternCatalogEntry* entry : patternCatalog->GetUnlockedPatterns(collection)) {
    for (const TilePatternSO::Region& region : entry->pattern->Regions()) {
      // An empty region, a region without a shard and a shard outside the resource manager add
      // nothing.
      const TileShardSO* shard = region ? region->RequiredShard() : nullptr;
      if (shard && shard->UsesResourceManager()) types.insert(shard->ResourceType());
    }
  }
  if (types.empty()) {
    Log::Error("{} found no resource-backed shard families in the player's unlocked mosaic patterns.", name);
    return std::nullopt;
  }
  return types;
}

MosaicShardDropTable::ValidEntries MosaicShardDropTable::TryBuildValidEntries(const ResourceTypeSet* allowed) const {
  ValidEntries valid;
  std::optional<ResourceTypeSet> unlocked;
  if (restrictToUnlockedPatternShards) {
    unlocked = UnlockedPatternShardTypes();
    // Going on would be wrong, because an empty optional means "no filter" in the loop below and
    // would let every type through.
    if (!unlocked) return valid;
  }
  ResourceTypeSet kept;
  for (const MosaicShardDropEntry& entry : entries) {
    if (!entry.resource || !(entry.weight > 0)) continue;
    const Game::ResourceType type = entry.resource->Type;
    if ((unlocked && !unlocked->contains(type)) || (allowed && !allowed->contains(type))) continue;
    // The first usable entry of a type wins, and the weight of a later one is not added. An entry
    // dropped above for its weight does not take the type's place.
    if (!kept.insert(type).second) continue;
    // The list points into the table's own entries, so it is good only while those stay unchanged.
    valid.entries.push_back(&entry);
    valid.totalWeight += entry.weight;
  }
  return valid;
}

std::vector<MosaicShardDropResult> MosaicShardDropTable::RollValid(int amount, const ResourceTypeSet* allowed,
                                                                   SeededMosaicRandom* random) const {
  if (amount <= 0) return {};
  const ValidEntries valid = TryBuildValidEntries(allowed);
  if (!valid.CanRoll()) {
    Log::Error("{} has no valid mosaic shard entries for the active filters.", name);
    return {};
  }
  std::optional<SeededMosaicRandom> own;
  // A generator of its own is seeded only when the caller passes none, and only after the checks,
  // so a roll that cannot happen draws no seed.
  if (!random) random = &own.emplace(Random::Range(0, std::numeric_limits<int>::max()));

  std::vector<int> counts(valid.entries.size());
  for (int shard = 0; shard < amount; ++shard) {
    // With weights 1 and 3 the total is 4: a sample of 0.2 gives 0.8 and picks the first entry,
    // while 0.5 gives 2 and picks the second. A target of exactly 1 also goes to the second, as
    // the sum must exceed it.
    const double target = random->Sample() * valid.totalWeight;
    std::size_t chosen = valid.entries.size() - 1;  // Where rounding leaves none chosen.
    double sum = 0;
    for (std::size_t i = 0; i < valid.entries.size(); ++i) {
      sum += valid.entries[i]->weight;
      if (sum > target) {
        chosen = i;
        break;
      }
    }
    ++counts[chosen];
  }

  std::vector<MosaicShardDropResult> results;
  for (std::size_t i = 0; i < valid.entries.size(); ++i) {
    // Entries that were never drawn are left out; the remaining counts add up to the amount.
    if (counts[i] > 0) results.push_back({valid.entries[i]->resource, counts[i]});
  }
  return results;
}

std::vector<MosaicShardDropResult> MosaicShardDropTable::Roll(int amount, SeededMosaicRandom* random) const {
  return RollValid(amount, nullptr, random);
}

std::vector<MosaicShardDropResult> MosaicShardDropTable::RollForResourceTypes(
    int amount, const std::optional<ResourceTypeSet>& allowedResourceTypes, SeededMosaicRandom* random) const {
  // A missing set allows nothing here, whereas the null pointer that Roll passes means no limit by
  // type.
  if (!allowedResourceTypes) return {};
  return RollValid(amount, &*allowedResourceTypes, random);
}

bool MosaicShardDropTable::CanRollForResourceTypes(const std::optional<ResourceTypeSet>& allowedResourceTypes) const {
  return allowedResourceTypes && TryBuildValidEntries(&*allowedResourceTypes).CanRoll();
}

}  // namespace Brackenhold::Meta::Mosaic
