/*
 * Lays the visible pages out one viewport size apart and brings one into view by moving the
 * container the opposite way. RebuildVisiblePages must run before pages are activated, as layout
 * and activation both follow the order that it stores. The Activate methods lay the pages out
 * first and set the active states last. Where they also move the container, that follows the
 * layout, which runs pending rebuilds that may still change the viewport's size.
 */
#include "ui/framework/pager/page_strip.h"

#include <algorithm>
#include <utility>

#include "engine/ui/layout.h"

namespace Brackenhold::Ui {
namespace {

constexpr int kNoPage = -1;
constexpr float kSmallestViewport = 0.01f;
constexpr float kResizeTolerance = 0.5f;

}  // namespace

PageStrip::PageStrip(Node& viewport, Node& container, std::vector<PageView*> pages, SwipeDirection direction,
                     bool loopEnabled)
    : _viewport(viewport),
      _container(container),
      _pages(std::move(pages)),
      _direction(direction),
      _loopEnabled(loopEnabled) {}

void PageStrip::RebuildVisiblePages() {
  std::vector<bool> isLocked;
  isLocked.reserve(_pages.size());
  for (const PageView* page : _pages) isLocked.push_back(!page || page->IsLocked());
  _order = PageOrder(isLocked, _loopEnabled);
}

void PageStrip::DisableConflictingContainerLayoutComponents() const {
  for (LayoutController* controller : _container.GetAll<LayoutController>()) controller->SetEnabled(false);
}

bool PageStrip::HasRoom() const { return std::min(_viewport.Size().x, _viewport.Size().y) > kSmallestViewport; }

bool PageStrip::NeedsLayout() const {
  return _layoutDirty || glm::distance(_viewport.Size(), _lastViewportSize) > kResizeTolerance;
}

float PageStrip::Position() const { return SlotsPulledBy(_container.Position()); }

// With a viewport 400 wide, horizontal slot 2 puts the container at x = -800. Vertical steps are
// negative, so slot 2 of a viewport 600 high gives y = 1200.
void PageStrip::SetPosition(float slot) const { _container.SetPosition(-slot * Step()); }

Vec2 PageStrip::ToViewport(Vec2 worldVector) const {
  return _viewport.WorldTransform().Inverse().ApplyToVector(worldVector);
}

float PageStrip::SlotsPulledBy(Vec2 way) const {
  if (!HasRoom()) return 0;
  return _direction == SwipeDirection::Horizontal ? -way.x / Step().x : -way.y / Step().y;
}

void PageStrip::ActivateOnlyPage(int page) {
  // No page counts as current here, so a page that was laid across the loop's seam goes back to
  // its own slot.
  LayOut(kNoPage);
  SetPagePositionImmediate(page);
  ApplyPageActiveStates({page});
}

void PageStrip::ActivatePagesAroundCurrent(int page) {
  LayOut(page);
  SetPagePositionImmediate(page);
  ApplyPageActiveStates({_order.GetPreviousVisibleOriginalIndex(page), page, _order.GetNextVisibleOriginalIndex(page)});
}

void PageStrip::ActivatePagesForSnap(int from, int to) {
  std::vector<int> active{from, to};
  // From page 4 to page 1, pages 2 and 3 pass by and are listed too; ApplyPageActiveStates drops
  // the locked ones. Across the seam the two pages lie side by side, with nothing between.
  if (_order.IsVisible(from) && !_order.Wraps(from, to)) {
    for (int page = std::min(from, to) + 1; page < std::max(from, to); ++page) active.push_back(page);
  }
  LayOut(from);
  ApplyPageActiveStates(active);
}

Vec2 PageStrip::Step() const {
  return _viewport.Size() * (_direction == SwipeDirection::Horizontal ? Vec2(1, 0) : Vec2(0, -1));
}

void PageStrip::SetPagePositionImmediate(int page) const {
  SetPosition(static_cast<float>(std::max(_order.GetVisibleIndexFromOriginalIndex(page), 0)));
}

// In a loop, the page across the seam is laid beside `current`.
void PageStrip::LayOut(int current) {
  Layout::RebuildPending();
  // Returning before the dirty flag is cleared keeps a layout that is due pending until the
  // viewport has a size.
  if (!HasRoom()) return;
  const Vec2 size = _viewport.Size();
  const auto furtherPages = static_cast<float>(std::max(_order.Count() - 1, 0));
  _container.Place(Anchor::kTopLeft, _container.Position(), size + glm::abs(Step()) * furtherPages);
  for (const int page : _order.VisiblePages()) {
    const auto slot = static_cast<float>(_order.GetVirtualSlotForAdjacentPage(current, page));
    _pages[page]->GetNode().Place(Anchor::kTopLeft, Step() * slot, size);
  }
  _lastViewportSize = size;
  _layoutDirty = false;
}

// A page is never shown without its content.
void PageStrip::ApplyPageActiveStates(const std::vector<int>& active) const {
  for (int page = 0; page < std::ssize(_pages); ++page) {
    if (!_pages[page]) continue;
    const bool shown = _order.IsVisible(page) && std::ranges::count(active, page) > 0;
    if (shown) _pages[page]->MakeContent();
    _pages[page]->GetNode().SetActive(shown);
  }
}

}  // namespace Brackenhold::Ui
