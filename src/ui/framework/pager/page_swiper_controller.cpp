/*
 * Moves the strip by drag or by tween and commits a page change in ArriveAt, at the end of the
 * way. OnCreated refreshes the locks and subscribes, and OnStarted picks the first page; after
 * that a released drag, a signal or a direct call goes through GoToPage to a snap, or straight to
 * ArriveAt. Until arrival `_currentPageIndex` still names the old page, and drag positions and
 * progress are counted from it. LateTick rebuilds a stale layout, which ends a drag or snap under
 * way.
 */
#include "ui/framework/pager/page_swiper_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/waits.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout.h"
#include "game/records/content_events.h"

namespace Brackenhold::Ui {

PageSwiperController::PageSwiperController(const Wiring& wiring)
    : _wiring(wiring),
      _strip(wiring.viewport, wiring.pagesContainer, wiring.pages, wiring.direction, wiring.loopEnabled),
      _gestureRouter(wiring.direction, wiring.gestureSettings) {
  // A layout goes stale only by what a frame does.
  TickOnlyInFramesThatRun();
}

bool PageSwiperController::IsPageLocked(int index) const {
  const PageView* page = index >= 0 && index < TotalPageCount() ? _strip.Pages()[index] : nullptr;
  return !page || page->IsLocked();
}

void PageSwiperController::GoToPage(int index, bool immediate) {
  // Locks may have changed since the last layout, so the order is read anew before anything below
  // relies on it.
  _strip.RebuildVisiblePages();
  if (PageCount() == 0) {
    Log::Warning("PageSwiperController: No unlocked pages available.");
    return _strip.ActivateOnlyPage(_currentPageIndex);
  }
  if (IsPageLocked(index)) {
    return Log::Info("PageSwiperController: Page {0} is locked or does not exist. Doing nothing.", index);
  }
  StopMoving();
  _strip.ActivatePagesForSnap(_currentPageIndex, index);
  if (immediate) return ArriveAt(index);
  // Without room there is no distance to animate over, so the pager stays on its current page. An
  // immediate request has already arrived by this point.
  if (!_strip.HasRoom()) return _strip.ActivateOnlyPage(_currentPageIndex);
  _snapRoutine = SnapToPage(index);
}

void PageSwiperController::RebuildResponsiveLayout(bool preserveCurrentPage) {
  if (!_strip.HasRoom()) return;
  StopMoving();
  _strip.RebuildVisiblePages();
  if (preserveCurrentPage && PageCount() > 0) {
    _currentPageIndex = _strip.Order().ResolveToVisibleOriginalIndex(_currentPageIndex);
  }
  _strip.ActivateOnlyPage(_currentPageIndex);
  // Tabs and dots that followed a movement which was cut short must settle too.
  if (std::exchange(_listenersAreBetweenPages, false)) onPageChanged.Raise(_currentPageIndex, _currentPageIndex);
}

void PageSwiperController::OnPotentialDrag(const PointerEvent& /*event*/) { _gestureRouter.ResetGesture(); }

void PageSwiperController::OnDragBegin(const PointerEvent& /*event*/) {
  if (_snapRoutine.IsActive() || !_wiring.enableSwipeGestures) return;
  // This may replace a current page that was locked meanwhile, so it has to come before the
  // visibility check.
  RefreshLayoutIfNeeded();
  if (!_strip.Order().IsVisible(_currentPageIndex)) return;
  _strip.ActivatePagesAroundCurrent(_currentPageIndex);
  _isDragging = true;
}

void PageSwiperController::OnDragMove(const PointerEvent& event) {
  if (!_isDragging || !_strip.HasRoom()) return;
  const Vec2 delta = DragDelta(event);
  if (_gestureRouter.DetermineOwnership(event, delta) != GestureOwner::PageSwiper) return;

  const auto start = static_cast<float>(_strip.Order().GetVisibleIndexFromOriginalIndex(_currentPageIndex));
  const float pulled = _wiring.dragSensitivity * _strip.SlotsPulledBy(delta);
  // A drag of -100 in a viewport 400 wide pulls 0.25 slots at sensitivity 1. In a loop the strip
  // goes at most one page either way, as only the neighbours are active; otherwise it stops at the
  // first and last slots.
  const float position = _strip.Order().Loops() ? start + std::clamp(pulled, -1.0f, 1.0f)
                                                : std::clamp(start + pulled, 0.0f, static_cast<float>(PageCount() - 1));
  _strip.SetPosition(position);
  InvokePageProgressFromCurrentPosition(position);
}

void PageSwiperController::OnDragEnd(const PointerEvent& event) {
  if (!_isDragging) return;
  // Ownership has to be read before StopMoving, which resets the router.
  if (!_gestureRouter.IsOwnedByPageSwiper() || !IsActiveAndEnabled()) {
    StopMoving();
    return _strip.ActivateOnlyPage(_currentPageIndex);
  }
  const float pulled = _strip.SlotsPulledBy(DragDelta(event));
  const int neighbour = pulled > 0 ? _strip.Order().GetNextVisibleOriginalIndex(_currentPageIndex)
                                   : _strip.Order().GetPreviousVisibleOriginalIndex(_currentPageIndex);
  StopMoving();
  // The threshold is compared with the finger's own way, without `dragSensitivity`: at 0.3 and a
  // width of 400, a way of 100 snaps back and one of 140 changes page. At either end of a strip
  // without a loop the neighbour is the current page itself, so that snaps back too.
  GoToPage(std::abs(pulled) > _wiring.swipeThreshold ? neighbour : _currentPageIndex);
}

void PageSwiperController::OnCreated() {
  if (!ValidateSetup()) return SetEnabled(false);
  // A page built inactive has not asked for its lock yet.
  for (int index = 0; index < TotalPageCount(); ++index) {
    PageView& page = *_strip.Pages()[index];
    page.RefreshLockState();
    if (!page.GetNode().IsActiveSelf()) _sleepingPages.push_back(index);
  }
  const int initial = _wiring.initialPageIndex;
  // The stable sort keeps list order at equal distance: with initial page 2, sleeping pages 0, 1,
  // 3 and 4 are readied as 1, 3, 0, 4.
  std::ranges::stable_sort(_sleepingPages, std::less(), [initial](int index) { return std::abs(index - initial); });
  _strip.DisableConflictingContainerLayoutComponents();
  PageNavigationSignal::OnPageChanged->AddListener({this, [this](int index) { GoToPage(index); }});
  Game::unlockedContentGameEvent->RegisterListener({this, &PageSwiperController::HandleContentUnlocked});
}

void PageSwiperController::OnStarted() {
  StopMoving();
  _strip.RebuildVisiblePages();
  _initialized = true;
  _currentPageIndex =
      _strip.Order().GetNearestUnlockedPage(std::clamp(_wiring.initialPageIndex, 0, TotalPageCount() - 1));
  _strip.ActivateOnlyPage(_currentPageIndex);
  if (PageCount() == 0) return;

  // The others leave first, or they would hide the counters that they share with the current page.
  PageView* current = _strip.Pages()[_currentPageIndex];
  for (PageView* page : _strip.Pages()) {
    if (page == current) continue;
    if (page->IsAwake()) {
      page->NotifyPageExit();
    } else {
      page->HideResourceDisplays();
    }
  }
  current->NotifyPageEnter();
  onPageChanged.Raise(_currentPageIndex, _currentPageIndex);
  if (!_sleepingPages.empty()) StartRoutine(PrepareSleepingPages());
}

// Each page makes its content, does its steps ahead, then wakes, lays itself out and sleeps again, as the pages beside
// the first one do at the start, which have left by then, each in a frame of its own that has room for it; a page shown
// by now is ready.
Routine PageSwiperController::PrepareSleepingPages() {
  for (const int index : std::exchange(_sleepingPages, {})) {
    co_await NextFrameWithRoom();
    PageView& page = *_strip.Pages()[index];
    if (!page.HasContent()) {
      page.MakeContent();
      co_await NextFrameWithRoom();
    }
    while (!page.IsAwake() && page.PrepareStepAsleep()) co_await NextFrameWithRoom();
    // The page may have been shown during one of the waits; switching it on and off below would
    // then hide it from the player.
    if (page.IsAwake()) continue;
    Node& node = page.GetNode();
    node.SetActive(true);
    Layout::RebuildNow(node);
    node.SetActive(false);
  }
}

bool PageSwiperController::ValidateSetup() const {
  const std::vector<PageView*>& pages = _strip.Pages();
  const auto missing = std::ranges::find(pages, nullptr);
  if (pages.empty()) Log::Error("PageSwiperController: No pages assigned!");
  if (missing != pages.end()) Log::Error("PageSwiperController: Page at index {0} is null!", missing - pages.begin());
  return !pages.empty() && missing == pages.end();
}

void PageSwiperController::HandleContentUnlocked() {
  bool anyChanged = false;
  // With `|=` the lock of each page is refreshed; a short-circuiting `||` would skip the pages
  // after the first change.
  for (PageView* page : _strip.Pages()) anyChanged |= page->RefreshLockState();
  if (!anyChanged) return;
  _strip.MarkLayoutDirty();
  // Listeners hear this before the strip is rebuilt: IsPageLocked already gives the new answer,
  // while PageCount follows at the next rebuild.
  if (_initialized) onPageChanged.Raise(_currentPageIndex, _currentPageIndex);
}

void PageSwiperController::RefreshLayoutIfNeeded() {
  if (_initialized && _strip.NeedsLayout()) RebuildResponsiveLayout();
}

// The strip stays where it stands and the current page is kept, so a caller has to settle the
// strip or start a new movement afterwards.
void PageSwiperController::StopMoving() {
  _isDragging = false;
  _gestureRouter.ResetGesture();
  _snapRoutine.Kill();
}

// At the end of a strip without a loop the neighbour is the current page; leaving it out avoids a
// snap in place and its event.
void PageSwiperController::GoToOtherPage(int index) {
  if (index != _currentPageIndex) GoToPage(index);
}

Tween PageSwiperController::SnapToPage(int index) {
  const float start = _strip.Position();
  // In a loop of four, going from the last page to the first runs from slot 3 to slot 4, where the
  // first page is laid for now. On arrival the strip jumps to slot 0, which shows the same page.
  const auto end = static_cast<float>(_strip.Order().GetVirtualSlotForAdjacentPage(_currentPageIndex, index));
  const auto move = [this, start, end, index](float eased) {
    // A curve that overshoots would carry the strip past the page.
    const float progress = Clamp01(eased);
    _strip.SetPosition(Lerp(start, end, progress));
    InvokePageProgress(_currentPageIndex, index, progress);
  };
  return Tweens::Between(this, 0.0f, 1.0f, 1 / _wiring.snapSpeed, move)
      .SetEase(_wiring.snapCurve)
      .OnComplete({this, [this, index] { ArriveAt(index); }});
}

// The new index is set before the pages are told, and the event comes last, so that its listeners
// find the index, the strip and the flag settled.
void PageSwiperController::ArriveAt(int index) {
  const int old = std::exchange(_currentPageIndex, index);
  NotifyPageTransition(old, index);
  _strip.ActivateOnlyPage(_currentPageIndex);
  _listenersAreBetweenPages = false;
  onPageChanged.Raise(old, index);
}

void PageSwiperController::NotifyPageTransition(int from, int to) const {
  if (from == to) return;
  // Exit comes before enter because the pages may share counters: in the other order the old page
  // would hide what the new one has just shown.
  _strip.Pages()[from]->NotifyPageExit();
  _strip.Pages()[to]->NotifyPageEnter();
}

// Without a loop, progress always runs from the earlier page to the later one, whichever way the finger goes.
void PageSwiperController::InvokePageProgressFromCurrentPosition(float position) {
  const PageOrder& order = _strip.Order();
  if (!order.Loops()) {
    // With pages 0, 1 and 3 visible, position 1.25 gives pages 1 and 3 with progress 0.25. Exactly
    // on a slot, floor and ceil name the same page, and InvokePageProgress drops the call.
    const float slot = std::floor(position);
    return InvokePageProgress(order.GetOriginalIndexFromVisibleIndex(static_cast<int>(slot)),
                              order.GetOriginalIndexFromVisibleIndex(static_cast<int>(std::ceil(position))),
                              position - slot);
  }
  constexpr float kAtRest = 0.0001f;
  const float pulled = position - static_cast<float>(order.GetVisibleIndexFromOriginalIndex(_currentPageIndex));
  if (std::abs(pulled) <= kAtRest) return;
  InvokePageProgress(_currentPageIndex,
                     pulled > 0 ? order.GetNextVisibleOriginalIndex(_currentPageIndex)
                                : order.GetPreviousVisibleOriginalIndex(_currentPageIndex),
                     std::abs(pulled));
}

void PageSwiperController::InvokePageProgress(int from, int to, float progress) {
  if (from == to) return;
  _listenersAreBetweenPages = true;
  onPageProgress.Raise(from, to, progress);
  _strip.Pages()[to]->OnPageGoingToActive(progress);
}

}  // namespace Brackenhold::Ui
