// What the quests tell the player away from the quest tab: a quest that moves on shows its toast, and a streak
// milestone opens its claim panel, whose claim grants the milestone's rewards; a milestone whose rewards a kill left
// unpaid opens it again at the next menu. It lives on the persistent root, so that it hears the quests wherever they
// move on.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/scenes.h"
#include "meta/shop/rewards/reward_definition.h"

namespace Brackenhold::Meta::Daily {

class QuestUIHelper final : public Component {
 public:
  /// `progress` is where the quest stood before it moved on.
  void OnQuestProgress(const std::string& questId, int progress);
  void OnQuestCompleted(const std::string& questId);
  /// The panel lists the whole milestone list, whatever reward the event carries.
  void OnMilestoneRewardClaimed(const Meta::Shop::RewardDefinition& reward);
  /// Every reward of the live milestone list, in order, while a milestone is unpaid.
  void GrantMilestoneReward();

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnStarted() override;
  void OnSceneLoaded(Scene scene);
  void OfferAnUnpaidMilestone(const Scene& scene);
  /// The popups' queue plays the toasts one after another, in the order of the events.
  static void ShowToast(const std::string& questId, float startProgress);
};

}  // namespace Brackenhold::Meta::Daily
