/*
 * Fills in a segment's prize and turns it so that its up points away from the hub cap. The angle
 * is worked out afresh on activation and in each late tick, but written only when it is off by
 * more than 0.01 degrees.
 */
#include "meta/shop/services/wheel/prize_spinner_reward_slot_view.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/scene/node.h"
#include "meta/shop/services/wheel/prize_spinner_animation_controller.h"

namespace Brackenhold::Meta::Shop {

void PrizeSpinnerRewardSlotView::SetReward(const Sprite& rewardIcon, int amount) {
  if (_wiring.icon) _wiring.icon->SetSprite(rewardIcon);
  if (_wiring.amountText) _wiring.amountText->SetText(std::to_string(amount));
}

void PrizeSpinnerRewardSlotView::FaceOutward() {
  Node& node = GetNode();
  const Node* parent = node.Parent();
  if (parent != _parent) {
    _spinner = nullptr;
    _parent = parent;
  }
  if (!_spinner) _spinner = node.GetInParents<PrizeSpinnerAnimationController>();
  if (!_spinner || !_spinner->CenterCap() || !parent) return;
  const Vec2 cap = parent->WorldToLocal(_spinner->CenterCap()->WorldPosition());
  const Vec2 offset = node.LocalPosition() - cap;
  if (offset.x * offset.x + offset.y * offset.y < 0.0001f) return;
  // atan2 counts from the right while an unturned slot points up, hence the 90: straight above the
  // cap gives 0, to its right -90.
  const float target = std::atan2(offset.y, offset.x) * 180 / std::numbers::pi_v<float> - 90;
  if (std::abs(target - node.Rotation()) > 0.01f) node.SetRotation(target);
}

}  // namespace Brackenhold::Meta::Shop
