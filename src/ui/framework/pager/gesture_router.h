// Decides for each drag whether the pager, a scroll view inside a page, or nobody owns it.
#pragma once

#include "engine/ui/pointer.h"
#include "ui/framework/pager/page_navigation.h"
#include "ui/framework/pager/scroll_view_edge_detector.h"

namespace Brackenhold::Ui {

/// A drag that passes over this node, or over anything inside it, before its owner is decided never moves the pager.
class PageSwipeBlocker final : public Component {};

enum class GestureOwner { None = 0, PageSwiper = 1, ChildScrollView = 2, Blocked = 3 };

struct GestureRouterSettings {
  /// In canvas units.
  float minimumDragDistance = 10;
  bool enableChildScrollViewDetection = true;
  /// A scroll view that reaches its end hands the rest of the drag to the pager.
  bool enableEdgeHandoff = true;
  bool enableBlockedZones = true;
};

class GestureRouter {
 public:
  GestureRouter(SwipeDirection direction, const GestureRouterSettings& settings)
      : _pagerAxis(direction == SwipeDirection::Horizontal ? kHorizontal : kVertical), _settings(settings) {}

  GestureOwner CurrentOwner() const { return _currentOwner; }
  bool IsOwnedByPageSwiper() const { return _currentOwner == GestureOwner::PageSwiper; }

  void ResetGesture();
  /// Once decided the owner stays, but for the hand-off at a scroll view's end.
  GestureOwner DetermineOwnership(const PointerEvent& event, Vec2 dragDelta);

 private:
  GestureOwner DetermineInitialOwnership(const PointerEvent& event, Vec2 dragDelta);
  bool ScrollViewFollows(Vec2 dragDelta) const { return _activeScrollView->CanScrollInDirection(-dragDelta); }

  Axis _pagerAxis;
  GestureRouterSettings _settings;
  GestureOwner _currentOwner = GestureOwner::None;
  Handle<ScrollViewEdgeDetector> _activeScrollView;
};

}  // namespace Brackenhold::Ui
