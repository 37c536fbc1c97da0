/*
 * Holds the definitions of the resources for one run, with icons taken from the UI kit's art, and
 * serves them by type. The per-run variable gets its map from MakeDefinitions, and DefinitionOf is
 * the way in from outside.
 */
#include "game/resources/resource_definitions.h"

#include <map>

#include "engine/core/per_run.h"
#include "ui/kit/art.h"

namespace Brackenhold::Game {
namespace {

using Definitions = std::map<ResourceType, ResourceDefinition>;

// Sets the coin flag in one place for the three abilities, so an entry needs only its type, name,
// icon and starting amount.
ResourceDefinition Ability(ResourceType type, std::string name, const Sprite& icon, int startValue) {
  return {.Type = type, .DisplayName = std::move(name), .Icon = icon, .startValue = startValue, .canUseWithCoin = true};
}

Definitions MakeDefinitions() {
  using enum ResourceType;
  // Coins and XP are the two that switch off unlimited periods; the rest keep the struct's
  // default. A new resource type needs an entry here, or its lookup throws.
  const ResourceDefinition all[] = {
      {.Type = Coin, .DisplayName = "Coins", .Icon = Ui::Kit::Art::kCoin, .startValue = 500, .canUnlimit = false},
      {.Type = Heart,
       .DisplayName = "Hearts",
       .Icon = Ui::Kit::Art::kHeart,
       .UnLimitIcon = Ui::Kit::Art::kHeartUnlimited,
       .hasMaxValue = true,
       .startValue = 5,
       .maxValue = 5,
       .regenerates = true,
       .regenPerMinute = 20},
      {.Type = XP, .DisplayName = "XP", .Icon = Ui::Kit::Art::kXp, .canUnlimit = false},
      // The abilities lesson has the player use one lamp and one dart.
      Ability(Hint, "Lamp", Ui::Kit::Art::kLamp, 3),
      Ability(RemoveLetter, "Dart", Ui::Kit::Art::kDart, 3),
      Ability(SkipLevel, "Skip", Ui::Kit::Art::kSkip, 1),
      {.Type = MosaicWarmShard, .DisplayName = "Warm shards", .Icon = Ui::Kit::Art::kShardWarm},
      {.Type = MosaicBlueShard, .DisplayName = "Blue shards", .Icon = Ui::Kit::Art::kShardBlue},
      {.Type = MosaicGreenShard, .DisplayName = "Green shards", .Icon = Ui::Kit::Art::kShardGreen},
      {.Type = MosaicNeutralShard, .DisplayName = "Neutral shards", .Icon = Ui::Kit::Art::kShardNeutral},
      {.Type = MosaicDarkShard, .DisplayName = "Dark shards", .Icon = Ui::Kit::Art::kShardDark},
      {.Type = MosaicRandomShard, .DisplayName = "Shards", .Icon = Ui::Kit::Art::kShardRandom},
  };
  Definitions byType;
  // Each definition is copied, as the array ends with this function. Order in the array does not
  // matter to the map, except that the first of two equal types wins.
  for (const ResourceDefinition& definition : all) byType.emplace(definition.Type, definition);
  return byType;
}

PerRun<Definitions> definitions{&MakeDefinitions};

}  // namespace

// With at, an unknown type throws; the index operator would quietly insert an empty definition.
// Map entries stay where they are, so callers may keep the address while the table lives.
ResourceDefinition& DefinitionOf(ResourceType type) { return definitions->at(type); }

}  // namespace Brackenhold::Game
