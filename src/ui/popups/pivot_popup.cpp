/*
 * Shows a bubble that points at a world, screen or target position and closes on a back press or a
 * press outside it. Showing runs in a fixed order: the content decides the size, the size decides
 * where the bubble fits, and the final place decides where the tail goes. The bubble is shrunk for
 * its entrance only after that. Closing fades it out and reports the end once the animation
 * completes.
 */
#include "ui/popups/pivot_popup.h"

#include <algorithm>
#include <utility>

#include "engine/scene/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "ui/framework/vexa_panel.h"
#include "ui/popups/keep_inside.h"

namespace Brackenhold::Ui {
namespace {

constexpr Vec2 minimumSize{180, 96};
constexpr Vec2 maximumSize{650, 500};
constexpr float visibleAreaPadding = 12;
constexpr float showDuration = 0.16f;
constexpr float hideDuration = 0.12f;
constexpr float hiddenScale = 0.9f;

// A screen position wins over a target, and a target over a plain world position. On a target,
// anchor (0.5, 1) means the middle of its top edge.
Vec2 WorldPointOf(const PivotPopupData& data) {
  if (data.useScreenPosition) return Screen::PixelToCanvas(data.screenPosition);
  if (!data.targetTransform) return data.targetPosition;
  const Rect target = data.targetTransform->LocalRect();
  return data.targetTransform->LocalToWorld(target.min + glm::clamp(data.targetAnchor, 0.0f, 1.0f) * target.Size());
}

}  // namespace

void PivotPopup::SetPosition(Vec2 worldPosition) {
  MessagePopup::SetPosition(worldPosition);
  ClampToVisibleArea();
}

void PivotPopup::AnimateToHide() {
  _wiring.canvasGroup.SetBlocksTouch(false);
  Animate(0, hiddenScale, hideDuration, Ease::InQuad, Ease::InQuad);
  // Attached after Animate, which replaces _animation with a new sequence.
  _animation.OnComplete({this, [this] { NotifyClosed(); }});
}

void PivotPopup::Close() {
  // The flag turns true on the first call, so later calls do not restart the animation.
  if (!std::exchange(_isClosing, true)) AnimateToHide();
}

void PivotPopup::OnShow(const PanelData& data) {
  const PivotPopupData bubble = data.ValueOr(PivotPopupData{});
  ApplyContent(bubble);
  ApplyPivot(bubble.pivot);
  ResizeToContent(bubble.minimumWidth, bubble.maximumWidth);
  Place(bubble);
  PlayShowAnimation();
}

void PivotPopup::Tick() {
  if (_isClosing) return;
  // A back press already consumed this frame is left alone; one used here is marked, so that it
  // closes nothing further that checks the mark.
  if (Input::BackPressedThisFrame() && !VexaPanel::EscapeConsumedThisFrame()) {
    VexaPanel::ConsumeEscape();
    Close();
  } else if (Input::PointerPressedThisFrame() &&
             !_wiring.contentRoot.WorldBounds().Contains(Input::PointerPosition())) {
    Close();
  }
}

void PivotPopup::ApplyPivot(Vec2 pivot) { RootBlock().SetPivot(glm::clamp(pivot, 0.0f, 1.0f)); }

void PivotPopup::ApplyContent(const PivotPopupData& data) {
  if (TryCreateCustomContent(data.content)) return;
  LocalizedLabel& text = _wiring.messageLocalize;
  if (data.unlockLevel >= 0) text.SetParameter("value", data.unlockLevel);
  text.SetTerm(data.message);
  if (!data.message.empty()) return;
  text.GetLabel().SetRightToLeft(data.isRightToLeftText);
  text.GetLabel().SetText(data.messageString);
}

bool PivotPopup::TryCreateCustomContent(const Delegate<Node&>& content) {
  Node& root = _wiring.contentRoot;
  // The count before the call is also the index that the first new child will get; if nothing was
  // added, the text is shown instead.
  const int index = root.ChildCount();
  Instantiate(content, root);
  if (root.ChildCount() == index) return false;
  _customContent = &root.Child(index);
  _customContent->Place(Anchor::kCenter, Vec2(0), _customContent->Size()).SetScale(1).SetActive(true);
  _wiring.messageLocalize.GetNode().SetActive(false);
  return true;
}

void PivotPopup::ResizeToContent(float minimumWidth, float maximumWidth) {
  const Vec2 least(minimumWidth > 0 ? minimumWidth : minimumSize.x, minimumSize.y);
  // The upper width never falls below the lower one: a minimum of 700 with no maximum gives 700,
  // not 650, which keeps the clamp's bounds in order.
  const Vec2 most(std::max(least.x, maximumWidth > 0 ? maximumWidth : maximumSize.x), maximumSize.y);
  const Vec2 available = glm::max(most - 2.0f * kPadding, 0.0f);
  const Vec2 size = _customContent ? MeasureCustomContent(available) : MeasureText(available.x);
  RootBlock().SetSize(glm::clamp(size + 2.0f * kPadding, least, most));
}

Vec2 PivotPopup::MeasureText(float availableWidth) const {
  Label& text = _wiring.messageLocalize.GetLabel();
  const float width = std::min(text.WishedWidth().preferred, availableWidth);
  return {width, text.WishedHeight(width).preferred};
}

Vec2 PivotPopup::MeasureCustomContent(Vec2 available) const {
  Node& content = *_customContent;
  content.SetWidth(std::min(Layout::PreferredWidth(content), available.x));
  content.SetHeight(std::min(Layout::PreferredHeight(content), available.y));
  return content.Size();
}

void PivotPopup::Place(const PivotPopupData& data) {
  const Vec2 spot = WorldPointOf(data);
  SetPosition(spot);
  // The offset moves a bubble that is already clamped, so it is clamped again; the tail still aims
  // at the spot without the offset.
  RootBlock().SetPosition(RootBlock().Position() + data.positionOffset);
  ClampToVisibleArea();
  AimTail(spot);
}

void PivotPopup::AimTail(Vec2 worldPoint) const {
  const Rect bubble = RootBlock().LocalRect();
  const Vec2 spot = RootBlock().WorldToLocal(worldPoint);
  const bool isAbove = spot.y > bubble.Center().y;
  const float edge = isAbove ? bubble.max.y : bubble.min.y;
  // Keeps the tail off the corners: a bubble 300 wide with a tail of 40 lets it move 110 either
  // way from the centre.
  const float reach = std::max(0.0f, bubble.Width() / 2 - _wiring.tail.Size().x);
  const float x = bubble.Center().x + std::clamp(spot.x - bubble.Center().x, -reach, reach);
  _wiring.tail.SetLocalPosition({x, edge}).SetRotation(isAbove ? 180 : 0);
  // A spot that the bubble covers needs no pointing at.
  _wiring.tail.SetActive(std::abs(spot.y - bubble.Center().y) > bubble.Height() / 2 - kPadding.y);
}

void PivotPopup::ClampToVisibleArea() const { KeepInsideParent(RootBlock(), Insets::All(visibleAreaPadding)); }

void PivotPopup::PlayShowAnimation() {
  _wiring.canvasGroup.SetOpacity(0);
  RootBlock().SetScale(hiddenScale);
  Animate(1, 1, showDuration, Ease::OutQuad, Ease::OutBack);
}

void PivotPopup::Animate(float opacity, float scale, float seconds, Ease fadeEase, Ease scaleEase) {
  // Closing during the entrance stops it first, so that two sequences do not pull at the opacity
  // and scale together.
  KillAnimation();
  _animation = Tweens::Sequence(this)
                   .Append(Tweens::Opacity(_wiring.canvasGroup).To(opacity, seconds).SetEase(fadeEase))
                   .Join(Tweens::Scale(RootBlock()).To(scale, seconds).SetEase(scaleEase));
}

}  // namespace Brackenhold::Ui
