/*
 * Holds what the counter animations share: one tween that counts the number up, the last number
 * written, and the clearing of everything in flight.
 */
#include "game/resources/animations/base_resource_transition_animation.h"

#include "engine/tween/tweens.h"
#include "meta/shop/catalog/string_formater_utils.h"

namespace Brackenhold::Game {

void BaseResourceTransitionAnimation::CancelAnimation(bool /*preserveVisuals*/) {
  NextVersion();
  _textTween.Kill();
}

void BaseResourceTransitionAnimation::SetAmountValue(int amount) {
  _currentTextAmount = amount;
  _counter.resourceAmount.SetText(Meta::Shop::StringFormaterUtils::FormatCoins(amount));
}

void BaseResourceTransitionAnimation::Cleanup() {
  StopAllRoutines();
  Tweens::Kill(this);
  _flying.DestroyAll();
}

void BaseResourceTransitionAnimation::AnimateAmountText(float duration, int currentAmount, int newAmount) {
  _textTween.Kill();
  // Starts from the number on display if one was written: a count from 10 to 50 cut off at 37 goes
  // on from 37, whatever `currentAmount` says.
  _textTween = Tweens::Between(this, _currentTextAmount.value_or(currentAmount), newAmount, duration,
                               [this](int amount) { SetAmountValue(amount); });
  _textTween.SetEase(Ease::Linear).SetId("ResourceAmountAnimation");
}

}  // namespace Brackenhold::Game
