/*
 * Shows one of two pictures, places it on an anchor and slides it in or out. The stored state
 * decides which picture the other methods act on, so Show records it before anything else. The
 * slides share one tween handle, and an old slide is killed before a new one starts, so two never
 * pull at the same picture.
 */
#include "meta/tutorial/views/tutorial_character_view.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/tween/tweens.h"
#include "ui/kit/art.h"

namespace Brackenhold::Meta::Tutorial {

Tween TutorialCharacterView::Show(const TutorialCharacterState& state, const Node* characterAnchor, float rotationZ,
                                  TutorialCharacterMoveDirection enterFrom, TutorialCharacterMoveDirection exitTo) {
  // GetActiveCharacterBlock reads this state; set later, the rotation and the slide could go to
  // the picture shown before.
  _currentState = state;
  _currentExitTo = exitTo;
  GetNode().SetActive(true);
  SetDisplayMode(state.displayMode);
  SetExpression(state.expression, state.displayMode);
  GetActiveCharacterBlock().GetNode().SetRotation(rotationZ);
  // Without an anchor the picture appears where it last stood, and there is no slide to wait for.
  return characterAnchor ? MoveToAnchor(*characterAnchor, enterFrom) : Tween{};
}

Tween TutorialCharacterView::Hide(TutorialCharacterMoveDirection exitTo) {
  // Stopping an entry midway leaves the picture where it is, and the exit then starts from there.
  ForceKillTweens();
  Node& picture = GetActiveCharacterBlock().GetNode();
  // With nothing on show, or no direction to leave by, there is nothing to animate, so the caller
  // gets an empty tween.
  if (!_currentState || !picture.IsActiveInHierarchy() || exitTo == TutorialCharacterMoveDirection::None) {
    HideInstant();
    return {};
  }
  // The end is measured from the current position, not the anchor: leaving Left from x 100 with an
  // offset of 700 ends at -600. Both pictures are switched off only on completion.
  _moveTween = Tweens::Position(picture)
                   .To(GetOffscreenWorldPosition(picture.Position(), exitTo), _wiring.exitDuration)
                   .SetEase(_wiring.exitEase)
                   .SetOwner(this)
                   .OnComplete({this, &TutorialCharacterView::HideInstant});
  return _moveTween;
}

// Only the pictures go off. The state stays, so HasState remains true and a later SetExpression
// still works on the same display mode.
void TutorialCharacterView::HideInstant() {
  ForceKillTweens();
  _wiring.fullBodyUIBlock.GetNode().SetActive(false);
  _wiring.headOnlyUIBlock.GetNode().SetActive(false);
}

void TutorialCharacterView::SetExpression(TutorialCharacterExpression expression) {
  if (!_currentState) return;
  // Kept in step with the picture, so the stored state names the expression last asked for.
  _currentState->expression = expression;
  SetExpression(expression, _currentState->displayMode);
}

const Node* TutorialCharacterView::VisibleRect() const {
  const Node& picture = GetActiveCharacterBlock().GetNode();
  // The state alone does not prove visibility, since it outlives hiding; an inactive parent counts
  // as hidden too.
  return _currentState && picture.IsActiveInHierarchy() ? &picture : nullptr;
}

Picture& TutorialCharacterView::GetActiveCharacterBlock() const {
  // Before the first Show this falls back to the full body, so callers always get a picture.
  const bool headOnly = _currentState && _currentState->displayMode == TutorialCharacterDisplayMode::HeadOnly;
  return headOnly ? _wiring.headOnlyUIBlock : _wiring.fullBodyUIBlock;
}

void TutorialCharacterView::SetDisplayMode(TutorialCharacterDisplayMode displayMode) const {
  _wiring.fullBodyUIBlock.GetNode().SetActive(displayMode == TutorialCharacterDisplayMode::FullBody);
  _wiring.headOnlyUIBlock.GetNode().SetActive(displayMode == TutorialCharacterDisplayMode::HeadOnly);
}

void TutorialCharacterView::SetExpression(TutorialCharacterExpression expression,
                                          TutorialCharacterDisplayMode displayMode) const {
  // The art is looked up by the lower-case enum name, Happy as "happy", so renaming an expression
  // changes which sprite is sought.
  const std::string mood = Text::ToLower(EnumName(expression));
  const bool headOnly = displayMode == TutorialCharacterDisplayMode::HeadOnly;
  const Sprite sprite = headOnly ? Ui::Kit::Art::GuideHead(mood) : Ui::Kit::Art::Guide(mood);
  if (!sprite) {
    // The picture keeps its former sprite, so a missing one shows an old face rather than an empty
    // frame.
    return Log::Warning("Tutorial character sprite not found. Expression: {}, DisplayMode: {}", expression,
                        displayMode);
  }
  (headOnly ? _wiring.headOnlyUIBlock : _wiring.fullBodyUIBlock).SetSprite(sprite);
}

Tween TutorialCharacterView::MoveToAnchor(const Node& anchor, TutorialCharacterMoveDirection enterFrom) {
  Node& picture = GetActiveCharacterBlock().GetNode();
  picture.SetActive(true);
  // The picture takes over the anchor's whole layout, not just its position, so its size and pivot
  // may change here.
  picture.SetAnchors(anchor.AnchorMin(), anchor.AnchorMax()).SetPivot(anchor.Pivot()).SetSizeDelta(anchor.SizeDelta());
  picture.SetPosition(anchor.Position());
  // A slide left running would carry the picture off the place just set.
  ForceKillTweens();
  if (enterFrom == TutorialCharacterMoveDirection::None) return {};
  // The slide starts beside the anchor and ends on it: from Left, with x 200 and an offset of 700,
  // it runs from -500 to 200.
  picture.SetPosition(GetOffscreenWorldPosition(anchor.Position(), enterFrom));
  _moveTween =
      Tweens::Position(picture).To(anchor.Position(), _wiring.enterDuration).SetEase(_wiring.enterEase).SetOwner(this);
  return _moveTween;
}

Tween TutorialCharacterView::GlideToAnchor(const Node& anchor, float seconds) {
  Node& picture = GetActiveCharacterBlock().GetNode();
  // Measured before the move, because the anchor's pivot and size can shift the centre even where
  // the position stays the same.
  const Vec2 drawn = picture.WorldBounds().Center();
  MoveToAnchor(anchor, TutorialCharacterMoveDirection::None);
  // Puts the centre back where it was drawn, so the glide starts without a jump: drawn at x 300
  // and now at 500, the picture moves by -200.
  picture.SetWorldPosition(picture.WorldPosition() + drawn - picture.WorldBounds().Center());
  _moveTween = Tweens::Position(picture).To(anchor.Position(), seconds).SetEase(Ease::InOutSine).SetOwner(this);
  return _moveTween;
}

Vec2 TutorialCharacterView::GetOffscreenWorldPosition(Vec2 targetWorldPosition,
                                                      TutorialCharacterMoveDirection direction) const {
  const float offset = _wiring.offscreenWorldOffset;
  // One direction serves both ways, as the side an entry comes from and the side an exit goes to;
  // up is positive y.
  switch (direction) {
    case TutorialCharacterMoveDirection::Left: return targetWorldPosition - Vec2(offset, 0);
    case TutorialCharacterMoveDirection::Right: return targetWorldPosition + Vec2(offset, 0);
    case TutorialCharacterMoveDirection::Top: return targetWorldPosition + Vec2(0, offset);
    case TutorialCharacterMoveDirection::Bottom: return targetWorldPosition - Vec2(0, offset);
    case TutorialCharacterMoveDirection::None: break;
  }
  return targetWorldPosition;
}

}  // namespace Brackenhold::Meta::Tutorial
