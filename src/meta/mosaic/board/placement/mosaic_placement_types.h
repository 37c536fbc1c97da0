// How shards reach regions, and why a placement was refused.
#pragma once

#include "engine/core/enum_names.h"

namespace Brackenhold::Meta::Mosaic {

enum class MosaicPlacementMechanic {
  /// Select a shard, then tap a region.
  ManualPlacement = 0,
  /// Press a shard's button and tiles fly to regions that it restores.
  FlyingTilePlacement = 1,
};
LURBIN_ENUM_NAMES(MosaicPlacementMechanic, ManualPlacement, FlyingTilePlacement);

enum class PlacementFailureReason {
  NoSelectedShard = 0,
  UnknownRegion = 1,
  /// Also a region that a tile in flight holds.
  RegionAlreadyCompleted = 2,
  WrongColor = 3,
  InsufficientShards = 4,
  NoValidTarget = 5,
};
LURBIN_ENUM_NAMES(PlacementFailureReason, NoSelectedShard, UnknownRegion, RegionAlreadyCompleted, WrongColor,
                  InsufficientShards, NoValidTarget);

}  // namespace Brackenhold::Meta::Mosaic
