// The mosaic's screens.
#include "gallery/exhibit.h"
#include "game/resources/resource_definitions.h"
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

const Exhibits kMosaic{
    {"UnlockMosaicRewardView", UnlockMosaicReward},
};

}  // namespace
}  // namespace Brackenhold::Gallery
