// Small patterns for the mosaic's tests: regions named r1, r2, ... at positions 1, 2, ... with mask ids 1, 2, ...
#pragma once

#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "meta/mosaic/model/mosaic_shards.h"
#include "meta/mosaic/model/tile_pattern.h"

namespace Brackenhold::Testing {

// Each call makes a new texture, which is enough for checks that the artwork or the mask is
// present.
inline SharedTexture AnyTexture() {
  return std::make_shared<Texture>(PixelSize{2, 2}, Sampling::Nearest, [] { return Image(PixelSize{2, 2}); });
}

/// One region for each shard given, in order.
inline Meta::Mosaic::TilePatternSO MakePattern(const std::string& id,
                                               const std::vector<const Meta::Mosaic::TileShardSO*>& shards) {
  std::vector<Meta::Mosaic::TilePatternSO::Region> regions;
  for (std::size_t i = 0; i < shards.size(); ++i) {
    // One number, counted from 1, serves as name, position and mask id, because a mask id of 0 is
    // reported as a problem: the shard at index 0 gives "r1", position 1 and mask id 1.
    const int number = static_cast<int>(i) + 1;
    regions.emplace_back(Meta::Mosaic::TilePatternRegionDefinition("r" + std::to_string(number), number, shards[i],
                                                                   number, Meta::Mosaic::TileRegionShape::Diamond,
                                                                   {0.5f, 0.5f}, {0.1f, 0.1f}, 0));
  }
  Meta::Mosaic::TilePatternSO pattern;
  pattern.Configure(id, id + " name", AnyTexture(), AnyTexture(), std::move(regions), {}, {});
  return pattern;
}

// Gives the address of the shared shard itself, so the same type gives the same pointer. Of throws
// std::out_of_range for a type without a shard, such as MosaicRandomShard.
inline const Meta::Mosaic::TileShardSO* Shard(Game::ResourceType type) { return &Meta::Mosaic::MosaicShards::Of(type); }

}  // namespace Brackenhold::Testing
