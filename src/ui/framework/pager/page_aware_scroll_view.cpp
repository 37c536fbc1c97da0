/*
 * Sends each drag either to the scroll view or to the pager around it. Beginning is put off until
 * the finger has moved far enough to tell, and the choice then holds until release.
 */
#include "ui/framework/pager/page_aware_scroll_view.h"

#include <cmath>
#include <utility>

#include "ui/framework/pager/page_swiper_controller.h"

namespace Brackenhold::Ui {

void PageAwareScrollView::OnPotentialDrag(const PointerEvent& event) {
  ScrollView::OnPotentialDrag(event);
  _pageSwiper = GetNode().GetInParents<PageSwiperController>();
  if (_pageSwiper) _pageSwiper->OnPotentialDrag(event);
}

void PageAwareScrollView::OnDragBegin(const PointerEvent& /*event*/) { _route = Route::Undecided; }

void PageAwareScrollView::OnDragMove(const PointerEvent& event) {
  if (_route == Route::Undecided) Decide(event);
  if (_route == Route::Page && _pageSwiper) _pageSwiper->OnDragMove(event);
  if (_route == Route::Scroll) ScrollView::OnDragMove(event);
}

void PageAwareScrollView::OnDragEnd(const PointerEvent& event) {
  // A drag released while undecided began on neither side, so neither is told of an end.
  const Route route = std::exchange(_route, Route::Undecided);
  if (route == Route::Page && _pageSwiper) _pageSwiper->OnDragEnd(event);
  if (route == Route::Scroll) ScrollView::OnDragEnd(event);
}

void PageAwareScrollView::Decide(const PointerEvent& event) {
  const Vec2 delta = event.position - event.pressPosition;
  // Without a pager there is nothing to choose, and scrolling starts at once.
  if (_pageSwiper && glm::length(delta) < decisionThreshold) return;
  _route = _pageSwiper && ShouldRouteToPage(delta) ? Route::Page : Route::Scroll;
  _route == Route::Page ? _pageSwiper->OnDragBegin(event) : ScrollView::OnDragBegin(event);
}

bool PageAwareScrollView::ShouldRouteToPage(Vec2 delta) const {
  const Axis axis = _pageSwiper->Direction() == SwipeDirection::Horizontal ? kHorizontal : kVertical;
  // With a bias of 1.5, a delta of 12 along the pager's axis and 9 across fails, as 12 is under
  // 13.5.
  if (std::abs(delta[axis]) <= axisBias * std::abs(delta[1 - axis])) return false;
  return !handOffSameAxisOnlyAtEdge || IsTryingPastScrollEdge(delta, axis);
}

// A finger that moves right or up asks for what lies to the left or below.
bool PageAwareScrollView::IsTryingPastScrollEdge(Vec2 delta, Axis axis) const {
  constexpr float kAtEdge = 0.001f;
  // Content that cannot scroll this way has no edge to reach first.
  if (!Scrolls(axis) || Content().Size()[axis] <= Viewport().Size()[axis]) return true;
  const float position = NormalizedPosition(axis);
  // At position 0 a positive delta gives 0 and passes the edge; a negative one gives 1 and keeps
  // scrolling.
  return (delta[axis] > 0 ? position : 1 - position) <= kAtEdge;
}

}  // namespace Brackenhold::Ui
