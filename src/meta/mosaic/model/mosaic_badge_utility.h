// Whether a shard in stock can restore a region of a pattern now: the "!" on the mosaic tab and on cards.
#pragma once

#include "meta/mosaic/model/mosaic_progress.h"
#include "meta/mosaic/model/tile_pattern.h"

namespace Brackenhold::Meta::Mosaic::MosaicBadgeUtility {

/// Shards that are no resource never count. A null record means nothing restored.
bool HasRestorableRegion(const TilePatternSO* pattern, const MosaicPatternProgressRecord* progressRecord);

}  // namespace Brackenhold::Meta::Mosaic::MosaicBadgeUtility
