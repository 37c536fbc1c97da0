// The way a counter shows that its balance has grown. This base counts the number up; subclasses make things fly.
#pragma once

#include <optional>

#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "game/resources/animations/flight_effects.h"

namespace Brackenhold::Game {

/// The parts of the counter that an animation works on.
struct CounterParts {
  /// Where flights end.
  Node& resourceIcon;
  Label& resourceAmount;
  /// Where they start, and the parent of what flies.
  Node& root;
  /// What pulses on arrival.
  Node& parent;
  Sprite iconSprite;
};

class BaseResourceTransitionAnimation : public Component {
 public:
  /// Ends when the counter shows `newAmount`. Stopping it leaves alone what is already in the air.
  virtual Routine Animate(int lastAmount, int newAmount) = 0;

  /// No flight that began before this call will write the number any more.
  virtual void CancelAnimation(bool preserveVisuals);

  /// Writes the number, which the next count-up starts from.
  void SetAmountValue(int amount);
  void CompleteAmountTextAnimation() const { _textTween.Complete(); }

 protected:
  explicit BaseResourceTransitionAnimation(CounterParts counter) : _counter(std::move(counter)) {}

  void OnDeactivated() override { Cleanup(); }
  /// Takes everything out of the air.
  void Cleanup();

  /// Flights are told apart by their versions, and only the newest may count up.
  int NextVersion() { return ++_amountTextVersion; }
  bool IsNewest(int version) const { return version == _amountTextVersion; }

  void AnimateAmountText(float duration, int currentAmount, int newAmount);
  Task<> WaitForAmountTextToComplete() const { return _textTween.Finished(); }

  CounterParts _counter;
  FlyingNodes _flying;

 private:
  Tween _textTween;
  std::optional<int> _currentTextAmount;
  int _amountTextVersion = 0;
};

}  // namespace Brackenhold::Game
