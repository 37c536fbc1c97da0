/*
 * Builds and runs the tween sequence that carries a compliment on screen and off again. The
 * constructor records the resting pose, Play measures a flight from the viewport and chains its
 * stages, and Finish or Stop puts the node back and hides it. One sequence is active at a time,
 * and _activeSequence is how a late callback learns that its own flight has been replaced.
 */
#include "game/board/compliments/compliment_animation_player.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace Brackenhold::Game::Board {
namespace {

using Type = ComplimentAnimationType;

/// How far the smash rises as it leaves.
constexpr float kSmashExitRise = 60;

}  // namespace

// Without a label there is nothing to fly: _rect becomes null even if one was passed, _fade stays
// null, and Play returns an empty tween. The group added here takes no touches, so the text does
// not block the board under it.
ComplimentAnimationPlayer::ComplimentAnimationPlayer(Label* label, Node* viewport, Node* rect)
    : _label(label),
      _rect(rect    ? rect
            : label ? &label->GetNode()
                    : nullptr),
      _viewport(viewport) {
  if (!_label) _rect = nullptr;
  if (!_viewport && _rect) _viewport = _rect->Parent();
  if (!_rect) return;
  _originalPosition = _rect->Position();
  _originalScale = _rect->Scale();
  _originalRotation = _rect->Rotation();
  _originalAlpha = _label->Alpha();
  _fade = &_rect->GetOrAdd<Group>();
  _fade->SetBlocksTouch(false);
}

void ComplimentAnimationPlayer::Stop() {
  // The active sequence is cleared before the kill, so an end callback fired by the kill finds no
  // match in Finish and returns.
  const Tween running = std::exchange(_activeSequence, {});
  running.Kill();
  ResetAndHide();
}

void ComplimentAnimationPlayer::ResetAndHide() {
  if (!_rect || !_rect->IsAlive()) return;
  _rect->SetPosition(_originalPosition).SetScale(_originalScale).SetRotation(_originalRotation);
  SetAlpha(0);
  _rect->SetActive(false);
}

float ComplimentAnimationPlayer::Alpha() const { return _fade->Opacity() * _originalAlpha; }

// One opacity over the whole plate: a part's own alpha would leave its outline drawn while the rest is clear.
void ComplimentAnimationPlayer::SetAlpha(float alpha) const {
  // Alpha() is the inverse of this. With an original alpha of 0.8, asking for 0.4 sets the opacity
  // to 0.5, and 0.5 * 0.8 reads back as 0.4. An original alpha of 0 skips the division.
  _fade->SetOpacity(_originalAlpha > 0 ? alpha / _originalAlpha : alpha);
}

Tween ComplimentAnimationPlayer::TweenAlpha(float alpha, float duration) const {
  return Tweens::Of(_rect, [this] { return Alpha(); }, [this](float value) { SetAlpha(value); }).To(alpha, duration);
}

// Maps a distance, not a point: subtracting the mapped origin removes the offset between the two
// spaces and leaves their scale and rotation. Without a viewport or a parent the distance passes
// through unchanged.
Vec2 ComplimentAnimationPlayer::ViewportDeltaToAnchored(Vec2 delta) const {
  const Node* parent = _rect ? _rect->Parent() : nullptr;
  if (!_viewport || !parent) return delta;
  const Vec2 start = parent->WorldToLocal(_viewport->LocalToWorld({0, 0}));
  return parent->WorldToLocal(_viewport->LocalToWorld(delta)) - start;
}

Vec2 ComplimentAnimationPlayer::GetRestPosition(Vec2 normalizedPosition) const {
  const Node* parent = _rect->Parent();
  if (!_viewport || !parent) return _originalPosition;
  const Rect area = _viewport->LocalRect();
  // For an area from (-400, -300) with size (800, 600), a normalized (0.5, 0.5) lands on (0, 0).
  // Values outside 0 to 1 are clamped to the edge.
  const Vec2 point = area.min + Vec2(Clamp01(normalizedPosition.x), Clamp01(normalizedPosition.y)) * area.Size();
  const Vec2 inParent = parent->WorldToLocal(_viewport->LocalToWorld(point));
  // The move is measured against LocalPosition and added to Position, so a constant offset between
  // the two cancels out.
  return _rect->Position() + (inParent - _rect->LocalPosition());
}

// Measures the node as it stands now, so the caller must first put it at `rest` in the pose it
// will have at the edge. Horizontal directions win over vertical ones. Going left with the area's
// edge at -400, a padding of 50 and the box's right side at 150, the shift is -600, which leaves
// that side at -450.
Vec2 ComplimentAnimationPlayer::GetOffscreenPosition(Vec2 rest, Vec2 outward, float padding) const {
  if (!_viewport) return rest + outward * (std::max(_rect->Size().x, _rect->Size().y) + 1000);
  // The box that holds both the rectangle and the text, which may reach beyond it.
  const Rect own = _rect->LocalRect();
  const Vec2 half = glm::max(own.Size(), _label->TextSize()) * 0.5f;
  const Vec2 center = own.Center();
  const std::array corners{center - half, Vec2(center.x + half.x, center.y - half.y), center + half,
                           Vec2(center.x - half.x, center.y + half.y)};
  Vec2 least(std::numeric_limits<float>::max());
  Vec2 greatest(std::numeric_limits<float>::lowest());
  // A tilted box can reach farthest with any of its corners, so all four are measured.
  for (const Vec2 corner : corners) {
    const Vec2 inViewport = _viewport->WorldToLocal(_rect->LocalToWorld(corner));
    least = glm::min(least, inViewport);
    greatest = glm::max(greatest, inViewport);
  }
  const Rect area = _viewport->LocalRect();
  Vec2 delta(0);
  if (outward.x < 0) {
    delta.x = area.min.x - padding - greatest.x;
  } else if (outward.x > 0) {
    delta.x = area.max.x + padding - least.x;
  } else if (outward.y < 0) {
    delta.y = area.min.y - padding - greatest.y;
  } else {
    delta.y = area.max.y + padding - least.y;
  }
  return rest + ViewportDeltaToAnchored(delta);
}

// Both values build on the original pose, not the current one, so repeated calls do not add up.
void ComplimentAnimationPlayer::Pose(Vec2 scale, float degrees) const {
  _rect->SetScale(_originalScale * scale).SetRotation(_originalRotation + degrees);
}

Tween ComplimentAnimationPlayer::Play(Type type, const ComplimentAnimationSettings& settings, float delay,
                                      Callback onImpact, Callback onComplete) {
  // Stopping first returns the node to its original pose before anything is measured. With no
  // node, neither callback is called.
  Stop();
  if (!_rect) return {};
  _rect->SetActive(true);
  _timing = settings.CalculateTiming(_label->CharacterCount());
  const Flight flight = PlaceAtStart(type, settings);

  const Tween sequence = Tweens::Sequence(_rect).SetUnscaled().Pause();
  sequence.AppendInterval(std::max(0.0f, delay));
  AppendEntrance(sequence, flight, settings, std::move(onImpact));
  AppendSettleAndExit(sequence, flight, settings);
  // Both endings lead to Finish, and the first to arrive clears the active sequence, so the other
  // does nothing. OnEnd brings an empty callback: an end without completion cleans up but does not
  // report completion.
  sequence.OnComplete({this, [this, sequence, onComplete] { Finish(sequence, onComplete); }})
      .OnEnd({this, [this, sequence] { Finish(sequence, {}); }});
  // Stored before it plays, since Finish ignores a sequence that is not the active one.
  _activeSequence = sequence;
  sequence.Play();
  return sequence;
}

ComplimentAnimationPlayer::Flight ComplimentAnimationPlayer::PlaceAtStart(
    Type type, const ComplimentAnimationSettings& settings) const {
  Flight flight{.smash = type == Type::Smash, .rest = GetRestPosition(settings.restingPosition)};
  _rect->SetPosition(flight.rest);
  const Vec2 direction = ComplimentAnimationSettings::GetDirection(type);
  flight.overshoot = ViewportDeltaToAnchored(direction * settings.overshootDistance);
  // The text leans by its direction: with tiltDegrees at 8, flying right or down gives -8, flying
  // left or up gives 8.
  const float tiltSign = direction.x > 0 || direction.y < 0 ? -1.0f : 1.0f;
  flight.tilt = settings.tiltDegrees * tiltSign;
  const float startScale = flight.smash ? settings.smashStartScale : 0.82f;

  // The off-screen points are measured at the pose in which the text passes them.
  Pose(Vec2(startScale), flight.tilt);
  const Vec2 start =
      flight.smash ? flight.rest : GetOffscreenPosition(flight.rest, -direction, settings.offscreenPadding);
  // Matches the end of the exit in AppendSettleAndExit, scale 0.9 and no tilt; change them
  // together, or the exit point no longer fits the text's size.
  Pose(Vec2(0.9f), 0);
  flight.exit = flight.smash ? flight.rest + ViewportDeltaToAnchored({0, kSmashExitRise})
                             : GetOffscreenPosition(flight.rest, direction, settings.offscreenPadding);
  // Moved only now, because both measurements needed the node at rest.
  _rect->SetPosition(start);
  Pose(Vec2(startScale), flight.tilt);
  SetAlpha(0);
  return flight;
}

// The joined tweens run beside the move and none outlasts it, so onImpact comes exactly when the
// move ends. The tilt swings a quarter past upright, from 8 to -2 degrees, and the fade takes the
// first 40 percent: 0.2 of a 0.5 second entrance.
void ComplimentAnimationPlayer::AppendEntrance(const Tween& sequence, const Flight& flight,
                                               const ComplimentAnimationSettings& settings, Callback onImpact) const {
  Node& node = *_rect;
  const bool smash = flight.smash;
  const float enter = _timing.enter;
  const Vec2 enterScale = smash ? Vec2(settings.overshootScale, settings.smashSquash) : Vec2(settings.overshootScale);
  sequence
      .Append(Tweens::Position(node)
                  .To(smash ? flight.rest : flight.rest + flight.overshoot, enter)
                  .SetEase(smash ? Ease::InCubic : Ease::OutCubic))
      .Join(Tweens::Scale(node).To(_originalScale * enterScale, enter).SetEase(smash ? Ease::InCubic : Ease::OutBack))
      .Join(Tweens::Rotation(node).To(_originalRotation - 0.25f * flight.tilt, enter))
      .Join(TweenAlpha(_originalAlpha, 0.4f * enter))
      .AppendCallback(std::move(onImpact));
}

void ComplimentAnimationPlayer::AppendSettleAndExit(const Tween& sequence, const Flight& flight,
                                                    const ComplimentAnimationSettings& settings) const {
  Node& node = *_rect;
  const bool smash = flight.smash;
  const ComplimentAnimationTiming& t = _timing;
  // A smash already lands on `rest`, so it shakes around that point; the other flights come back
  // from their overshoot. Either way one step of length t.settle is appended, and the joins below
  // attach to it.
  if (smash && settings.smashPunchDistance > 0) {
    sequence.Append(
        Tweens::Position(node).Punch(ViewportDeltaToAnchored({0, settings.smashPunchDistance}), t.settle, 6, 0.5f));
  } else {
    sequence.Append(Tweens::Position(node).To(flight.rest, t.settle).SetEase(Ease::OutSine));
  }
  sequence.Join(Tweens::Scale(node).To(_originalScale, t.settle).SetEase(smash ? Ease::OutBack : Ease::OutSine))
      .Join(Tweens::Rotation(node).To(_originalRotation, t.settle).SetEase(Ease::OutSine))
      .AppendInterval(t.hold)
      .Append(Tweens::Position(node).To(flight.exit, t.exit).SetEase(Ease::InCubic))
      .Join(Tweens::Scale(node).To(_originalScale * (smash ? 1.15f : 0.9f), t.exit).SetEase(Ease::InSine))
      .Join(TweenAlpha(0, t.exit));
}

void ComplimentAnimationPlayer::Finish(const Tween& sequence, const Callback& onComplete) {
  // A sequence that was stopped or replaced must not hide the flight that followed it.
  if (!(_activeSequence == sequence)) return;
  _activeSequence = {};
  // The state is cleared and the node reset before the callback, so onComplete may start another
  // flight without having it hidden here.
  ResetAndHide();
  onComplete();
}

}  // namespace Brackenhold::Game::Board
