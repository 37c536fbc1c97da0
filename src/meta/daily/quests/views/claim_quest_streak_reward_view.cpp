/*
 * Bursts a milestone's rewards out and runs the caller's callback at most once a show, whichever
 * way the panel goes. Showing it stores the callback, builds the prizes and arms the button; the
 * click, the hiding and the destruction all end in Claim, which empties the stored callback, so
 * the later ones find nothing to run.
 */
#include "meta/daily/quests/views/claim_quest_streak_reward_view.h"

#include "game/util/vector_utils.h"
#include "meta/daily/quests/quest_panel_data.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"
#include "meta/shop/widgets/prize_info.h"
#include "meta/shop/widgets/reward_burst.h"
#include "ui/kit/arrange.h"

namespace Brackenhold::Meta::Daily {

namespace Burst = Meta::Shop::RewardBurst;
using Ui::Kit::Pin;

ClaimQuestStreakRewardView::ClaimQuestStreakRewardView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::CLAIMQUESTSTREAKREWARDVIEW, wiring.frame), _wiring(wiring) {}

void ClaimQuestStreakRewardView::OnPanelShow(const Ui::PanelData& data) {
  const auto* claim = data.As<QuestClaimViewData>();
  if (!claim) return;
  _onClaimed = claim->onClaimed;
  AnimateReward(Mosaic::MosaicShardRewardAdapter::FilterForDisplay(claim->rewards));
  // Cleared first, so that a panel shown again after closing without a click does not hold the
  // handler twice.
  _wiring.claimButton.onClick.RemoveAllOf(this);
  _wiring.claimButton.onClick.Add({this, &ClaimQuestStreakRewardView::OnClaimedOnClick});
}

void ClaimQuestStreakRewardView::AnimateReward(const std::vector<Meta::Shop::RewardDefinition>& rewardDefinitions) {
  const auto count = static_cast<int>(rewardDefinitions.size());
  const std::vector<Vec2> targets = Game::VectorUtils::GetPositions(count, Burst::kRadius);
  for (int i = 0; i < count; ++i) {
    const Meta::Shop::RewardDefinition& reward = rewardDefinitions[static_cast<std::size_t>(i)];
    Meta::Shop::PrizeInfo& prize = Meta::Shop::BuildPrizeInfo(_wiring.rewardContainer);
    Pin(prize.GetNode(), Anchor::kCenter);
    // A reward without a resource has no icon to show, yet its widget keeps its place in the ring.
    if (reward.Resource) prize.SetPrize(reward.Resource->Icon, reward.amount);
    Burst::BurstOut(prize.GetNode(), targets[static_cast<std::size_t>(i)], i);
  }
  // The wait grows with the count, so that the particles follow the last prize: three rewards wait
  // three staggers and the fixed rest.
  CallLater(count * Burst::kStagger + Burst::kParticlesAfterLast, {this, &ClaimQuestStreakRewardView::PlayParticles});
}

void ClaimQuestStreakRewardView::PlayParticles() {
  if (_wiring.particleSystem) _wiring.particleSystem->Play();
}

void ClaimQuestStreakRewardView::OnClaimedOnClick() {
  _wiring.claimButton.onClick.Remove({this, &ClaimQuestStreakRewardView::OnClaimedOnClick});
  Claim();
  Hide();
}

// Closed with the back key, or gone with its scene, the milestone still pays: it is stored as rewarded already.
void ClaimQuestStreakRewardView::OnPanelHide() { Claim(); }

void ClaimQuestStreakRewardView::OnDestroyed() {
  VexaPanel::OnDestroyed();
  Claim();
}

void ClaimQuestStreakRewardView::Claim() {
  // The member is emptied before the call, so a callback that closes the panel cannot come back
  // here and run again.
  if (const Callback onClaimed = std::exchange(_onClaimed, {})) onClaimed();
}

}  // namespace Brackenhold::Meta::Daily
