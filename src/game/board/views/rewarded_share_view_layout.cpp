/*
 * Builds the dialog of the share offer and connects it to the shared events and the coin
 * definition that the view needs for its payout. The view itself is added last, when the parts it
 * points to exist.
 */
#include "game/board/views/rewarded_share_view.h"
#include "game/resources/resource_definitions.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {

using namespace Ui::Kit;

RewardedShareView& BuildRewardedShareView(Node& parent) {
  const Dialog dialog = AddDialog(parent, "RewardedShareView",
                                  {.title = "RewardedShare/Title", .emblem = Art::kGift, .color = Theme::kGold});
  // One label plays two roles in the wiring below: the view sets its "value" parameter as the
  // description and later swaps its term as the status text.
  LocalizedLabel& status = AddText(dialog.body, "RewardedShare/Description", {.type = Type::Paragraph});
  const AmountParts coins = AddAmount(dialog.body, "CoinReward", Art::kCoin);
  // Added to the node of the amount's own label, so the number is written through a localized term
  // whose parameter is "value".
  auto& amount = coins.amount.GetNode().Add<LocalizedLabel>({.label = coins.amount, .term = "RewardedShare/Amount"});
  // Pinned to the centre of the coin row and made its child, so the burst starts at the reward
  // wherever the layout places that row.
  Node& burstNode = Pin(Fix(coins.node.AddChild("CoinBurst"), Vec2(80)), Anchor::kCenter);
  auto& burst = burstNode.Add<ParticleEmitter>({.sprite = Art::kCoin,
                                                .burst = 24,
                                                .lifetime = {0.6f, 1.1f},
                                                .size = {40, 70},
                                                .speed = {400, 900},
                                                .spin = {-240, 240},
                                                .gravity = {0, -1400},
                                                .endScale = 0.6f});

  const TextButtonParts share =
      AddButton(dialog.actions, "ShareButton", {.term = "RewardedShare/ShareButton", .icon = Icon::kShare});
  const TextButtonParts later = AddSecondaryButton(dialog.actions, "LaterButton", {.term = "RewardedShare/Later"});
  // The wiring takes pointers here, and the view checks each before use. The &* forms turn the
  // global event holders into the plain pointers that the wiring stores.
  return dialog.root.Add<RewardedShareView>({.frame = dialog.frame,
                                             .coinAmountParams = &amount,
                                             .descriptionParams = &status,
                                             .statusText = &status,
                                             .shareActionButton = &share.button,
                                             .laterButton = &later.button,
                                             .rewardParticles = &burst,
                                             .shareRequest = &*shareRequestGameEvent,
                                             .claimRewardGameEvent = &*Meta::Shop::claimRewardGameEvent,
                                             .coinRewardDefinition = &DefinitionOf(ResourceType::Coin)});
}

}  // namespace Brackenhold::Game::Board
