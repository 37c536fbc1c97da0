// The pictures that ship with the game, read once a run from the table that the build writes beside them,
// "mosaic/patterns.json", in the order that the collection shows them.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json_tree.h"
#include "engine/core/task.h"
#include "engine/render/texture.h"
#include "meta/mosaic/model/mosaic_shards.h"
#include "meta/mosaic/model/tile_pattern.h"

namespace Brackenhold::Meta::Mosaic {

struct ShippedPattern {
  TilePatternSO pattern;
  /// Small copies of the artwork and the mask, for the collection's cards.
  SharedTexture cardArtwork;
  SharedTexture cardMask;
};

namespace ShippedPatterns {

/// Reads the pictures on a worker, so that their first reader does not have to; ends on the main thread once they are
/// read, or at once when they are.
Task<> ReadAhead();
/// Empty, after an error in the log, when the table is missing or cannot be read.
std::span<const ShippedPattern> All();
/// Null for an id that is not shipped.
const ShippedPattern* Find(const std::string& patternId);

using TextureLoader = std::function<SharedTexture(std::string_view name, Sampling sampling)>;
/// Throws std::runtime_error naming the picture for an entry it cannot read, a region of no known family among
/// them: a region that no shard restores could never be restored.
std::vector<ShippedPattern> Read(const Json& table, const TextureLoader& load,
                                 std::span<const TileShardSO> shards = MosaicShards::All());

}  // namespace ShippedPatterns
}  // namespace Brackenhold::Meta::Mosaic
