/*
 * Turns the lock flags into an ascending list of visible pages in the constructor and answers
 * questions of order by searching that list. An instance does not follow later lock changes; its
 * owner builds a new one.
 */
#include "ui/framework/pager/page_order.h"

#include <algorithm>
#include <cstdlib>

namespace Brackenhold::Ui {

PageOrder::PageOrder(const std::vector<bool>& isLocked, bool loopEnabled)
    : _totalCount(static_cast<int>(isLocked.size())), _loopEnabled(loopEnabled) {
  for (int page = 0; page < _totalCount; ++page) {
    if (!isLocked[page]) _visiblePageIndices.push_back(page);
  }
}

int PageOrder::GetVisibleIndexFromOriginalIndex(int page) const {
  const auto found = std::ranges::find(_visiblePageIndices, page);
  return found == _visiblePageIndices.end() ? -1 : static_cast<int>(found - _visiblePageIndices.begin());
}

bool PageOrder::Wraps(int from, int to) const {
  return Loops() && IsVisible(from) && IsVisible(to) &&
         std::abs(GetVisibleIndexFromOriginalIndex(from) - GetVisibleIndexFromOriginalIndex(to)) == Count() - 1;
}

// Of four visible pages in a loop, going from slot 3 to slot 0 gives 4, and from slot 0 to slot 3
// gives -1. A page that is not visible counts as slot 0.
int PageOrder::GetVirtualSlotForAdjacentPage(int from, int to) const {
  if (Wraps(from, to)) return GetVisibleIndexFromOriginalIndex(to) == 0 ? Count() : -1;
  return std::max(GetVisibleIndexFromOriginalIndex(to), 0);
}

int PageOrder::GetNearestUnlockedPage(int page) const {
  for (int distance = 0; distance < _totalCount; ++distance) {
    for (const int candidate : {WrapIndex(page + distance), WrapIndex(page - distance)}) {
      if (IsVisible(candidate)) return candidate;
    }
  }
  return page;
}

int PageOrder::ResolveToVisibleOriginalIndex(int page) const {
  if (Count() == 0) return -1;
  return std::ranges::min(_visiblePageIndices, {}, [page](int candidate) { return std::abs(candidate - page); });
}

int PageOrder::Neighbour(int page, int step) const {
  if (Count() == 0) return page;
  if (!IsVisible(page)) return GetOriginalIndexFromVisibleIndex(0);
  const int slot = GetVisibleIndexFromOriginalIndex(page) + step;
  // Adding Count() keeps a step back from slot 0 in range: with four pages (-1 + 4) % 4 is 3,
  // while -1 % 4 is -1 and would make `at` throw.
  return GetOriginalIndexFromVisibleIndex(_loopEnabled ? (slot + Count()) % Count() : std::clamp(slot, 0, Count() - 1));
}

int PageOrder::WrapIndex(int page) const {
  return _loopEnabled ? (page % _totalCount + _totalCount) % _totalCount : std::clamp(page, 0, _totalCount - 1);
}

}  // namespace Brackenhold::Ui
