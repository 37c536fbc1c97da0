/*
 * Turns a gain into a burst of icons that scatter, then stream to the counter, where the first
 * arrival starts the count-up. The state of a burst is shared between its routine and the tween
 * callbacks, so it lives as long as either needs it. Bursts may overlap, and the version taken at
 * the start decides which one may write the number.
 */
#include "game/resources/animations/crowd_resource_animation.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "foundation/feedback/haptic_events.h"
#include "game/util/vector_utils.h"

namespace Brackenhold::Game {

// One icon per unit below 20, then one more for every 10 units, up to 30: a gain of 12 gives 12
// icons, 50 gives 20 + 3 = 23, and 120 or more gives 30.
int CrowdResourceAnimation::IconCount(int gain) const {
  constexpr int kOneEach = 20;
  constexpr int kMost = 30;
  return gain < kOneEach ? gain : std::min(kOneEach + (gain - kOneEach) / 10, kMost);
}

// The lower bound keeps small gains visible: 3 / 5 is 0 but still sends one icon, while 25 sends 5
// and 50 or more sends 10.
int CrowdResourceAnimationForProgressBar::IconCount(int gain) const { return std::clamp(gain / 5, 1, 10); }

Routine CrowdResourceAnimation::Animate(int lastAmount, int newAmount) {
  const int gain = newAmount - lastAmount;
  if (gain <= 0) co_return;

  const auto burst = std::make_shared<Burst>(lastAmount, newAmount, NextVersion());
  for (int i = 0; i < IconCount(gain); ++i) {
    // Icons are all created up front at scale 0 and stay invisible until their turn to scatter.
    Node& icon = _flying.Keep(_wiring.resourceToAnimate(_counter.root, _counter.iconSprite)).SetScale(0);
    icon.SetName(fmt::format("ResourceIcon_{0}", i));
    burst->icons.emplace_back(icon);
  }
  ShowAmountPopup(gain);

  // A routine of its own, so that it goes on when the caller's is stopped for a newer gain.
  const RoutineHandle running = StartRoutine(RunBurst(burst));
  co_await WaitUntil([running] { return !running; });
}

void CrowdResourceAnimation::CancelAnimation(bool preserveVisuals) {
  NextVersion();
  if (!preserveVisuals) Cleanup();
}

void CrowdResourceAnimation::ShowAmountPopup(int gain) {
  Group& group = _wiring.amountPopupPrefab(_counter.root, gain);
  Node& popup = _flying.Keep(group.GetNode());
  Tweens::PositionY(popup).By(300, 20).SetEase(Ease::OutCubic).SetDelay(0.3f);
  Tweens::Sequence(this)
      .Append(Tweens::Scale(popup).From(0).To(1, 0.7f).SetEase(Ease::OutBack))
      .Join(Tweens::Opacity(group).From(0).To(1, 0.05f).SetEase(Ease::Linear))
      .Insert(_pace.popupFadeOutAt, Tweens::Opacity(group).To(0, 0.3f).SetEase(Ease::Linear))
      .OnComplete({&popup, &Node::Destroy});
}

Routine CrowdResourceAnimation::RunBurst(std::shared_ptr<Burst> burst) {
  for (const Handle<Node>& icon : burst->icons) {
    Scatter(*icon);
    co_await PauseBetweenIcons();
  }
  for (const Handle<Node>& icon : burst->icons) {
    FlyToCounter(*icon, burst);
    co_await PauseBetweenIcons();
  }
  co_await burst->firstArrival.GetTask();
  // In an overtaken burst the text tween belongs to a newer gain, so there is nothing of its own
  // to wait for.
  if (IsNewest(burst->version)) co_await WaitForAmountTextToComplete();
}

void CrowdResourceAnimation::Scatter(Node& icon) {
  const Vec2 spot = VectorUtils::GetPositionInCircle(icon.Position(), Random::Range(100.0f, 150.0f));
  Tweens::Scale(icon).To(1, _pace.scaleDuration).SetEase(_pace.scaleEase);
  Tweens::Position(icon).To(spot, _pace.moveDuration).SetEase(_pace.moveEase);
  PlayRandomSfx(_wiring.resourceGainSfx);
  RequestHaptic();
}

void CrowdResourceAnimation::FlyToCounter(Node& icon, const std::shared_ptr<Burst>& burst) {
  const float flight = _pace.moveDuration * 1.2f;
  // The shrink and the arrival come at 90% of the flight: with a move of 0.5 seconds the flight
  // takes 0.6, the icon arrives at 0.54 and is gone at 0.84.
  const float arrival = flight * 0.9f;
  Tweens::Sequence(this)
      .Append(Tweens::WorldPosition(icon).To(_counter.resourceIcon.WorldPosition(), flight).SetEase(Ease::InBack))
      .Insert(arrival, Tweens::Scale(icon).To(0, 0.3f))
      .InsertCallback(arrival, {this, [this, burst] { OnIconArrived(*burst); }})
      .OnComplete({&icon, &Node::Destroy});
}

void CrowdResourceAnimation::OnIconArrived(const Burst& burst) {
  // Only the first icon of a burst has an effect here; the later ones just shrink away.
  if (burst.firstArrival.IsDone()) return;
  AnimateResourceIcon(_counter.parent);
  if (IsNewest(burst.version)) {
    // The count lasts about as long as the icons keep coming: 23 icons at 0.02 seconds give 0.46
    // seconds.
    AnimateAmountText(_pace.maxDelay * static_cast<float>(burst.icons.size()), burst.lastAmount, burst.newAmount);
  }
  // Set after the count-up has started, because the waiting burst goes on to wait for that tween.
  // An overtaken burst sets it too, or its routine would never end.
  burst.firstArrival.SetResult();
}

Task<> CrowdResourceAnimation::PauseBetweenIcons() const {
  return Delay(Random::Range(_pace.minDelay, _pace.maxDelay));
}

}  // namespace Brackenhold::Game
