/*
 * Builds the tweens that move the quest cards and returns them, so that the caller can keep or
 * kill them; nothing is stored here. Some functions also set a starting pose at once, before any
 * delay: PopIn shrinks the button to nothing and FlyIn puts the container off screen.
 */
#include "meta/daily/quests/views/quest_card_motion.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/tweens.h"

namespace Brackenhold::Meta::Daily::QuestCardMotion {

namespace {

constexpr float kOffScreenX = 2000;
constexpr float kBarPulse = 1.15f;

}  // namespace

void ShowCount(Label* count, int target, float value) {
  if (!count) return;
  const int whole = std::max(target, 1);
  // Rounds down, so a unit counts once it is whole: a target of 5 at 0.5 shows 2/5.
  const int shown = static_cast<int>(std::floor(static_cast<float>(whole) * value));
  count->SetText(std::to_string(shown) + "/" + std::to_string(whole));
}

Tween FillBar(const Object* owner, Ui::ExtendedSlider& bar, Label* count, int target, float progress, float delay,
              bool pulse, Callback then) {
  Node& node = bar.GetNode();
  // The bar and the count are held by reference and pointer, so both must outlive the tween. The
  // starting value is read now, not after the delay.
  Tween fill = Tweens::Between(owner, bar.Value(), progress, 1.0f, [&bar, count, target](float value) {
                 bar.SetValueSilently(value);
                 ShowCount(count, target, value);
               }).SetEase(Ease::OutQuad);
  Tween sequence = Tweens::Sequence(owner).AppendInterval(delay).Append(fill);
  if (pulse) {
    // The swell runs beside the fill and the settling follows it, so with a pulse `then` runs 0.2
    // seconds after the bar arrives.
    sequence.Join(Tweens::Scale(node).To(Vec2(kBarPulse), 0.2f)).Append(Tweens::Scale(node).To(Vec2(1), 0.2f));
  }
  return sequence.OnComplete(std::move(then));
}

Tween PopIn(const Object* owner, Node& button, Vec2 scale, Callback then) {
  button.SetScale(0);
  return Tweens::Scale(button).To(scale, 0.2f).SetEase(Ease::OutBack).SetOwner(owner).OnComplete(std::move(then));
}

Tween Beat(const Object* owner, Node& button, Vec2 scale, const Heartbeat& heartbeat) {
  const int beats = std::max(1, heartbeat.frequency);
  // With the defaults a beat takes 1.2 / 4 = 0.3 seconds: 0.09 up and 0.21 down. Two beats and the
  // rest of 0.36 make a loop of 0.96 seconds.
  const float beat = heartbeat.duration / (2.0f * static_cast<float>(beats));
  Tween sequence = Tweens::Sequence(owner);
  for (int i = 0; i < beats; ++i) {
    sequence.Append(Tweens::Scale(button).To(scale * heartbeat.scaleMultiplier, 0.3f * beat).SetEase(Ease::OutQuad));
    sequence.Append(Tweens::Scale(button).To(scale, 0.7f * beat).SetEase(Ease::InQuad));
  }
  return sequence.AppendInterval(0.3f * heartbeat.duration).SetLoops(Tween::kForever);
}

Tween Stamp(const Object* owner, Node& checkMark) {
  checkMark.SetScale(1);
  return Tweens::Sequence(owner)
      .Append(Tweens::Scale(checkMark).To(Vec2(1.5f), 0.2f).SetEase(Ease::OutCubic))
      .Append(Tweens::Scale(checkMark).To(Vec2(1), 0.1f).SetEase(Ease::OutCubic));
}

Tween FlyIn(const Object* owner, Node& container, float delay, Callback then) {
  container.SetPosition({kOffScreenX, container.Position().y});
  return Tweens::PositionX(container)
      .To(0, 1.0f)
      .SetDelay(delay)
      .SetEase(Ease::OutBack)
      .SetOwner(owner)
      .OnComplete(std::move(then));
}

Tween FlyOut(const Object* owner, Node& container, float delay, Callback then) {
  // The container stays where it lands; removing the card is left to `then`.
  return Tweens::PositionX(container)
      .To(-kOffScreenX, 1.0f)
      .SetDelay(delay)
      .SetEase(Ease::OutBack)
      .SetOwner(owner)
      .OnComplete(std::move(then));
}

}  // namespace Brackenhold::Meta::Daily::QuestCardMotion
