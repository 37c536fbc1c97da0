/*
 * Builds the refresh dialog: the message in its body and the two ways to pay, coins above the ad,
 * in a column among its actions. The buttons do nothing yet, as QuestRefreshView binds them when
 * it is activated.
 */
#include "meta/daily/quests/views/quest_refresh_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Daily {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

QuestRefreshView& BuildQuestRefreshView(Node& parent) {
  const Dialog dialog = AddDialog(parent, "QuestRefreshView",
                                  {.title = "Quests/Refresh/Title", .emblem = Icon::kRefresh, .color = kPlum});
  AddText(dialog.body, "Quests/Refresh/Message", {.type = Type::Paragraph, .wrap = true});
  Node& answers = AddColumn(dialog.actions, "Answers");
  // The button gets no price here; the view writes it on each show from the cost it is sent.
  const PriceButtonParts coins = AddPriceButton(answers, "PayCoinRefreshButton", {.term = "Quests/Refresh/Pay"});
  const TextButtonParts ad = AddAdButton(answers, "AdRefreshButton", {.term = "Quests/Refresh/Watch"});
  return dialog.root.Add<QuestRefreshView>({.frame = dialog.frame,
                                            .adRefreshButton = ad.node.Add<Ui::RewardAdsButton>({.button = ad}),
                                            .payCoinRefreshButton = coins.button,
                                            .payCoinRefreshButtonText = coins.price});
}

}  // namespace Brackenhold::Meta::Daily
