// A pager: a strip of pages behind a viewport, which follows the finger and snaps to a page. Locked pages are left out.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/curve.h"
#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer.h"
#include "ui/framework/pager/gesture_router.h"
#include "ui/framework/pager/page_navigation.h"
#include "ui/framework/pager/page_strip.h"
#include "ui/framework/pager/page_view.h"

namespace Brackenhold::Ui {

/// It stands on or above the viewport, which needs a graphic (a clear one will do) to catch drags on empty places.
/// A page built inactive is made ready later, so that it costs the first picture nothing: the first time it is shown,
/// or else in a frame of its own after the start that is not busy already, the nearest pages first.
class PageSwiperController final : public Component, public DragHandler {
 public:
  struct Wiring {
    SwipeDirection direction = SwipeDirection::Horizontal;
    bool loopEnabled = false;
    int initialPageIndex = 0;
    /// Its size is that of a page.
    Node& viewport;
    /// The child of the viewport that holds the pages.
    Node& pagesContainer;
    std::vector<PageView*> pages;
    /// A snap lasts 1 / `snapSpeed` seconds.
    float snapSpeed = 10;
    Curve snapCurve = Curve::EaseInOut(0, 0, 1, 1);
    bool enableSwipeGestures = true;
    /// The fraction of a page that a drag must exceed to change page.
    float swipeThreshold = 0.3f;
    float dragSensitivity = 1;
    GestureRouterSettings gestureSettings;
  };

  explicit PageSwiperController(const Wiring& wiring);

  int CurrentPageIndex() const { return _currentPageIndex; }
  /// Of the unlocked pages.
  int PageCount() const { return _strip.Order().Count(); }
  int TotalPageCount() const { return static_cast<int>(_strip.Pages().size()); }
  SwipeDirection Direction() const { return _wiring.direction; }
  /// Also true of a page that does not exist.
  bool IsPageLocked(int index) const;

  void GoToPage(int index, bool immediate = false);
  void GoToNextPage() { GoToOtherPage(_strip.Order().GetNextVisibleOriginalIndex(_currentPageIndex)); }
  void GoToPreviousPage() { GoToOtherPage(_strip.Order().GetPreviousVisibleOriginalIndex(_currentPageIndex)); }

  /// Ends any drag or snap. A current page that is locked by now gives way to the nearest, without any event.
  void RebuildResponsiveLayout(bool preserveCurrentPage = true);

  void OnPotentialDrag(const PointerEvent& event) override;
  void OnDragBegin(const PointerEvent& event) override;
  void OnDragMove(const PointerEvent& event) override;
  void OnDragEnd(const PointerEvent& event) override;

  /// Also raised with the current page twice: at the start, after a snap back, and when a lock changes.
  PageChangedEvent onPageChanged;
  PageProgressEvent onPageProgress;

 private:
  void OnCreated() override;
  void OnStarted() override;
  void LateTick() override { RefreshLayoutIfNeeded(); }
  void OnRectResized() override { _strip.MarkLayoutDirty(); }
  void OnDeactivated() override {
    _snapRoutine.Kill();
    _strip.MarkLayoutDirty();
  }

  bool ValidateSetup() const;
  void HandleContentUnlocked();
  void RefreshLayoutIfNeeded();
  Routine PrepareSleepingPages();
  void StopMoving();

  void GoToOtherPage(int index);
  Tween SnapToPage(int index);
  void ArriveAt(int index);
  void NotifyPageTransition(int from, int to) const;

  Vec2 DragDelta(const PointerEvent& event) const { return _strip.ToViewport(event.position - event.pressPosition); }
  void InvokePageProgressFromCurrentPosition(float position);
  void InvokePageProgress(int from, int to, float progress);

  Wiring _wiring;
  PageStrip _strip;
  GestureRouter _gestureRouter;
  int _currentPageIndex = 0;
  bool _initialized = false;
  bool _isDragging = false;
  bool _listenersAreBetweenPages = false;
  /// The pager is snapping for as long as this is active.
  Tween _snapRoutine;
  /// The pages built inactive and not yet made ready, nearest to the first page first.
  std::vector<int> _sleepingPages;
};

}  // namespace Brackenhold::Ui
