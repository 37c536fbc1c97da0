/*
 * Walks the pattern's regions and stops at the first one that is not yet restored and whose
 * required shard is in stock.
 */
#include "meta/mosaic/model/mosaic_badge_utility.h"

namespace Brackenhold::Meta::Mosaic::MosaicBadgeUtility {

bool HasRestorableRegion(const TilePatternSO* pattern, const MosaicPatternProgressRecord* progressRecord) {
  if (!pattern) return false;
  for (const TilePatternSO::Region& region : pattern->Regions()) {
    if (!region || !region->RequiredShard()) continue;
    const TileShardSO& shard = *region->RequiredShard();
    // The stock is read through the resource variable, so a shard without one cannot count.
    if (!shard.UsesResourceManager() || !shard.ResourceVariable()) continue;
    // The stock first: it is one look, where the record is searched through.
    const Game::ResourceVariableModel* stock = shard.ResourceVariable()->Load();
    if (!stock || stock->currentValue <= 0) continue;
    // One such region settles the answer; a restored one only moves the search on.
    if (!progressRecord || !progressRecord->Contains(region->RegionId())) return true;
  }
  return false;
}

}  // namespace Brackenhold::Meta::Mosaic::MosaicBadgeUtility
