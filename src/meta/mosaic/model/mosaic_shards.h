// The five shards that the pictures are restored with, one for each family of colour, each counted by its resource.
#pragma once

#include <span>

#include "game/records/resource_type.h"
#include "meta/mosaic/model/tile_shard.h"

namespace Brackenhold::Meta::Mosaic::MosaicShards {

/// Warm, blue, green, neutral and dark, in the order of their resources.
std::span<const TileShardSO> All();
/// Throws `std::out_of_range` for a type that counts no shard, the random kind included.
const TileShardSO& Of(Game::ResourceType type);

}  // namespace Brackenhold::Meta::Mosaic::MosaicShards
