// The moves that the quest tab's cards and the board's quest cards make alike: the bar that counts up, the claim
// button that pops in and beats, the check mark that lands, and the fly-in and fly-out of a card.
#pragma once

#include "engine/core/delegate.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "ui/widgets/extended_slider.h"

namespace Brackenhold::Meta::Daily::QuestCardMotion {

struct Heartbeat {
  /// One cycle of beats and the rest after them.
  float duration = 1.2f;
  float scaleMultiplier = 1.15f;
  int frequency = 2;
};

/// "{0}/{1}" for the share `value` of `target` (at least 1) reached.
void ShowCount(Label* count, int target, float value);
/// The bar moves from where it stands to `progress` over a second after `delay`, the count following it; with `pulse`
/// the bar swells while it moves and settles after. `then` runs when it has arrived.
Tween FillBar(const Object* owner, Ui::ExtendedSlider& bar, Label* count, int target, float progress, float delay,
              bool pulse, Callback then);
/// From nothing to `scale`, then `then`.
Tween PopIn(const Object* owner, Node& button, Vec2 scale, Callback then = {});
/// Beats without end: up in 0.3 of a beat, down in 0.7, then still for 0.3 of the cycle.
Tween Beat(const Object* owner, Node& button, Vec2 scale, const Heartbeat& heartbeat);
/// Swells to one and a half and lands.
Tween Stamp(const Object* owner, Node& checkMark);
/// From far right to its place after `delay`.
Tween FlyIn(const Object* owner, Node& container, float delay, Callback then = {});
/// To far left after `delay`.
Tween FlyOut(const Object* owner, Node& container, float delay, Callback then = {});

}  // namespace Brackenhold::Meta::Daily::QuestCardMotion
