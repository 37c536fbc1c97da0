/*
 * Builds the shards from a constant table, ties each to the resource variable that counts it, and
 * hands them out as a span or by resource type. Both accessors refer into the same stored array,
 * so what they return is valid only as long as that array.
 */
#include "meta/mosaic/model/mosaic_shards.h"

#include <array>
#include <stdexcept>

#include "engine/core/per_run.h"
#include "game/resources/resource_definitions.h"

namespace Brackenhold::Meta::Mosaic::MosaicShards {
namespace {

using enum Game::ResourceType;
using Shards = std::array<TileShardSO, 5>;

struct Family {
  Game::ResourceType type;
  const char* id;
  const char* name;
  TileShardColorType color;
  /// The face of the shard's icon.
  Color visual;
};

constexpr Family kFamilies[] = {
    {MosaicWarmShard, "warm", "Warm", TileShardColorType::WarmFamily, Color::Hex(0xF08A24)},
    {MosaicBlueShard, "blue", "Blue", TileShardColorType::BlueFamily, Color::Hex(0x17AFC2)},
    {MosaicGreenShard, "green", "Green", TileShardColorType::GreenFamily, Color::Hex(0x23A566)},
    {MosaicNeutralShard, "neutral", "Neutral", TileShardColorType::NeutralFamily, Color::Hex(0xF1E6CC)},
    {MosaicDarkShard, "dark", "Dark", TileShardColorType::DarkFamily, Color::Hex(0x56628F)},
};

Shards Make() {
  Shards shards;
  for (std::size_t i = 0; i < shards.size(); ++i) {
    // Shards and families are paired by index, so the table needs at least as many rows as the
    // array has elements.
    const Family& family = kFamilies[i];
    // This must stay a reference: the addresses of the variable and of its `changed` member are
    // passed to the shard below.
    Game::ResourceVariable& variable = Game::VariableOf(family.type);
    shards[i].Configure(family.id, family.name, family.color, family.visual, Game::DefinitionOf(family.type).Icon,
                        false);
    shards[i].ConfigureResource(family.type, &variable, &variable.changed);
  }
  return shards;
}

PerRun<Shards> shards{&Make};

}  // namespace

std::span<const TileShardSO> All() { return *shards; }

const TileShardSO& Of(Game::ResourceType type) {
  for (const TileShardSO& shard : *shards) {
    if (shard.ResourceType() == type) return shard;
  }
  throw std::out_of_range("No mosaic shard is counted by that resource");
}

}  // namespace Brackenhold::Meta::Mosaic::MosaicShards
