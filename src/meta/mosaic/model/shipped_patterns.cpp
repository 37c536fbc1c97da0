/*
 * Parses the picture table into patterns with their textures, on a worker ahead of time or when
 * they are first asked for. The result lives in one shared holder, and the accessors reach it
 * through Patterns, which also logs the textures that could not be read. Read is the parser alone,
 * with the texture loader and the shards passed in. A bad entry throws and ends the whole read,
 * while a texture that fails to load leaves a null and the read goes on.
 */
#include "meta/mosaic/model/shipped_patterns.h"

#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/made_ahead.h"
#include "engine/core/per_run.h"
#include "engine/render/data_texture.h"
#include "engine/storage/files.h"
#include "meta/mosaic/model/mosaic_shards.h"

namespace Brackenhold::Meta::Mosaic::ShippedPatterns {
namespace {

constexpr std::string_view kTable = "mosaic/patterns.json";

// Throws when the value does not read as text; an empty string passes.
std::string Text(const Json& object, std::string_view name, const std::string& picture) {
  std::optional<std::string> text = object[name].AsString();
  if (!text) throw std::runtime_error("Mosaic picture '" + picture + "' has no " + std::string(name) + ".");
  return *text;
}

int Number(const Json& object, std::string_view name, const std::string& picture) {
  const std::optional<int> number = object[name].AsInt();
  if (!number) throw std::runtime_error("Mosaic picture '" + picture + "' has no " + std::string(name) + ".");
  return *number;
}

// A coordinate that does not read as a number becomes 0 without an error, unlike in Number.
Vec2 Point(const Json& object, std::string_view name) {
  const Json& point = object[name];
  return {static_cast<float>(point[0].AsDouble().value_or(0)), static_cast<float>(point[1].AsDouble().value_or(0))};
}

// The result refers into `shards` and its address is stored in the region, so the shards must
// outlive the patterns read with them.
const TileShardSO& ShardOfFamily(const std::string& family, const std::string& picture,
                                 std::span<const TileShardSO> shards) {
  for (const TileShardSO& shard : shards) {
    if (shard.ShardId() == family) return shard;
  }
  throw std::runtime_error("Mosaic picture '" + picture + "' has a region of no known family, '" + family + "'.");
}

TilePatternSO::Region ReadRegion(const Json& region, const std::string& picture, std::span<const TileShardSO> shards) {
  const std::string family = Text(region, "family", picture);
  // A missing or unknown shape name falls back to Diamond instead of throwing.
  const TileRegionShape shape =
      ParseEnum<TileRegionShape>(region["shape"].AsString().value_or("")).value_or(TileRegionShape::Diamond);
  return TilePatternRegionDefinition(Text(region, "regionId", picture), Number(region, "position", picture),
                                     &ShardOfFamily(family, picture, shards), Number(region, "regionMaskId", picture),
                                     shape, Point(region, "normalizedCenter"), Point(region, "normalizedSize"),
                                     static_cast<float>(region["rotation"].AsDouble().value_or(0)));
}

ShippedPattern ReadPattern(const Json& entry, const TextureLoader& load, std::span<const TileShardSO> shards) {
  // A missing ID does not throw: it becomes empty, and errors further down then name the picture
  // ''.
  const std::string id = entry["patternId"].AsString().value_or("");
  std::vector<TilePatternSO::Region> regions;
  for (const Json& region : entry["regions"].Items()) regions.push_back(ReadRegion(region, id, shards));
  ShippedPattern shipped{.cardArtwork = load(Text(entry, "cardArtwork", id), Sampling::Smooth),
                         .cardMask = load(Text(entry, "cardMask", id), Sampling::Nearest)};
  // The table carries no colours, and Configure overwrites both, so they are taken from a
  // default-made pattern to keep the defaults.
  shipped.pattern.Configure(id, Text(entry, "displayName", id), load(Text(entry, "artwork", id), Sampling::Smooth),
                            load(Text(entry, "mask", id), Sampling::Nearest), std::move(regions),
                            TilePatternSO().EmptyRegionTint(), TilePatternSO().SeparatorColor());
  shipped.pattern.SetCollectionNumber(Number(entry, "collectionNumber", id));
  return shipped;
}

/// The pictures with those of their files that cannot be read, which the main thread logs once: a worker may read them.
struct Shipped {
  std::vector<ShippedPattern> patterns;
  // Mutable because Patterns empties the list through a const reference.
  mutable std::vector<std::string> unreadable;
};

/// `folder` holds the shipped files.
Shipped ReadShipped(const Path& folder, std::span<const TileShardSO> shards) {
  Shipped shipped;
  // A failed texture is noted by name and still returned as null, so its picture stays in the
  // list.
  const auto load = [&shipped, &folder](std::string_view name, Sampling sampling) {
    SharedTexture texture = DataTexture::Read(folder / name, sampling);
    if (!texture) shipped.unreadable.emplace_back(name);
    return texture;
  };
  shipped.patterns = Read(Json::Parse(Files::Read(folder / kTable)), load, shards);
  return shipped;
}

/// The shards and the shipped folder are handed to the worker, which must not make them: a process that quits while
/// it reads would have let them go.
PerRun<MadeAhead<Shipped>> shipped{[] {
  return MadeAhead<Shipped>(
      [folder = Files::Shipped(), shards = MosaicShards::All()] { return ReadShipped(folder, shards); });
}};

const std::vector<ShippedPattern>& Patterns() {
  const Shipped& table =
      shipped->Get([](const std::string& error) { Log::Error("The mosaic's pictures could not be read: {}", error); });
  // The exchange empties the stored list before the loop starts, so each name is logged once and
  // later calls log nothing.
  for (const std::string& name : std::exchange(table.unreadable, {}))
    Log::Error("Cannot read the data picture {}", name);
  return table.patterns;
}

}  // namespace

// A throw from one entry also discards the patterns read before it.
std::vector<ShippedPattern> Read(const Json& table, const TextureLoader& load, std::span<const TileShardSO> shards) {
  std::vector<ShippedPattern> patterns;
  for (const Json& entry : table["patterns"].Items()) patterns.push_back(ReadPattern(entry, load, shards));
  return patterns;
}

Task<> ReadAhead() { return shipped->MakeOnWorker(); }

std::span<const ShippedPattern> All() { return Patterns(); }

// The pointer goes into the stored list, so callers must not free it; if two pictures shared an
// ID, the first would be found.
const ShippedPattern* Find(const std::string& patternId) {
  for (const ShippedPattern& pattern : Patterns()) {
    if (pattern.pattern.PatternId() == patternId) return &pattern;
  }
  return nullptr;
}

}  // namespace Brackenhold::Meta::Mosaic::ShippedPatterns
