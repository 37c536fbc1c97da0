/*
 * Builds a tween sequence from a list of effects, each a timing and a function that makes its
 * tween only when the player plays. Playing notes each property's value before that effect's tween
 * is made; a reset kills the sequence and puts those values back.
 */
#include "engine/tween/effect_player.h"

#include <algorithm>
#include <utility>

#include "engine/scene/node.h"

namespace Brackenhold::inline Engine {

Effect::Effect(std::optional<TweenProperty> property, EffectTiming timing, Start start)
    : _property(std::move(property)), _timing(timing), _start(std::move(start)) {}

Effect Effect::To(const TweenProperty& property, TweenValue end, EffectTiming timing) {
  return {property, timing, [=](const EffectPlayer&) { return property.To(end, timing.duration); }};
}

Effect Effect::Between(const TweenProperty& property, TweenValue start, TweenValue end, EffectTiming timing) {
  return {property, timing, [=](const EffectPlayer&) { return property.Between(start, end, timing.duration); }};
}

Effect Effect::Punch(const TweenProperty& property, TweenValue offset, EffectTiming timing, int vibrato,
                     float elasticity) {
  return {property, timing,
          [=](const EffectPlayer&) { return property.Punch(offset, timing.duration, vibrato, elasticity); }};
}

Effect Effect::Shake(const TweenProperty& property, ShakeSettings settings, EffectTiming timing) {
  return {property, timing, [=](const EffectPlayer&) { return property.Shake(timing.duration, settings); }};
}

Effect Effect::Fly(Node& node, EffectTiming timing) {
  const TweenProperty position = Tweens::WorldPosition(node);
  return {position, timing, [=](const EffectPlayer& player) {
            // Each start function runs inside `Play`, so the target is read then, even when `at`
            // lies later, and a destination that moves afterwards is not followed. Without one the
            // node flies to where it already is, which keeps the effect's length.
            const Node* destination = player.Destination();
            return position.To(destination ? destination->WorldPosition() : position.Get(), timing.duration);
          }};
}

Effect Effect::Call(float at, Callback callback) {
  return {std::nullopt, {.at = at, .duration = 0}, [callback = std::move(callback)](const EffectPlayer& player) {
            return Tweens::DelayedCall(&player, 0, callback);
          }};
}

EffectPlayer::EffectPlayer(Wiring wiring)
    : _effects(std::move(wiring.effects)), _startDelay(wiring.startDelay), _totalDuration(wiring.startDelay) {
  // With a start delay of 0.1, an effect of 0.2 at 0 and one of 0.15 at 0.3 give 0.55. Without
  // effects the delay alone remains.
  for (const Effect& effect : _effects) {
    _totalDuration = std::max(_totalDuration, _startDelay + effect._timing.at + effect._timing.duration);
  }
}

void EffectPlayer::SetDestination(Node& destination) { _destination = destination; }

void EffectPlayer::Play() {
  if (IsPlaying()) Reset();
  _run = Tweens::Sequence(this).SetDelay(_startDelay).OnComplete({this, [this] { completed.Raise(); }});
  for (Effect& effect : _effects) {
    if (effect._property) effect._valueBeforePlay = effect._property->Get();
    const Tween step = effect._start(*this);
    if (effect._timing.ease) step.SetEase(*effect._timing.ease);
    _run.Insert(effect._timing.at, step);
  }
}

void EffectPlayer::Reset() {
  // The tweens must end first, or they could write over the values put back below.
  Stop();
  for (Effect& effect : _effects) {
    // Taking the value out makes a second reset change nothing. A run that ended by itself still
    // has its values here, so a reset undoes that one too.
    if (const auto value = std::exchange(effect._valueBeforePlay, std::nullopt)) effect._property->Set(*value);
  }
}

void EffectPlayer::OnDeactivated() {
  // A run that has already finished keeps its end values.
  if (IsPlaying()) Reset();
}

}  // namespace Brackenhold::inline Engine
