/*
 * Fills the dots from the pager's signals. Progress touches just the two pages involved, while
 * activation and page changes redraw every dot, and both ways go through `Fill`, which looks up
 * the lock each time. The signals are connected only while the component is active.
 */
#include "ui/framework/pager/dot_indicator.h"

namespace Brackenhold::Ui {

void DotIndicatorView::UpdateState(float fillAmount, bool isLocked) const {
  const Color fill = Lerp(_wiring.inactiveFillColor, _wiring.activeFillColor, Clamp01(fillAmount));
  // A locked dot is drawn empty, whatever its page's progress.
  _wiring.fillImage.SetFillAmount(isLocked ? 0 : fillAmount);
  _wiring.fillImage.SetColor(isLocked ? _wiring.lockedColor : fill);
  if (_wiring.outlineImage) _wiring.outlineImage->SetColor(isLocked ? _wiring.lockedColor : _wiring.activeFillColor);
}

void DotIndicatorController::OnPageProgress(int fromIndex, int toIndex, float progress) {
  // At progress 0.3 the old dot drops to 0.7 and the new one rises to 0.3. If both indices are
  // equal, the second call decides.
  Fill(fromIndex, 1 - progress);
  Fill(toIndex, progress);
}

void DotIndicatorController::OnActivated() {
  _wiring.pageSwiperController.onPageChanged.Add({this, &DotIndicatorController::OnPageChanged});
  _wiring.pageSwiperController.onPageProgress.Add({this, &DotIndicatorController::OnPageProgress});
  // Brings the dots up to date with page or lock changes that were missed while inactive.
  InitializeDots();
}

void DotIndicatorController::OnDeactivated() {
  _wiring.pageSwiperController.onPageChanged.RemoveAllOf(this);
  _wiring.pageSwiperController.onPageProgress.RemoveAllOf(this);
}

void DotIndicatorController::InitializeDots() const {
  for (int page = 0; page < std::ssize(_wiring.dotIndicators); ++page) {
    if (DotIndicatorView* dot = _wiring.dotIndicators[page]) dot->PageIndex = page;
    Fill(page, page == _wiring.pageSwiperController.CurrentPageIndex() ? 1 : 0);
  }
}

void DotIndicatorController::Fill(int pageIndex, float amount) const {
  if (pageIndex < 0 || pageIndex >= std::ssize(_wiring.dotIndicators)) return;
  const DotIndicatorView* dot = _wiring.dotIndicators[pageIndex];
  if (dot) dot->UpdateState(amount, _wiring.pageSwiperController.IsPageLocked(pageIndex));
}

}  // namespace Brackenhold::Ui
