/*
 * Listens to one resource's change event and decides how the button's number follows it. A stock
 * that did not grow is written at once, while a gain starts a routine that pops a token up, flies
 * it to the button and only then writes the new number. Each gain has its own routine, so flights
 * may overlap, and a counter of running flights keeps the true and false signals in pairs.
 */
#include "game/resources/animations/ability_resource_receiver.h"

#include <string>

#include "engine/tween/tweens.h"
#include "game/resources/mosaic_shard_reward_animation_context.h"
#include "game/resources/views/resource_display_visibility.h"
#include "game/util/vector_utils.h"
#include "meta/shop/catalog/string_formater_utils.h"

namespace Brackenhold::Game {
namespace {

// The token's timing in seconds, its scales and its easing.
constexpr float scaleDuration = 0.3f;
constexpr float settleDuration = 0.15f;
constexpr float displayDuration = 0.8f;
constexpr float moveDuration = 0.7f;
constexpr float scaleDownDuration = 0.3f;
constexpr float scaleUpTarget = 1.2f;
constexpr float scaleDownTarget = 0.5f;
constexpr Ease scaleUpEase = Ease::OutBack;
constexpr Ease scaleDownEase = Ease::OutBack;
constexpr Ease moveEase = Ease::OutExpo;
/// How far from the middle of a reward the tokens of its kinds appear.
constexpr float groupedRewardSpawnRadius = 200;

// Grows to 1.2, settles at 1 and holds there: 0.3 + 0.15 + 0.8 = 1.25 seconds before the flight
// may start.
Tween PopUp(Node& token) {
  return Tweens::Sequence(&token)
      .Append(Tweens::Scale(token).From(0).To(scaleUpTarget, scaleDuration).SetEase(scaleUpEase))
      .Append(Tweens::Scale(token).To(1, settleDuration).SetEase(Ease::OutQuad))
      .AppendInterval(displayDuration);
}

// The shrink is appended, so it begins once the 0.7 second move is over, and the token destroys
// itself after 1 second in all.
Tween FlyTo(Node& token, Vec2 button) {
  return Tweens::Sequence(&token)
      .Append(Tweens::WorldPosition(token).To(button, moveDuration).SetEase(moveEase))
      .Append(Tweens::Scale(token).To(scaleDownTarget, scaleDownDuration).SetEase(scaleDownEase))
      .OnComplete({&token, &Node::Destroy});
}

}  // namespace

AbilityResourceReceiver::AbilityResourceReceiver(const Wiring& wiring)
    : _wiring(wiring),
      _source{&VariableOf(wiring.resourceDefinition.Type).changed, wiring.resourceDefinition.Type,
              wiring.resourceDefinition.Icon, wiring.root} {}

void AbilityResourceReceiver::ConfigureRuntimeSource(GameEventResource& changed, ResourceType type, const Sprite& icon,
                                                     Node& root) {
  // This must come before the new source is assigned, because afterwards the old event can no
  // longer be reached and would go on starting animations here.
  _source.changed->UnregisterListener({this, &AbilityResourceReceiver::StartAnimation});
  _source = {&changed, type, icon, root};
  // An inactive receiver registers with the new event when it is next activated.
  if (IsActiveAndEnabled()) OnActivated();
}

// A plain callback hears after the button's own listener, so the number can be held back until the token lands.
void AbilityResourceReceiver::OnActivated() {
  _source.changed->RegisterListener({this, &AbilityResourceReceiver::StartAnimation});
  if (_wiring.writesStock) SetAmountValue(VariableOf(_source.type).Value().currentValue);
}

void AbilityResourceReceiver::OnDeactivated() {
  _source.changed->UnregisterListener({this, &AbilityResourceReceiver::StartAnimation});
  StopAllRoutines();
  // Stopped routines never reach their own EndAnimation, so the loop below raises the missing
  // signals: with two flights in the air, listeners hear false twice.
  _tokens.DestroyAll();
  while (_activeAnimationSignals > 0) EndAnimation();
}

void AbilityResourceReceiver::StartAnimation(ResourceVariable* variable) {
  const ResourceVariableModel& state = variable->Value();
  if (state.currentValue <= state.oldValue || !_source.root ||
      ResourceDisplayVisibility::IsBlocked(GetNode(), _source.type)) {
    SetAmountValue(state.currentValue);
  } else {
    StartRoutine(Animate(variable, state.oldValue, state.currentValue));
  }
}

// The amounts are passed in as they stood at the change, since the variable may move on during the
// flight. If 3 grows to 5 and then to 6 before the first token lands, that flight finds 6 instead
// of 5 and leaves the number alone, and the second one writes 6.
Routine AbilityResourceReceiver::Animate(ResourceVariable* variable, int lastAmount, int newAmount) {
  ++_activeAnimationSignals;
  OnAnimationStateChanged.Raise(true);
  SetAmountValue(lastAmount);

  const std::string gain = std::to_string(newAmount - lastAmount);
  const Handle<Node> token =
      _tokens.Keep(_wiring.resourceAnimationObjectPrefab(*_source.root, _source.icon, gain).node);
  PlayRandomSfx(_wiring.resourceGainSfx);
  co_await PopUp(token->SetWorldPosition(SpawnPoint())).Finished();
  // The token may have been destroyed during the pop-up. The flight is then skipped, but the
  // number and the end signal still follow.
  if (token) co_await FlyTo(*token, _wiring.selfTransform.WorldPosition()).Finished();

  // Otherwise a newer change owns the number.
  if (variable->Value().currentValue == newAmount) {
    AnimateResourceIcon(_wiring.selfTransform);
    SetAmountValue(newAmount);
  }
  // Kept outside the condition, so that an overtaken flight also gives back its signal.
  EndAnimation();
}

Vec2 AbilityResourceReceiver::SpawnPoint() const {
  const Vec2 center = _source.root->WorldPosition();
  const auto grouped = MosaicShardRewardAnimationContext::TryGet(_source.type, center);
  return grouped ? grouped->center + grouped->direction * groupedRewardSpawnRadius
                 : VectorUtils::GetPositionInCircle(center, groupedRewardSpawnRadius);
}

void AbilityResourceReceiver::EndAnimation() {
  --_activeAnimationSignals;
  OnAnimationStateChanged.Raise(false);
}

void AbilityResourceReceiver::SetAmountValue(int amount) {
  _wiring.resourceAmount.SetText(Meta::Shop::StringFormaterUtils::FormatCoins(amount));
}

}  // namespace Brackenhold::Game
