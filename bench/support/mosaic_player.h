// A player of the mosaic as the benchmarks prepare one: every picture owned, shards of every colour, and the largest
// picture at hand. Its callers link the mosaic's model.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/storage/prefs.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"

namespace Brackenhold::Bench {

/// To be called before the first frame.
inline void OwnEveryPictureWithShards() {
  std::string owned;
  for (const Meta::Mosaic::MosaicPatternCatalogEntry& entry : Meta::Mosaic::patternCatalog->AllPatterns()) {
    owned += (owned.empty() ? "\"" : ",\"") + entry.PatternId() + "\"";
  }
  Prefs::SetString("MosaicRestoration.Collection",
                   R"({"version":1,"ownedPatternIds":[)" + owned + R"(],"pendingRewards":[]})");
  for (const char* kind :
       {"MosaicWarmShard", "MosaicBlueShard", "MosaicGreenShard", "MosaicNeutralShard", "MosaicDarkShard"}) {
    Prefs::SetString(std::string("MosaicResource.") + kind, R"({"currentValue":9999})");
  }
}

/// The picture whose card the collection shows first.
inline const Meta::Mosaic::TilePatternSO& FirstPicture() {
  const auto& entries = Meta::Mosaic::patternCatalog->AllPatterns();
  if (entries.empty() || !entries.front().pattern) throw std::runtime_error("The mosaic has no pictures");
  return *entries.front().pattern;
}

/// The picture of the most regions.
inline const Meta::Mosaic::TilePatternSO& LargestPicture() {
  const Meta::Mosaic::TilePatternSO* largest = nullptr;
  for (const Meta::Mosaic::MosaicPatternCatalogEntry& entry : Meta::Mosaic::patternCatalog->AllPatterns()) {
    if (entry.pattern && (!largest || entry.pattern->Regions().size() > largest->Regions().size())) {
      largest = entry.pattern;
    }
  }
  if (!largest) throw std::runtime_error("The mosaic has no pictures");
  return *largest;
}

/// The name of the button of the picture's first shard.
inline std::string FirstShardButton(const Meta::Mosaic::TilePatternSO& picture) {
  for (const auto& region : picture.Regions()) {
    if (region && region->RequiredShard()) return "ShardButton_" + region->RequiredShard()->ShardId();
  }
  throw std::runtime_error("The picture needs no shard");
}

}  // namespace Brackenhold::Bench
