/*
 * Builds the table of resource definitions for a run, loading each icon from its art path, and
 * looks entries up by type. MakeDefinitions lists them in an array and copies them into a map,
 * which the per-run variable holds and DefinitionOf reads.
 */
#include "game/resources/resource_definition.h"

#include <map>

#include "engine/core/per_run.h"

namespace Brackenhold::Game {
namespace {

using Definitions = std::map<ResourceType, ResourceDefinition>;

// The abilities differ only in these four values; being usable with coins is what they share and
// the other entries do not set.
ResourceDefinition Ability(ResourceType type, std::string name, const Sprite& icon, int startValue) {
  return {.Type = type, .DisplayName = std::move(name), .Icon = icon, .startValue = startValue, .canUseWithCoin = true};
}

Definitions MakeDefinitions() {
  using enum ResourceType;
  // A field that an entry leaves out keeps its default from the struct. Hearts alone set a maximum
  // and regeneration, and they start full, with 5 of 5.
  const ResourceDefinition all[] = {
      {.Type = Coin,
       .DisplayName = "Coins",
       .Icon = Sprite::Load("art/coin.svg"),
       .startValue = 500,
       .canUnlimit = false},
      {.Type = Heart,
       .DisplayName = "Hearts",
       .Icon = Sprite::Load("art/heart.svg"),
       .UnLimitIcon = Sprite::Load("art/heart_unlimited.svg"),
       .hasMaxValue = true,
       .startValue = 5,
       .maxValue = 5,
       .regenerates = true,
       .regenPerMinute = 20},
      {.Type = XP, .DisplayName = "XP", .Icon = Sprite::Load("art/xp.svg"), .canUnlimit = false},
      // The abilities lesson has the player use one lamp and one dart.
      Ability(Hint, "Lamp", Sprite::Load("art/lamp.svg"), 3),
      Ability(RemoveLetter, "Dart", Sprite::Load("art/dart.svg"), 3),
      Ability(SkipLevel, "Skip", Sprite::Load("art/skip.svg"), 1),
      {.Type = MosaicWarmShard, .DisplayName = "Warm shards", .Icon = Sprite::Load("art/shard_warm.svg")},
      {.Type = MosaicBlueShard, .DisplayName = "Blue shards", .Icon = Sprite::Load("art/shard_blue.svg")},
      {.Type = MosaicGreenShard, .DisplayName = "Green shards", .Icon = Sprite::Load("art/shard_green.svg")},
      {.Type = MosaicNeutralShard, .DisplayName = "Neutral shards", .Icon = Sprite::Load("art/shard_neutral.svg")},
      {.Type = MosaicDarkShard, .DisplayName = "Dark shards", .Icon = Sprite::Load("art/shard_dark.svg")},
      {.Type = MosaicRandomShard, .DisplayName = "Shards", .Icon = Sprite::Load("art/shard_random.svg")},
  };
  Definitions byType;
  // The key comes from the definition itself, so the two cannot disagree. A second entry of the
  // same type would be ignored without a sign, since emplace keeps the first.
  for (const ResourceDefinition& definition : all) byType.emplace(definition.Type, definition);
  return byType;
}

PerRun<Definitions> definitions{&MakeDefinitions};

}  // namespace

// The reference leads into the table and is not const, so a change made through it is seen by
// later callers in this run.
ResourceDefinition& DefinitionOf(ResourceType type) { return definitions->at(type); }

}  // namespace Brackenhold::Game
