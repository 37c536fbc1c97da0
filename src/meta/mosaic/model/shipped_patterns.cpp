#include "meta/mosaic/model/shipped_patterns.h"

#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/workers.h"
#include "engine/render/data_texture.h"
#include "engine/storage/files.h"
#include "meta/mosaic/model/mosaic_shards.h"

namespace Brackenhold::Meta::Mosaic::ShippedPatterns {
namespace {

constexpr std::string_view kTable = "mosaic/patterns.json";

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

Vec2 Point(const Json& object, std::string_view name) {
  const Json& point = object[name];
  return {static_cast<float>(point[0].AsDouble().value_or(0)), static_cast<float>(point[1].AsDouble().value_or(0))};
}

const TileShardSO& ShardOfFamily(const std::string& family, const std::string& picture) {
  for (const TileShardSO& shard : MosaicShards::All()) {
    if (shard.ShardId() == family) return shard;
  }
  throw std::runtime_error("Mosaic picture '" + picture + "' has a region of no known family, '" + family + "'.");
}

TilePatternSO::Region ReadRegion(const Json& region, const std::string& picture) {
  const std::string family = Text(region, "family", picture);
  const TileRegionShape shape =
      ParseEnum<TileRegionShape>(region["shape"].AsString().value_or("")).value_or(TileRegionShape::Diamond);
  return TilePatternRegionDefinition(Text(region, "regionId", picture), Number(region, "position", picture),
                                     &ShardOfFamily(family, picture), Number(region, "regionMaskId", picture), shape,
                                     Point(region, "normalizedCenter"), Point(region, "normalizedSize"),
                                     static_cast<float>(region["rotation"].AsDouble().value_or(0)));
}

ShippedPattern ReadPattern(const Json& entry, TextureLoader load) {
  const std::string id = entry["patternId"].AsString().value_or("");
  std::vector<TilePatternSO::Region> regions;
  for (const Json& region : entry["regions"].Items()) regions.push_back(ReadRegion(region, id));
  ShippedPattern shipped{.cardArtwork = load(Text(entry, "cardArtwork", id), Sampling::Smooth),
                         .cardMask = load(Text(entry, "cardMask", id), Sampling::Nearest)};
  shipped.pattern.Configure(id, Text(entry, "displayName", id), load(Text(entry, "artwork", id), Sampling::Smooth),
                            load(Text(entry, "mask", id), Sampling::Nearest), std::move(regions),
                            TilePatternSO().EmptyRegionTint(), TilePatternSO().SeparatorColor());
  shipped.pattern.SetCollectionNumber(Number(entry, "collectionNumber", id));
  return shipped;
}

/// The table read and parsed once by whichever comes first: the worker that `ReadAhead` starts, or the pictures' first
/// reader, which then waits for that worker or reads the table itself.
class Table {
 public:
  void Parse() {
    std::call_once(_parsed, [this] { _json = Json::Parse(Files::Read(Files::Shipped(kTable))); });
  }
  /// Once: the pictures are read from it once a run.
  Json Take() {
    Parse();
    return std::exchange(_json, {});
  }

 private:
  std::once_flag _parsed;
  Json _json;
};

PerRun<std::shared_ptr<Table>> shippedTable{[] { return std::make_shared<Table>(); }};

std::vector<ShippedPattern> Load() {
  try {
    return Read((*shippedTable)->Take(), &DataTexture::Load);
  } catch (const std::exception& error) {
    Log::Error("The mosaic's pictures could not be read: {}", error.what());
    return {};
  }
}

PerRun<std::vector<ShippedPattern>> shipped{&Load};

}  // namespace

std::vector<ShippedPattern> Read(const Json& table, TextureLoader load) {
  std::vector<ShippedPattern> patterns;
  for (const Json& entry : table["patterns"].Items()) patterns.push_back(ReadPattern(entry, load));
  return patterns;
}

void ReadAhead() {
  // A worker that fails leaves the table to the first reader, which logs why.
  Workers::Start(
      [ahead = std::weak_ptr(*shippedTable)] {
        try {
          if (const std::shared_ptr<Table> table = ahead.lock()) table->Parse();
        } catch (const std::exception&) {
        }
      },
      [] {});
}

std::span<const ShippedPattern> All() { return *shipped; }

const ShippedPattern* Find(const std::string& patternId) {
  for (const ShippedPattern& pattern : *shipped) {
    if (pattern.pattern.PatternId() == patternId) return &pattern;
  }
  return nullptr;
}

}  // namespace Brackenhold::Meta::Mosaic::ShippedPatterns
