/*
 * Bursts a claim's rewards out on a panel and hands them back through one of the two callbacks
 * that arrived with them. Showing the panel stores the rewards and callbacks; the claim button, a
 * hide or the panel's destruction then settles them. Each of these copies what it needs and calls
 * Forget before it runs a callback, so a later one finds nothing left to hand back. A hide settles
 * them only when there is a dismissal callback; without one the rewards stay held.
 */
#include "meta/shop/services/views/claim_reward_view.h"

#include "engine/tween/tweens.h"
#include "game/util/vector_utils.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"
#include "meta/shop/widgets/reward_burst.h"

namespace Brackenhold::Meta::Shop {
namespace {

constexpr const char* kParticlesCall = "PlayParticles";

}  // namespace

ClaimRewardView::ClaimRewardView(Wiring wiring)
    : VexaPanel(Ui::LurbinPanelIds::CLAIMREWARDVIEW, wiring.frame), _wiring(std::move(wiring)) {}

void ClaimRewardView::OnPanelShow(const Ui::PanelData& data) {
  const auto* claim = data.As<RewardClaimViewData>();
  if (!claim) return;
  _onClaimed = claim->onClaimed;
  _onDismissed = claim->onDismissed;
  // Shards are neither shown nor handed back while the mosaic is locked.
  _rewards = Mosaic::MosaicShardRewardAdapter::FilterForDisplay(claim->rewards);
  ClearRewardVisuals();
  AnimateReward(*_rewards);
  // A show that was closed unclaimed leaves its handler on the button, so that one is removed
  // before the new one is added; otherwise one tap would run the claim twice.
  _wiring.claimButton.onClick.RemoveAllOf(this);
  _wiring.claimButton.onClick.Add({this, &ClaimRewardView::OnClaimedOnClick});
  _wiring.messageText.SetText(claim->term);
  if (_wiring.titleContainer) {
    _wiring.titleContainer->SetTerm(claim->titleTerm.empty() ? "Menu/Title/Congratulations" : claim->titleTerm);
  }
}

void ClaimRewardView::AnimateReward(const std::vector<RewardDefinition>& rewards) {
  const auto count = static_cast<int>(rewards.size());
  const std::vector<Vec2> targets = Game::VectorUtils::GetPositions(count, kRadius);
  for (int i = 0; i < count; ++i) {
    const RewardDefinition& reward = rewards[static_cast<std::size_t>(i)];
    ShopResourceReward& widget = _wiring.shopResourceReward(_wiring.rewardContainer);
    if (reward.Resource) widget.SetData(reward.Resource->Icon, reward.amount);
    _spawnedRewards.push_back(&widget);
    RewardBurst::BurstOut(widget.GetNode(), targets[static_cast<std::size_t>(i)], i);
  }
  // The particles wait one stagger for each reward and then a fixed time: three rewards wait 3 *
  // kStagger + kParticlesAfterLast. The name lets a hide or the next show cancel the call.
  CallLater(count * RewardBurst::kStagger + RewardBurst::kParticlesAfterLast, {this, &ClaimRewardView::PlayParticles},
            kParticlesCall);
}

void ClaimRewardView::PlayParticles() {
  if (_wiring.particleSystem) _wiring.particleSystem->Play();
}

void ClaimRewardView::ClearRewardVisuals() {
  CancelCalls(kParticlesCall);
  for (ShopResourceReward* widget : std::exchange(_spawnedRewards, {})) {
    // The burst may still be moving the node, so its tweens end before the node goes.
    Tweens::Kill(&widget->GetNode());
    widget->GetNode().Destroy();
  }
}

void ClaimRewardView::Forget() {
  _rewards.reset();
  _onClaimed = {};
  _onDismissed = {};
}

void ClaimRewardView::OnClaimedOnClick() {
  _wiring.claimButton.onClick.Remove({this, &ClaimRewardView::OnClaimedOnClick});
  const Delegate<std::vector<RewardDefinition>> onClaimed = _onClaimed;
  const std::vector<RewardDefinition> rewards = _rewards.value_or(std::vector<RewardDefinition>{});
  // The copies above outlive this. With the dismissal callback gone, the Hide below cannot also
  // report claimed rewards as dismissed.
  Forget();
  if (onClaimed) onClaimed(rewards);
  Hide();
}

void ClaimRewardView::OnPanelHide() {
  CancelCalls(kParticlesCall);
  if (_onDismissed && _rewards) DismissUnclaimedReward();
}

void ClaimRewardView::DismissUnclaimedReward() {
  const Callback onDismissed = _onDismissed;
  Forget();
  if (onDismissed) onDismissed();
}

// A panel that goes away unclaimed grants what may not wait, and hands back what may.
void ClaimRewardView::OnDestroyed() {
  VexaPanel::OnDestroyed();
  if (!_onClaimed || !_rewards) return;
  if (_onDismissed) return DismissUnclaimedReward();
  const Delegate<std::vector<RewardDefinition>> onClaimed = _onClaimed;
  const std::vector<RewardDefinition> rewards = *_rewards;
  Forget();
  onClaimed(rewards);
}

}  // namespace Brackenhold::Meta::Shop
