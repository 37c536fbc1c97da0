// Tells a pager whether the scroll view on this node can still scroll.
#pragma once

#include "engine/ui/scroll_view.h"

namespace Brackenhold::Ui {

class ScrollViewEdgeDetector final : public Component {
 public:
  struct Wiring {
    ScrollView& scrollView;
    float edgeTolerance = 0.01f;
  };

  explicit ScrollViewEdgeDetector(const Wiring& wiring) : _wiring(wiring) {}

  ScrollView& GetScrollView() const { return _wiring.scrollView; }

  bool IsAtLeftEdge() const { return IsAt(kHorizontal, false); }
  bool IsAtRightEdge() const { return IsAt(kHorizontal, true); }
  bool IsAtTopEdge() const { return IsAt(kVertical, true); }
  bool IsAtBottomEdge() const { return IsAt(kVertical, false); }

  /// Whether there is more to show on that side. A finger pulls the other way to see it.
  bool CanScrollInDirection(Vec2 direction) const {
    const Vec2 length = glm::abs(direction);
    const Axis axis = length.x > length.y ? kHorizontal : kVertical;
    return length.x != length.y && GetScrollView().Scrolls(axis) && !IsAt(axis, direction[axis] > 0);
  }

 private:
  bool IsAt(Axis axis, bool highEnd) const {
    const float position = GetScrollView().NormalizedPosition(axis);
    return GetScrollView().Scrolls(axis) && (highEnd ? 1 - position : position) <= _wiring.edgeTolerance;
  }

  Wiring _wiring;
};

}  // namespace Brackenhold::Ui
