// The mosaic's screens.
#include "engine/storage/prefs.h"
#include "gallery/exhibit.h"
#include "game/resources/resource_definitions.h"
#include "game/resources/resource_variable.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/model/mosaic_restoration_progress_variable.h"
#include "meta/mosaic/screens/views/mosaic_views.h"
#include "meta/mosaic/screens/views/unlock_mosaic_reward_view.h"

namespace Brackenhold::Gallery {
namespace {

Meta::Shop::RewardDefinition Shards(Game::ResourceType type, int amount) {
  return {.Resource = &Game::DefinitionOf(type), .amount = amount};
}

void UnlockMosaicReward(Studio& studio) {
  using enum Game::ResourceType;
  studio.ShowPanel(LurbinPanelIds::UNLOCKMOSAICREWARDVIEW,
                   Meta::Mosaic::UnlockMosaicRewardData{
                       .rewards = {Shards(MosaicWarmShard, 4), Shards(MosaicBlueShard, 3), Shards(MosaicGreenShard, 2),
                                   Shards(MosaicNeutralShard, 5), Shards(MosaicDarkShard, 1)}});
}

/// The first picture half restored with shards in stock, one level's picture waiting to be claimed, and the rest
/// locked with their levels and prices.
void CollectionTab(Studio& studio) {
  using namespace Meta::Mosaic;
  const auto entries = patternCatalog->AllPatterns();
  if (entries.size() > 1) collectionVariable->SetValue({.pendingRewards = {{entries[1].PatternId(), 3}}});
  if (!entries.empty()) {
    MosaicRestorationProgressData progress;
    int index = 0;
    for (const auto& region : entries[0].pattern->Regions()) {
      if (region && index++ % 2 == 0) progress.GetOrCreate(entries[0].PatternId()).Add(region->RegionId());
    }
    restorationProgressVariable->SetValue(progress);
  }
  Prefs::SetString(Game::VariableOf(Game::ResourceType::MosaicWarmShard).SaveID(), R"({"currentValue":4})");
  BuildMosaicPage(studio.Stage(), 230, nullptr).GetNode().Stretch();
}

const Exhibits kMosaic{
    {"MosaicCollectionTab", CollectionTab},
    {"UnlockMosaicRewardView", UnlockMosaicReward},
};

}  // namespace
}  // namespace Brackenhold::Gallery
