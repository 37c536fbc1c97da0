/*
 * Shows resolved rewards as rows that pop in, and hands the list to a callback when the claim
 * button is clicked. Showing removes old rows, checks the data, fills the container and only then
 * arms the button; claiming, hiding and destroying disarm it. The click listener tests the armed
 * flag as well, so one showing lets through at most one click.
 */
#include "meta/mosaic/screens/views/unlock_mosaic_reward_view.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace Brackenhold::Meta::Mosaic {

void UnlockMosaicRewardView::OnCreated() {
  VexaPanel::OnCreated();
  _wiring.claimButton.onClick.Add({this, [this] {
                                     if (_armed) OnClaimClicked();
                                   }});
}

void UnlockMosaicRewardView::OnDestroyed() {
  Arm(false);
  RemoveRows();
  VexaPanel::OnDestroyed();
}

void UnlockMosaicRewardView::Arm(bool armed) {
  _armed = armed;
  _wiring.claimButton.SetInteractable(armed);
}

void UnlockMosaicRewardView::RemoveRows() {
  // Works on a copy of the list, so destroying rows cannot disturb the loop. Tweens go first, as a
  // row may still be scaling in.
  const std::vector<Node*> rows = _wiring.rewardContainer.Children();
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    Tweens::Kill(*row);
    (*row)->Destroy();
  }
}

void UnlockMosaicRewardView::OnPanelShow(const Ui::PanelData& data) {
  RemoveRows();
  Arm(false);
  const auto* rewards = data.As<UnlockMosaicRewardData>();
  if (!rewards || rewards->rewards.empty()) {
    Log::Error("UnlockMosaicRewardView requires resolved shard rewards.");
    return Hide();
  }
  _rewards = rewards->rewards;
  _onClaimed = rewards->onClaimed;
  for (const Meta::Shop::RewardDefinition& reward : _rewards) {
    // A skipped entry gets no row but stays in the list that the claim hands back.
    if (!reward.Resource || reward.amount < 1) continue;
    Meta::Shop::ShopResourceReward& row = _wiring.rewardTemplate(_wiring.rewardContainer);
    row.SetData(reward.Resource->Icon, reward.amount);
    Node& node = row.GetNode();
    node.SetScale(0);
    Tweens::Scale(node).To(Vec2(1, 1), 0.25f).SetEase(Ease::OutBack);
  }
  Arm(true);
}

void UnlockMosaicRewardView::OnClaimClicked() {
  Arm(false);
  // Both members are emptied before the callback runs, so it keeps the full list even if it makes
  // the panel hide, which clears them.
  const auto onClaimed = std::exchange(_onClaimed, {});
  const auto rewards = std::exchange(_rewards, {});
  onClaimed(rewards);
  Hide();
}

void UnlockMosaicRewardView::OnPanelHide() {
  Arm(false);
  _onClaimed = {};
  _rewards.clear();
  RemoveRows();
}

}  // namespace Brackenhold::Meta::Mosaic
