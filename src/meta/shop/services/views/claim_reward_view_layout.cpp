#include "meta/shop/services/views/claim_reward_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Shop {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

/// Room for the ring of rewards, with a widget's size around its radius.
constexpr Vec2 kRingSize{2 * ClaimRewardView::kRadius + 250, 2 * ClaimRewardView::kRadius + 280};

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
  Node& ring = Fix(dialog.body.AddChild("Rewards"), kRingSize);
  Node& burstNode = Pin(Fix(ring.AddChild("Burst"), Vec2(80)), Anchor::kCenter);
  auto& burst = burstNode.Add<ParticleEmitter>({.sprite = Art::kStar,
                                                .colors = {kGold, kTurquoise, kRose},
                                                .burst = 30,
                                                .lifetime = {0.6f, 1.2f},
                                                .size = {30, 60},
                                                .speed = {400, 900},
                                                .spin = {-240, 240},
                                                .gravity = {0, -1200},
                                                .endScale = 0.5f});
  const TextButtonParts claim = AddButton(dialog.actions, "ClaimButton", {.term = "Rewards/Claim"});
  return dialog.root.Add<ClaimRewardView>({.frame = dialog.frame,
                                           .shopResourceReward = BuildFlyingPrize,
                                           .particleSystem = &burst,
                                           .rewardContainer = ring,
                                           .titleContainer = &dialog.title,
                                           .messageText = message,
                                           .claimButton = claim.button});
}

}  // namespace Brackenhold::Meta::Shop
