/*
 * Gives each drag one owner. Until the drag is long enough the answer stays `None`, then the
 * scroll view under the pointer is weighed against the pager's axis. `ResetGesture` has to run
 * between drags, because the owner and the view found are kept across calls.
 */
#include "ui/framework/pager/gesture_router.h"

#include <cmath>

#include "engine/ui/hit_test.h"

namespace Brackenhold::Ui {
namespace {

template <class T>
T* FindUnderPointer(const PointerEvent& event) {
  for (const Node* hit : HitTestAll(event.position)) {
    if (T* found = hit->GetInParents<T>()) return found;
  }
  return nullptr;
}

bool IsOverBlockedElement(const PointerEvent& event) { return FindUnderPointer<PageSwipeBlocker>(event) != nullptr; }

}  // namespace

void GestureRouter::ResetGesture() {
  _currentOwner = GestureOwner::None;
  _activeScrollView = nullptr;
}

GestureOwner GestureRouter::DetermineOwnership(const PointerEvent& event, Vec2 dragDelta) {
  if (_currentOwner == GestureOwner::None) {
    // Tested before the distance, so even a short drag over a blocker is refused.
    if (_settings.enableBlockedZones && IsOverBlockedElement(event)) {
      _currentOwner = GestureOwner::Blocked;
    } else if (glm::length(dragDelta) >= _settings.minimumDragDistance) {
      _currentOwner = DetermineInitialOwnership(event, dragDelta);
    }
  }
  // Also runs in the call that chose the view, so one already at its end gives way at once. The
  // pager then keeps the drag.
  if (_currentOwner == GestureOwner::ChildScrollView && _settings.enableEdgeHandoff && _activeScrollView &&
      !ScrollViewFollows(dragDelta)) {
    _currentOwner = GestureOwner::PageSwiper;
  }
  return _currentOwner;
}

GestureOwner GestureRouter::DetermineInitialOwnership(const PointerEvent& event, Vec2 dragDelta) {
  if (_settings.enableChildScrollViewDetection) _activeScrollView = FindUnderPointer<ScrollViewEdgeDetector>(event);
  if (!_activeScrollView) return GestureOwner::PageSwiper;

  // A view that scrolls along the pager's axis goes first, and gives way by the hand-off at its end.
  const ScrollView& view = _activeScrollView->GetScrollView();
  const Axis dragAxis = std::abs(dragDelta.x) > std::abs(dragDelta.y) ? kHorizontal : kVertical;
  // In a horizontal pager with a vertical list, a drag of (12, 3) goes to the pager and one of (3,
  // 12) to the list.
  return view.Scrolls(_pagerAxis) || view.Scrolls(dragAxis) ? GestureOwner::ChildScrollView : GestureOwner::PageSwiper;
}

}  // namespace Brackenhold::Ui
