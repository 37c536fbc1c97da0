#include "meta/daily/quests/views/quest_prize_view.h"

#include "engine/ui/grid_layout.h"
#include "meta/daily/quests/quest_panel_data.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"
#include "meta/shop/widgets/prize_info.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Daily {

// Shown afresh each time, as the panel is built for each show.
void QuestPrizeView::OnPanelShow(const Ui::PanelData& data) {
  const auto* prizes = data.As<QuestPrizeViewData>();
  if (!prizes) return;
  for (const Meta::Shop::RewardDefinition& reward :
       Mosaic::MosaicShardRewardAdapter::FilterForDisplay(prizes->milestoneRewards)) {
    if (reward.Resource)
      Meta::Shop::BuildPrizeInfo(_wiring.prizeContainer).SetPrize(reward.Resource->Icon, reward.amount);
  }
}

QuestPrizeView& BuildQuestPrizeView(Node& parent) {
  using namespace Ui::Kit;
  const Dialog dialog = AddDialog(parent, "QuestPrizeInfoView",
                                  {.title = "Quests/StreakPrize/Title", .emblem = Art::kFlame, .color = Theme::kGold});
  AddText(dialog.body, "Quests/StreakPrize/Message", {.type = Type::Paragraph, .wrap = true});
  // As many in a row as the card holds, the rows even: the milestone's four or five prizes read as one row.
  Node& prizes = AddGrid(dialog.body, "Prizes", 0, {150, 170});
  prizes.Get<GridLayout>()->SetEvenRows(true);
  prizes.Get<GridLayout>()->SetCentreLastRow(true);
  return dialog.root.Add<QuestPrizeView>({.frame = dialog.frame, .prizeContainer = prizes});
}

}  // namespace Brackenhold::Meta::Daily
