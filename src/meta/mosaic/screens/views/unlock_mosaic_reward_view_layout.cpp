/*
 * Builds the reward dialog from a message, a grid for the rows and a claim button, then adds the
 * view with references to those parts. Dismissing is turned off, so the player leaves through the
 * claim button.
 */
#include "engine/ui/grid_layout.h"
#include "meta/mosaic/screens/views/unlock_mosaic_reward_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Mosaic {

using namespace Ui::Kit;

UnlockMosaicRewardView& BuildUnlockMosaicRewardView(Node& parent) {
  const Dialog dialog =
      AddDialog(parent, "UnlockMosaicRewardView",
                {.title = "Mosaic/UnlockReward/Title", .emblem = Icon::kGift, .dismiss = Dismiss::Never});
  AddText(dialog.body, "Mosaic/UnlockReward/Message", {.type = Type::Paragraph});
  // Five kinds at most: two rows of the shop's reward tiles.
  Node& rows = AddGrid(dialog.body, "Rewards", 3, {250, 280});
  // With three columns, five tiles make a row of three and a row of two, and the two are centred.
  rows.Get<GridLayout>()->SetEvenRows(true);
  rows.Get<GridLayout>()->SetCentreLastRow(true);
  Button& claim = AddButton(dialog.actions, "ClaimButton", {.term = "General/Claim"}).button;
  return dialog.root.Add<UnlockMosaicRewardView>({.frame = dialog.frame,
                                                  .rewardTemplate = &Meta::Shop::BuildShopResourceReward,
                                                  .rewardContainer = rows,
                                                  .claimButton = claim});
}

}  // namespace Brackenhold::Meta::Mosaic
