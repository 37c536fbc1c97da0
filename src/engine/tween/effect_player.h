// Plays a short, authored piece of feedback: a shake, a pop, a flip, a flight with its sound.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/tween/tweens.h"

namespace Brackenhold::inline Engine {

class EffectPlayer;

struct EffectTiming {
  /// Seconds after the player's start delay.
  float at = 0;
  float duration = 0.2f;
  /// Unless set, the motion's own.
  std::optional<Ease> ease;
};

/// One link of an effect player's chain. The motions are those of `TweenProperty`.
class Effect {
 public:
  static Effect To(const TweenProperty& property, TweenValue end, EffectTiming timing);
  static Effect Between(const TweenProperty& property, TweenValue start, TweenValue end, EffectTiming timing);
  static Effect Punch(const TweenProperty& property, TweenValue offset, EffectTiming timing, int vibrato = 1,
                      float elasticity = 1);
  static Effect Shake(const TweenProperty& property, ShakeSettings settings, EffectTiming timing);
  /// Moves `node` onto the player's destination.
  static Effect Fly(Node& node, EffectTiming timing);
  /// For sounds, particles and whatever else happens in an instant.
  static Effect Call(float at, Callback callback);

 private:
  friend class EffectPlayer;
  using Start = std::function<Tween(const EffectPlayer& player)>;

  Effect(std::optional<TweenProperty> property, EffectTiming timing, Start start);

  std::optional<TweenProperty> _property;
  EffectTiming _timing;
  Start _start;
  std::optional<TweenValue> _valueBeforePlay;
};

///   node.Add<EffectPlayer>({.effects = {Effect::Punch(Tweens::Scale(tile), 0.15f, {.duration = 0.12f})}});
class EffectPlayer final : public Component {
 public:
  struct Wiring {
    std::vector<Effect> effects;
    float startDelay = 0;
  };

  explicit EffectPlayer(Wiring wiring);

  /// The authored start delay plus the length of the effects; `SetStartDelay` does not change it.
  float TotalDuration() const { return _totalDuration; }
  void SetStartDelay(float seconds) { _startDelay = seconds; }
  void SetDestination(Node& destination);
  Node* Destination() const { return _destination.Get(); }

  bool IsPlaying() const { return _run.IsActive(); }
  /// Starts afresh: a run that is still going is reset first, so repeated shakes do not drift.
  void Play();
  /// Leaves everything where it stands, and does not raise `completed`.
  void Stop() { _run.Kill(); }
  /// Stops, and puts back the values from before the last `Play`.
  void Reset();

  Event<> completed;

 private:
  void OnDeactivated() override;

  std::vector<Effect> _effects;
  float _startDelay;
  float _totalDuration;
  Handle<Node> _destination;
  Tween _run;
};

}  // namespace Brackenhold::inline Engine
