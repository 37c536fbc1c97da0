/*
 * Plays the assembly of a frame from up to four sides, or puts it straight into its hidden or
 * finished state. The resting pose of each side is captured once, and every animation starts from
 * and returns to that capture, so an interrupted run can't shift the frame for good. Each public
 * change of state captures if needed, stops what is running, and then rests the sides before
 * anything new starts. The assembly and the closing pulse are separate sequences, held so that
 * StopAnimation can end either.
 */
#include "meta/mosaic/screens/views/mosaic_complete_frame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace Brackenhold::Meta::Mosaic {
namespace {

/// A side at the left or right of the picture points outward from it.
Vec2 SideDirection(const Node* side) {
  // The direction comes from the middle of the side's horizontal anchors: anchors at 0 give left,
  // anchors at 1 give right. A missing side gets a direction that is never used, since StateOf
  // returns nothing for it.
  if (!side) return {1, 0};
  const float center = (side->AnchorMin().x + side->AnchorMax().x) / 2;
  const float tolerance = std::max(1e-6f * std::max(std::abs(center), 0.5f), 8 * std::numeric_limits<float>::min());
  // Anchors at the centre tell nothing, so the sign of the position decides; a position of exactly
  // 0 counts as right.
  if (std::abs(center - 0.5f) <= tolerance) return {side->Position().x < 0 ? -1.0f : 1.0f, 0};
  return {center < 0.5f ? -1.0f : 1.0f, 0};
}

std::optional<MosaicCompleteFrame::PartState> StateOf(Node* side, Vec2 direction) {
  if (!side) return std::nullopt;
  Graphic* graphic = side->Get<Graphic>();
  return MosaicCompleteFrame::PartState{.Rect = side,
                                        .Position = side->Position(),
                                        .Scale = side->Scale(),
                                        .Rotation = side->Rotation(),
                                        .Direction = direction,
                                        .Graphic = graphic,
                                        .Color = graphic ? graphic->GetColor() : Color::White()};
}

/// The scale at impact: `travel` along the direction of travel, `length` along the side.
Vec2 ImpactScale(const MosaicCompleteFrame::PartState& part, float travel, float length) {
  // A side that travels horizontally has its length along y, so the two factors change places
  // between upright and level sides.
  const bool isUpright = part.Direction.y == 0;  // a left or right side
  return part.Scale * (isUpright ? Vec2(travel, length) : Vec2(length, travel));
}

}  // namespace

void MosaicCompleteFrame::BuildPartStates() {
  // Captured only once: a second capture during an animation would take a moving pose for the
  // resting one.
  if (_parts) return;
  _originalFrameScale = GetNode().Scale();
  std::optional<PartState> right = StateOf(_wiring.rightPart, SideDirection(_wiring.rightPart));
  std::optional<PartState> left = StateOf(_wiring.leftPart, SideDirection(_wiring.leftPart));
  // The sides are sorted by where they lie, not by how they were wired, so a side wired as right
  // but lying at the left trades places with the other.
  if (right && right->Direction.x < 0) std::swap(right, left);
  _parts = std::array{StateOf(_wiring.upPart, {0, 1}), right, StateOf(_wiring.downPart, {0, -1}), left};
}

void MosaicCompleteFrame::RestEverySide(bool visible) {
  // Reads _parts without a check, so BuildPartStates must have run. All callers see to that.
  GetNode().SetScale(_originalFrameScale);
  for (const std::optional<PartState>& part : *_parts) {
    if (!part) continue;
    part->Rect->SetPosition(part->Position).SetScale(part->Scale).SetRotation(part->Rotation);
    if (part->Graphic) part->Graphic->SetColor(part->Color);
    part->Rect->SetActive(visible);
  }
}

void MosaicCompleteFrame::AnimateAssembly(Callback onComplete) {
  BuildPartStates();
  StopAnimation();
  // Undoes whatever pose an interrupted run left, and hides the sides until each one's own arrival
  // switches it on.
  RestEverySide(false);
  GetNode().SetActive(true);

  Tween sequence = Tweens::Sequence(this).SetUnscaled();
  float start = 0;
  int inserted = 0;
  for (const std::optional<PartState>& part : *_parts) {
    if (!part) continue;
    sequence.Insert(start, Arrival(*part));
    // Only sides that exist move the start on, so a missing one leaves no pause. With four sides
    // and the default stagger they start at 0, 0.24, 0.48 and 0.72 seconds, and the last ends at
    // 1.2.
    start += _wiring.partStagger;
    ++inserted;
  }
  // With no sides, one empty step stands in for the arrivals; the completion handler then skips
  // the pulse but still answers the caller.
  if (inserted == 0) sequence.AppendCallback({});
  sequence.OnComplete({this, [this, inserted, onComplete] {
                         // The handle is emptied before the callback can start or stop anything.
                         // Resting comes before the pulse, because it sets the frame's scale,
                         // which the pulse animates.
                         _assemblySequence = {};
                         RestEverySide(true);
                         if (inserted > 0) PlayCompletionPulse();
                         onComplete();
                       }});
  _assemblySequence = sequence;
}

Tween MosaicCompleteFrame::Arrival(const PartState& part) {
  const float duration = std::max(_wiring.partDuration, 0.05f);
  // The tilt's sign depends on the side: with 7 degrees, top and left start at -7 and right and
  // bottom at +7 from their rest.
  const float tilt = part.Direction.y != 0 ? -part.Direction.y : part.Direction.x;
  Node& side = *part.Rect;

  // The starting pose is set while the sequence is being built, not when the side's turn comes.
  // The side is inactive then, so nothing is seen.
  side.SetPosition(part.Position + part.Direction * _wiring.slideDistance)
      .SetScale(part.Scale * _wiring.arrivalScale)
      .SetRotation(part.Rotation + _wiring.arrivalTilt * tilt);
  if (part.Graphic) part.Graphic->SetAlpha(0);

  // Impact, rebound and settling take 0.56, 0.18 and 0.26 of the duration, which add up to the
  // whole.
  const float impact = 0.56f * duration;
  const float reach = _wiring.slideDistance + _wiring.impactOvershoot;
  // The moment the out-cubic motion crosses the resting place.
  const float crossing = reach > 0 ? std::cbrt(_wiring.impactOvershoot / reach) : 0;

  Tween arrival = Tweens::Sequence(this);
  arrival.AppendCallback({this, [&side] { side.SetActive(true); }});
  arrival.Append(Tweens::Position(side)
                     .To(part.Position - part.Direction * _wiring.impactOvershoot, impact)
                     .SetEase(Ease::OutCubic));
  arrival.Join(Tweens::Scale(side)
                   .To(ImpactScale(part, _wiring.impactSquash, _wiring.impactStretch), impact)
                   .SetEase(Ease::OutCubic));
  arrival.Join(
      Tweens::Rotation(side).To(part.Rotation + _wiring.arrivalTilt * tilt * -0.2f, impact).SetEase(Ease::OutCubic));
  if (part.Graphic)
    arrival.Join(Tweens::Alpha(*part.Graphic).To(part.Color.a, std::min(impact, 0.12f)).SetEase(Ease::OutQuad));
  arrival.InsertCallback(impact * (1 - crossing), {this, &MosaicCompleteFrame::PlaySnap});

  const float rebound = 0.18f * duration;
  // The rebound swings the scale the other way by 0.45 of the squash and stretch: 0.88 becomes
  // 1.054 along the travel, and 1.04 becomes 0.982 along the length.
  const float travelBack = (1 - _wiring.impactSquash) * 0.45f + 1;
  const float lengthBack = 1 - (_wiring.impactStretch - 1) * 0.45f;
  arrival.Append(Tweens::Position(side)
                     .To(part.Position + part.Direction * _wiring.reboundDistance, rebound)
                     .SetEase(Ease::OutQuad));
  arrival.Join(Tweens::Scale(side).To(ImpactScale(part, travelBack, lengthBack), rebound).SetEase(Ease::OutQuad));
  arrival.Join(
      Tweens::Rotation(side).To(part.Rotation + _wiring.arrivalTilt * tilt * 0.08f, rebound).SetEase(Ease::OutQuad));

  const float settle = 0.26f * duration;
  arrival.Append(Tweens::Position(side).To(part.Position, settle).SetEase(Ease::OutBack, 1.5f));
  arrival.Join(Tweens::Scale(side).To(part.Scale, settle).SetEase(Ease::OutBack, 1.5f));
  arrival.Join(Tweens::Rotation(side).To(part.Rotation, settle).SetEase(Ease::OutBack, 1.5f));
  return arrival;
}

void MosaicCompleteFrame::PlaySnap() const {
  if (_wiring.frameSnapSound && _wiring.onFrameSnapSoundPlayed)
    _wiring.onFrameSnapSoundPlayed->Raise(*_wiring.frameSnapSound, _wiring.frameSnapVolume, 1.0f);
}

void MosaicCompleteFrame::PlayCompletionPulse() {
  if (_wiring.completionPulseStrength <= 0) return;
  Node& frame = GetNode();
  // The default strength of 0.035 grows the frame to 1.035 of its captured scale in 0.1 seconds
  // and brings it back in 0.22.
  _completionPulseSequence =
      Tweens::Sequence(this)
          .SetUnscaled()
          .Append(Tweens::Scale(frame)
                      .To(_originalFrameScale * (1 + _wiring.completionPulseStrength), 0.1f)
                      .SetEase(Ease::OutCubic))
          .Append(Tweens::Scale(frame).To(_originalFrameScale, 0.22f).SetEase(Ease::OutBack, 1.2f))
          .OnComplete({this, [this] {
                         _completionPulseSequence = {};
                         GetNode().SetScale(_originalFrameScale);
                       }});
}

void MosaicCompleteFrame::StopAnimation() {
  for (Tween* sequence : {&_assemblySequence, &_completionPulseSequence}) {
    // The member is emptied before the kill, so it never names a sequence that has been ended.
    const Tween running = std::exchange(*sequence, {});
    running.Kill();
  }
  Tweens::Kill(this);
  // Before the capture _originalFrameScale is only its default, and writing it would overwrite the
  // frame's real scale.
  if (_parts) GetNode().SetScale(_originalFrameScale);
}

void MosaicCompleteFrame::HideInstantly() {
  BuildPartStates();
  StopAnimation();
  RestEverySide(false);
  GetNode().SetActive(false);
}

void MosaicCompleteFrame::TurnOnInstantly() {
  BuildPartStates();
  StopAnimation();
  RestEverySide(true);
  GetNode().SetActive(true);
}

}  // namespace Brackenhold::Meta::Mosaic
