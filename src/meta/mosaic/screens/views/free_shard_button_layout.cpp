/*
 * Builds the free shard button under a given parent and returns the component that runs it. The ad
 * button comes first, since the reward row, the badge and both components hang on its nodes. The
 * labels made on the way are then handed to FreeShardButton, together with the reward's event and
 * variable.
 */
#include "game/resources/resource_definitions.h"
#include "meta/mosaic/screens/views/free_shard_button.h"
#include "meta/shop/rewards/reward_events.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Mosaic {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

FreeShardButton& BuildFreeShardButton(Node& parent) {
  const TextButtonParts ad = AddAdButton(parent, "FreeShardButton", {.term = "", .width = 340});
  auto& adsButton = ad.node.Add<Ui::RewardAdsButton>({.button = ad});
  // The reward row stands in for the ad button's own label, which was made with an empty term.
  ad.text.GetNode().SetActive(false);
  Node& row = AddRow(ad.content, "Reward", {.spacing = kStep / 2});
  row.Stretch();
  // The amount has a container of its own inside the row, so it can be switched without touching
  // the timer beside it.
  Node& amount = AddRow(row, "Amount", {.spacing = kStep / 4});
  AddPicture(amount, Game::DefinitionOf(Game::ResourceType::MosaicRandomShard).Icon, 72);
  Label& amountText = AddLabel(amount, "AmountText", {.type = Type::Action});
  Label& timer = AddLabel(row, "Timer", {.type = Type::Body});
  // Claims left today: a small count on the button's corner.
  const BadgeParts left = AddBadge(ad.node, kOrange, 60);
  return ad.node.Add<FreeShardButton>({.adsButton = adsButton,
                                       .rewardAmountText = amountText,
                                       .limitIndicatorText = left.count,
                                       .timerText = timer,
                                       .amountContainer = amount,
                                       .randomShardReward = &ShardRewardTemplate(),
                                       .claimRewardGameEvent = &*Meta::Shop::claimRewardGameEvent,
                                       .rewardState = &*freeShardRewardVariable,
                                       .rewardStateChanged = &freeShardRewardVariable->onValueSet});
}

}  // namespace Brackenhold::Meta::Mosaic
