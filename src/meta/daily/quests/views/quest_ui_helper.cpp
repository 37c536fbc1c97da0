/*
 * Turns quest events into toasts and panels, and pays out the streak's milestone. Progress and
 * completion queue a toast with a copy of the quest. A claimed milestone, or one still unpaid when
 * the menu opens, shows the claim panel, and its callback grants the rewards. The unpaid
 * milestone's value is what keeps a grant from being repeated.
 */
#include "meta/daily/quests/views/quest_ui_helper.h"

#include <algorithm>

#include "engine/scene/scenes.h"
#include "meta/daily/quests/quest_panel_data.h"
#include "meta/daily/quests/quest_records.h"
#include "meta/daily/quests/quest_save_data.h"
#include "meta/shop/rewards/reward_events.h"
#include "ui/framework/message_popup_ids.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Meta::Daily {

void QuestUIHelper::OnActivated() {
  onQuestProgress->RegisterListener({this, &QuestUIHelper::OnQuestProgress});
  onQuestCompleted->RegisterListener({this, &QuestUIHelper::OnQuestCompleted});
  onMilestoneRewardClaimed->RegisterListener({this, &QuestUIHelper::OnMilestoneRewardClaimed});
  Scenes::Loaded().Add({this, &QuestUIHelper::OnSceneLoaded});
}

// Covers the scene already active when the helper starts; OnSceneLoaded covers those loaded later.
void QuestUIHelper::OnStarted() { OfferAnUnpaidMilestone(Scenes::Active()); }

void QuestUIHelper::OnSceneLoaded(Scene scene) { OfferAnUnpaidMilestone(scene); }

void QuestUIHelper::OfferAnUnpaidMilestone(const Scene& scene) {
  // The empty reward is harmless, as the handler ignores its argument and takes the rewards from
  // the quest list.
  if (scene.name == "Menu" && UnpaidStreakMilestone() > 0) OnMilestoneRewardClaimed({});
}

// Each listener added in OnActivated needs its match here, or events would still call a helper
// that is switched off.
void QuestUIHelper::OnDeactivated() {
  onQuestProgress->UnregisterListener({this, &QuestUIHelper::OnQuestProgress});
  onQuestCompleted->UnregisterListener({this, &QuestUIHelper::OnQuestCompleted});
  onMilestoneRewardClaimed->UnregisterListener({this, &QuestUIHelper::OnMilestoneRewardClaimed});
  Scenes::Loaded().Remove({this, &QuestUIHelper::OnSceneLoaded});
}

// The event's number is where the toast's bar starts, and the quest in the list says where it
// ends: 3 here with 5 in the list runs from 3 to 5.
void QuestUIHelper::OnQuestProgress(const std::string& questId, int progress) {
  ShowToast(questId, static_cast<float>(progress));
}

// This event carries no earlier progress, so the bar runs from 0.
void QuestUIHelper::OnQuestCompleted(const std::string& questId) { ShowToast(questId, 0); }

void QuestUIHelper::ShowToast(const std::string& questId, float startProgress) {
  const auto& quests = currentQuestsVariable->Value().quests;
  const auto quest = std::ranges::find(quests, questId, &QuestData::questId);
  // A quest no longer in the list gets no toast.
  if (quest == quests.end()) return;
  constexpr float kHideDelay = 3;
  Ui::PanelSignals::ShowPopupMessage->Dispatch(
      {Ui::MessagePopupIds::QUESTINGAMENOTIFVIEW,
       QuestInGameNotiffPopupData{.hideDelay = kHideDelay, .questData = *quest, .startProgress = startProgress},
       {},
       Ui::PanelShowMode::Queue});
}

// This grants nothing yet: the rewards are paid when the panel calls back. Until then the
// milestone stays unpaid and is offered again the next time the menu loads.
void QuestUIHelper::OnMilestoneRewardClaimed(const Meta::Shop::RewardDefinition& /*reward*/) {
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::CLAIMQUESTSTREAKREWARDVIEW,
                                         QuestClaimViewData{.rewards = currentQuestsVariable->Value().milestoneRewards,
                                                            .onClaimed = {this, &QuestUIHelper::GrantMilestoneReward}},
                                         Ui::PanelShowMode::Stack});
}

void QuestUIHelper::GrantMilestoneReward() {
  // Once for each milestone, however often its panel was opened or closed.
  if (UnpaidStreakMilestone() == 0) return;
  // Cleared before the rewards are raised, so a second call, even one made while they are handed
  // out, stops at the check above.
  unpaidStreakMilestone->SetValue(0);
  for (const Meta::Shop::RewardDefinition& reward : currentQuestsVariable->Value().milestoneRewards) {
    Meta::Shop::claimRewardGameEvent->Raise(reward);
  }
}

}  // namespace Brackenhold::Meta::Daily
