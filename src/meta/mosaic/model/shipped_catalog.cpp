#include <string_view>

#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/model/shipped_patterns.h"

namespace Brackenhold::Meta::Mosaic {
namespace {

/// How each picture opens. The first is open from the start; the others come with the player's levels or for coins,
/// and a late level's picture can also be bought by a player who would rather not wait.
struct Rule {
  std::string_view patternId;
  bool unlockedByDefault = false;
  int levelRewardAtLevel = 0;
  int coinPrice = 0;
};

constexpr Rule kRules[] = {
    {.patternId = "lantern", .unlockedByDefault = true},
    {.patternId = "medallion", .levelRewardAtLevel = 3},
    {.patternId = "pomegranate", .coinPrice = 400},
    {.patternId = "dome", .levelRewardAtLevel = 6},
    {.patternId = "peacock", .coinPrice = 800},
    {.patternId = "tree", .levelRewardAtLevel = 10, .coinPrice = 1200},
    {.patternId = "garden", .coinPrice = 1500},
    {.patternId = "city", .levelRewardAtLevel = 15},
};

MosaicPatternCatalogEntry EntryFor(const TilePatternSO& pattern) {
  MosaicPatternCatalogEntry entry{.pattern = &pattern};
  for (const Rule& rule : kRules) {
    if (rule.patternId != pattern.PatternId()) continue;
    entry.unlockedByDefault = rule.unlockedByDefault;
    entry.levelRewardAtLevel = rule.levelRewardAtLevel;
    entry.canBePurchasedWithCoins = rule.coinPrice > 0;
    entry.coinPrice = rule.coinPrice > 0 ? rule.coinPrice : 1;
  }
  return entry;
}

}  // namespace

MosaicPatternCatalogSO ShippedCatalog() {
  return MosaicPatternCatalogSO([] {
    MosaicPatternCatalogSO::Entries entries;
    for (const ShippedPattern& shipped : ShippedPatterns::All()) entries.push_back(EntryFor(shipped.pattern));
    return entries;
  });
}

}  // namespace Brackenhold::Meta::Mosaic
