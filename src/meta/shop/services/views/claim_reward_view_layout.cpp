/*
 * Builds the claim panel as a dialog with a message line, a ring for the rewards and a claim
 * button, and wires these parts into a ClaimRewardView on the dialog's root.
 */
#include "meta/shop/services/views/claim_reward_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Shop {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

// The view calls this once for each reward that it shows, with the ring's node as the parent.
// Pinning each prize to the centre gives them all one origin for the burst.
ShopResourceReward& BuildFlyingPrize(Node& parent) {
  ShopResourceReward& prize = BuildShopResourceReward(parent);
  Pin(prize.GetNode(), Anchor::kCenter);
  return prize;
}

}  // namespace

ClaimRewardView& BuildClaimRewardView(Node& parent) {
  const Dialog dialog = AddDialog(parent, "ClaimRewardView",
                                  {.title = "Menu/Title/Congratulations", .emblem = Art::kChestOpen, .color = kGold});
  Label& message = AddLabel(dialog.body, "Message", {.type = Type::Paragraph});
  const RewardBurst::Ring ring = RewardBurst::AddRing(dialog.body);
  const TextButtonParts claim = AddButton(dialog.actions, "ClaimButton", {.term = "Rewards/Claim"});
  return dialog.root.Add<ClaimRewardView>({.frame = dialog.frame,
                                           .shopResourceReward = BuildFlyingPrize,
                                           .particleSystem = &ring.particles,
                                           .rewardContainer = ring.node,
                                           .titleContainer = &dialog.title,
                                           .messageText = message,
                                           .claimButton = claim.button});
}

}  // namespace Brackenhold::Meta::Shop
