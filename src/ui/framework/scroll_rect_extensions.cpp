/*
 * Turns the place of a row into a scroll position. The rows' bounds are taken into the viewport's
 * space as they are now, and the distance to the wanted height is added to the current position as
 * a share of the scrollable height. The top, middle and bottom variants differ only in the point
 * they line up, and the edge variant answers only when the row is too near an edge. Only Scroll,
 * and ScrollToIndex through it, moves the view.
 */
#include "ui/framework/scroll_rect_extensions.h"

#include <algorithm>
#include <cmath>

namespace Brackenhold::Ui::ScrollRectExtensions {
namespace {

Rect BoundsInViewport(const ScrollView& view, const Node& row) {
  const Rect world = row.WorldBounds();
  return {view.Viewport().WorldToLocal(world.min), view.Viewport().WorldToLocal(world.max)};
}

float HeightAt(const Rect& rect, float fraction) { return Lerp(rect.min.y, rect.max.y, fraction); }

/// Lines up the same point of the row and of the viewport: 0 is the bottom, 1 the top.
float PositionThatAligns(const ScrollView& view, const Node* row, int fallbackIndex, float point) {
  const std::optional<float> height = TryGetViewportAndScrollableHeight(view);
  if (!height) return 1;
  if (!row) {
    const int last = view.Content().ChildCount() - 1;
    // With 5 rows, index 1 gives 1 - 1/4 = 0.75. Indices out of range end at the top or the
    // bottom.
    return last > 0 ? 1 - Clamp01(static_cast<float>(fallbackIndex) / static_cast<float>(last)) : 1;
  }
  return GetNormalizedPositionForChildCenter(view, HeightAt(BoundsInViewport(view, *row), point),
                                             HeightAt(view.Viewport().LocalRect(), point), *height);
}

}  // namespace

void Scroll(ScrollView& view, float normalizedPosition) {
  view.SetNormalizedPosition(kVertical, Clamp01(normalizedPosition));
}

void ScrollToIndex(ScrollView& view, int index) {
  // The position is read from the rows' bounds, so rows that were just added or resized must be
  // laid out first. The functions that only compute a position leave this to the caller.
  Layout::RebuildNow(view.Content());
  Scroll(view, GetNormalizedPositionForIndex(view, index));
}

float GetNormalizedPositionForIndex(const ScrollView& view, int index) {
  const int last = view.Content().ChildCount() - 1;
  return last > 0 ? GetNormalizedPositionForChild(view, &view.Content().Child(std::clamp(index, 0, last))) : 1;
}

float GetNormalizedPositionForChild(const ScrollView& view, const Node* targetChild, int fallbackIndex) {
  return PositionThatAligns(view, targetChild, fallbackIndex, 1);
}

float GetNormalizedPositionForChildAtCenter(const ScrollView& view, const Node* targetChild, int fallbackIndex) {
  return PositionThatAligns(view, targetChild, fallbackIndex, 0.5f);
}

float GetNormalizedPositionForChildAtBottom(const ScrollView& view, const Node* targetChild, int fallbackIndex) {
  return PositionThatAligns(view, targetChild, fallbackIndex, 0);
}

std::optional<float> TryGetNormalizedPositionForChildAtViewportEdge(const ScrollView& view, const Node& targetChild,
                                                                    float rowsBeforeScrolling) {
  const std::optional<float> height = TryGetViewportAndScrollableHeight(view);
  if (!height) return std::nullopt;
  // With rows 100 apart, 1.5 rows keep a margin of 150. A negative count is taken as 0.
  const float margin = GetRowSpacing(view) * std::max(rowsBeforeScrolling, 0.0f);
  const float top = view.Viewport().LocalRect().max.y - margin;
  const float bottom = view.Viewport().LocalRect().min.y + margin;
  const Rect row = BoundsInViewport(view, targetChild);
  // The top is tested first, so a row that crosses both limits is lined up with the upper one.
  if (row.max.y > top) return GetNormalizedPositionForChildCenter(view, row.max.y, top, *height);
  if (row.min.y < bottom) return GetNormalizedPositionForChildCenter(view, row.min.y, bottom, *height);
  return std::nullopt;
}

std::optional<float> TryGetViewportAndScrollableHeight(const ScrollView& view) {
  const float height = view.Content().Size().y - view.Viewport().Size().y;
  // Equal heights count as fitting too, so a height handed on from here is above zero and can be
  // divided by.
  return height > 0 ? std::optional(height) : std::nullopt;
}

float GetNormalizedPositionForChildCenter(const ScrollView& view, float currentChildCenter, float targetChildCenter,
                                          float scrollableHeight) {
  // With 900 to scroll and the view at 0.5, bringing a point from -200 up to 100 gives -300 / 900
  // + 0.5 = 0.17, further down the list. The clamp means that rows near either end may stop short
  // of the wanted height.
  return Clamp01((currentChildCenter - targetChildCenter) / scrollableHeight + view.NormalizedPosition(kVertical));
}

float GetRowSpacing(const ScrollView& view) {
  const Node& content = view.Content();
  if (content.ChildCount() == 0) return 0;
  const Rect first = BoundsInViewport(view, content.Child(0));
  if (content.ChildCount() == 1) return first.Height();
  // Measured between centres, so the gap counts: rows 80 high with 20 between them are 100 apart.
  // Rows whose centres are level fall back to the height of the first.
  const float distance = std::abs(first.Center().y - BoundsInViewport(view, content.Child(1)).Center().y);
  return distance != 0 ? distance : first.Height();
}

}  // namespace Brackenhold::Ui::ScrollRectExtensions
