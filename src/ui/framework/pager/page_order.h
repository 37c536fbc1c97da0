// Which pages of a pager are visible, that is unlocked, and how they follow one another.
#pragma once

#include <vector>

namespace Brackenhold::Ui {

/// A page is known by its original index, its place in the whole page list. Its visible index is its place among the
/// visible pages, and also its slot on the strip.
class PageOrder {
 public:
  PageOrder() = default;
  PageOrder(const std::vector<bool>& isLocked, bool loopEnabled);

  const std::vector<int>& VisiblePages() const { return _visiblePageIndices; }
  int Count() const { return static_cast<int>(_visiblePageIndices.size()); }
  bool IsVisible(int page) const { return GetVisibleIndexFromOriginalIndex(page) >= 0; }
  /// Whether the first page follows the last.
  bool Loops() const { return _loopEnabled && Count() >= 2; }

  /// -1 for a page that is not visible.
  int GetVisibleIndexFromOriginalIndex(int page) const;
  int GetOriginalIndexFromVisibleIndex(int slot) const { return _visiblePageIndices.at(slot); }

  /// The page itself when there is no such neighbour, and the first visible page when it is not visible.
  int GetNextVisibleOriginalIndex(int page) const { return Neighbour(page, 1); }
  int GetPreviousVisibleOriginalIndex(int page) const { return Neighbour(page, -1); }

  /// Whether going from one to the other crosses the seam of the loop.
  bool Wraps(int from, int to) const;
  /// The slot that `to` takes as seen from `from`: across the seam, that is one before the first or after the last.
  int GetVirtualSlotForAdjacentPage(int from, int to) const;

  /// For a start page. The search goes round the loop, and at equal distance the later page wins.
  int GetNearestUnlockedPage(int page) const;
  /// For a page that was locked meanwhile. At equal distance the earlier page wins; -1 when none is visible.
  int ResolveToVisibleOriginalIndex(int page) const;

 private:
  int Neighbour(int page, int step) const;
  int WrapIndex(int page) const;

  std::vector<int> _visiblePageIndices;
  int _totalCount = 0;
  bool _loopEnabled = false;
};

}  // namespace Brackenhold::Ui
