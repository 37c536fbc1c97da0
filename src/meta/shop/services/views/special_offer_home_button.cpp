/*
 * Shows the home's special offer button while an offer is available and keeps it moving to draw
 * the eye. Creation records the resting pose of icon, tag and highlight; the tweens work from that
 * pose and StopPulse puts it back. While active, the button follows the availability event, and
 * each change shows or hides the face, starts or stops the motion and asks for a new layout. With
 * a tag it plays the attention cycle, without one the simple pulse; both loop until stopped.
 */
#include "meta/shop/services/views/special_offer_home_button.h"

#include <algorithm>

#include "engine/core/ease.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "meta/shop/services/offers/special_offers.h"

namespace Brackenhold::Meta::Shop {
namespace {

// The attention cycle: the tag swings, the icon hops and swells, and a highlight sweeps the tag.
constexpr float kTagSwing = 10;
constexpr float kTagBack = -8;
constexpr float kTagSettle = 4;
constexpr float kHop = 6;
constexpr float kSwell = 1.035f;
constexpr float kHighlightAlpha = 0.35f;

}  // namespace

void SpecialOfferHomeButton::OnCreated() {
  // Its late tick holds the motion behind panels, which come and go only in frames that run.
  TickOnlyInFramesThatRun();
  // Read before any tween runs, since a pose taken in mid-swing would become the rest that later
  // cycles return to.
  if (_wiring.iconBlock) {
    _originalIconScale = _wiring.iconBlock->Scale();
    _originalIconPosition = _wiring.iconBlock->Position();
  }
  if (_wiring.offerTag) _originalTagEuler = _wiring.offerTag->Rotation();
  if (_wiring.tagHighlight) _originalHighlightPosition = _wiring.tagHighlight->GetNode().Position();
}

void SpecialOfferHomeButton::OnActivated() {
  SpecialOffers::SpecialOfferAvailabilityChanged().Add({this, &SpecialOfferHomeButton::SetAvailability});
  if (_wiring.button) _wiring.button->onClick.Add({this, &SpecialOfferHomeButton::OpenSpecialOffer});
  // The event tells only of changes, so the present state is fetched once after subscribing.
  SetAvailability(SpecialOffers::HasAvailableSpecialOffer());
}

void SpecialOfferHomeButton::OnDeactivated() {
  SpecialOffers::SpecialOfferAvailabilityChanged().RemoveAllOf(this);
  if (_wiring.button) _wiring.button->onClick.RemoveAllOf(this);
  StopPulse();
}

void SpecialOfferHomeButton::OnDestroyed() { Tweens::Kill(this); }

void SpecialOfferHomeButton::SetAvailability(bool isAvailable) {
  Node* block = _wiring.visualBlock;
  // Compares the block's own flag too: at first `_isVisible` is false while the block may be
  // active, and a call with false must still hide it.
  if (_isVisible != isAvailable || !block || block->IsActiveSelf() != isAvailable) {
    _isVisible = isAvailable;
    if (block) block->SetActive(isAvailable);
    if (isAvailable) {
      StartPulse();
    } else {
      StopPulse();
    }
    if (_wiring.requestLayout) _wiring.requestLayout();
  } else if (isAvailable && !_attentionSequence.IsActive()) {
    StartPulse();
  }
}

void SpecialOfferHomeButton::OpenSpecialOffer() {
  // Stops only if an offer was really presented; otherwise the button goes on moving.
  if (SpecialOffers::TryShowAvailableSpecialOfferFromHome()) StopPulse();
}

void SpecialOfferHomeButton::StartPulse() {
  if (!_wiring.iconBlock) return;
  // Kills the running cycle and restores the resting pose, so that two cycles never fight over the
  // same nodes.
  StopPulse();
  _attentionSequence = _stillBehindPanels.Begin(
      _wiring.offerTag ? AttentionCycle().SetLoops(-1, Loop::Restart).SetDelay(_wiring.initialDelay).SetUnscaled()
                       : SimplePulse().SetLoops(-1, Loop::Restart).SetUnscaled());
}

Tween SpecialOfferHomeButton::SimplePulse() {
  Node& icon = *_wiring.iconBlock;
  // With the default wiring a round lasts 0.45 + 0.45 + 1.4 = 2.3 seconds.
  return Tweens::Sequence(this)
      .Append(
          Tweens::Scale(icon).To(_originalIconScale * _wiring.pulseScale, _wiring.pulseDuration).SetEase(Ease::OutQuad))
      .Append(Tweens::Scale(icon).To(_originalIconScale, _wiring.pulseDuration).SetEase(Ease::InQuad))
      .AppendInterval(_wiring.pulseInterval);
}

Tween SpecialOfferHomeButton::AttentionCycle() {
  Node& icon = *_wiring.iconBlock;
  Node& tag = *_wiring.offerTag;
  const float angle = _originalTagEuler;
  // The tag's four swings follow one another and end at 0.78 seconds, back at the resting angle.
  // The steps inserted below run at fixed times alongside them.
  Tween cycle = Tweens::Sequence(this)
                    .Append(Tweens::Rotation(tag).To(angle + kTagSwing, 0.18f).SetEase(Ease::OutSine))
                    .Append(Tweens::Rotation(tag).To(angle + kTagBack, 0.22f).SetEase(Ease::InOutSine))
                    .Append(Tweens::Rotation(tag).To(angle + kTagSettle, 0.2f).SetEase(Ease::InOutSine))
                    .Append(Tweens::Rotation(tag).To(angle, 0.18f).SetEase(Ease::InOutSine));
  constexpr float start = 0;
  const Vec2 raised = _originalIconPosition + Vec2(0, kHop);
  // The icon starts up as the first swing ends, at 0.18, peaks at 0.42 and has landed by 0.84,
  // when the highlight sets off.
  cycle.Insert(start + 0.18f, Tweens::Position(icon).To(raised, 0.24f).SetEase(Ease::OutQuad))
      .Insert(start + 0.42f, Tweens::Position(icon).To(_originalIconPosition, 0.42f).SetEase(Ease::OutBounce))
      .Insert(start + 0.18f, Tweens::Scale(icon).To(_originalIconScale * kSwell, 0.24f).SetEase(Ease::OutSine))
      .Insert(start + 0.42f, Tweens::Scale(icon).To(_originalIconScale, 0.36f).SetEase(Ease::InOutSine));
  if (Graphic* highlight = _wiring.tagHighlight) {
    // Mirrors the x position, so the highlight must rest to one side of its anchor: from -40 it
    // sweeps to 40, and from 0 it would not move.
    const Vec2 across{-_originalHighlightPosition.x, _originalHighlightPosition.y};
    cycle.Insert(start + 0.84f, Tweens::Alpha(*highlight).To(kHighlightAlpha, 0.12f))
        .Insert(start + 0.84f, Tweens::Position(highlight->GetNode()).To(across, 0.46f).SetEase(Ease::InOutSine))
        .Insert(start + 1.16f, Tweens::Alpha(*highlight).To(0, 0.14f));
  }
  // One cycle lasts the attention interval.
  return cycle.AppendInterval(std::max(0.0f, _wiring.attentionInterval - cycle.Duration()));
}

void SpecialOfferHomeButton::StopPulse() {
  // The tweens must die before the pose is restored, or they could write over it. Clearing the
  // handle lets SetAvailability see that no cycle runs.
  Tweens::Kill(this);
  _attentionSequence = {};
  if (_wiring.iconBlock) _wiring.iconBlock->SetScale(_originalIconScale).SetPosition(_originalIconPosition);
  if (_wiring.offerTag) _wiring.offerTag->SetRotation(_originalTagEuler);
  if (Graphic* highlight = _wiring.tagHighlight) {
    highlight->GetNode().SetPosition(_originalHighlightPosition);
    highlight->SetAlpha(0);
  }
}

}  // namespace Brackenhold::Meta::Shop
