#include "meta/daily/quests/views/quest_ui_helper.h"

#include "meta/daily/quests/quest_panel_data.h"
#include "meta/daily/quests/quest_records.h"
#include "meta/shop/rewards/reward_events.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Meta::Daily {

void QuestUIHelper::OnActivated() {
  onMilestoneRewardClaimed->RegisterListener({this, &QuestUIHelper::OnMilestoneRewardClaimed});
}

void QuestUIHelper::OnDeactivated() {
  onMilestoneRewardClaimed->UnregisterListener({this, &QuestUIHelper::OnMilestoneRewardClaimed});
}

void QuestUIHelper::OnMilestoneRewardClaimed(const Meta::Shop::RewardDefinition& /*reward*/) {
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::CLAIMQUESTSTREAKREWARDVIEW,
                                         QuestClaimViewData{.rewards = currentQuestsVariable->Value().milestoneRewards,
                                                            .onClaimed = {this, &QuestUIHelper::GrantMilestoneReward}},
                                         Ui::PanelShowMode::Stack});
}

void QuestUIHelper::GrantMilestoneReward() {
  for (const Meta::Shop::RewardDefinition& reward : currentQuestsVariable->Value().milestoneRewards) {
    Meta::Shop::claimRewardGameEvent->Raise(reward);
  }
}

}  // namespace Brackenhold::Meta::Daily
