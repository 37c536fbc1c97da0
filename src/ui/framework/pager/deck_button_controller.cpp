/*
 * Keeps the tab buttons and the highlight in step with the pager. Page signals become a share of
 * activity for each button, a layout pass and a new target for the highlight, which `Tick` then
 * approaches. Page changes and the first set-up skip the glide and jump there. Clicks take the
 * other direction: they pass the lock and the lesson's check before they ask the pager to move.
 */
#include "ui/framework/pager/deck_button_controller.h"

#include "engine/core/time.h"
#include "engine/ui/layout.h"
#include "meta/tutorial/hooks/tutorial_events.h"

namespace Brackenhold::Ui {

void DeckButtonController::OnPageChanged(int /*oldIndex*/, int /*newIndex*/) {
  RefreshAllButtons();
  SetHighlightImmediate();
}

void DeckButtonController::OnPageProgress(int fromIndex, int toIndex, float progress) {
  ShowProgress(fromIndex, toIndex, progress);
}

void DeckButtonController::RefreshAllButtons() {
  const int current = _wiring.pageSwiperController.CurrentPageIndex();
  // With both indices equal the current page gets the full share and the others get 0.
  ShowProgress(current, current, 1);
}

Meta::Tutorial::TutorialTargetId DeckButtonController::GetTutorialTargetId(int pageIndex) const {
  const DeckButtonView* button = ButtonOf(pageIndex);
  return button ? button->TutorialTargetId() : Meta::Tutorial::TutorialTargetId::None;
}

void DeckButtonController::OnStarted() {
  _wiring.pageSwiperController.onPageChanged.Add({this, &DeckButtonController::OnPageChanged});
  _wiring.pageSwiperController.onPageProgress.Add({this, &DeckButtonController::OnPageProgress});
  SetupButtonClicks();
  StartRoutine(InitializeAfterLayout());
}

void DeckButtonController::SetupButtonClicks() {
  for (int page = 0; page < std::ssize(_wiring.deckButtons); ++page) {
    DeckButtonView* button = ButtonOf(page);
    if (!button) continue;
    // The view hands this number back on a click, so it must match the button's place in the list.
    button->PageIndex = page;
    button->Setup({this, &DeckButtonController::OnDeckButtonClicked});
  }
}

// A frame of 0.016 at speed 10 covers 0.16 of the remaining way. The clamp keeps a long frame, say
// 0.2, from overshooting.
void DeckButtonController::Tick() { MoveHighlight(Clamp01(Time::Delta() * _wiring.highlightSmoothSpeed)); }

// Once for the first picture, and again when the screen around the bar has settled.
Routine DeckButtonController::InitializeAfterLayout() {
  RefreshAllButtons();
  SetHighlightImmediate();
  co_await NextFrame();
  RefreshAllButtons();
  SetHighlightImmediate();
}

// A tab that a lesson points at answers only while the lesson allows it, and tells the lesson it was used.
void DeckButtonController::OnDeckButtonClicked(int pageIndex) const {
  // Checked first, so a locked tab never reports a click to a lesson.
  if (_wiring.pageSwiperController.IsPageLocked(pageIndex)) return;
  if (const Meta::Tutorial::TutorialTargetId target = GetTutorialTargetId(pageIndex);
      target != Meta::Tutorial::TutorialTargetId::None) {
    if (_wiring.canUseGameplayAction && !_wiring.canUseGameplayAction(target)) return;
    Meta::Tutorial::TutorialEvents::RaiseTargetClicked(target);
  }
  _wiring.pageSwiperController.GoToPage(pageIndex);
}

DeckButtonView* DeckButtonController::ButtonOf(int pageIndex) const {
  return pageIndex >= 0 && pageIndex < std::ssize(_wiring.deckButtons) ? _wiring.deckButtons[pageIndex] : nullptr;
}

void DeckButtonController::ShowProgress(int fromIndex, int toIndex, float progress) {
  for (int page = 0; page < std::ssize(_wiring.deckButtons); ++page) {
    // From page 1 to 2 at 0.25, button 2 gets 0.25, button 1 gets 0.75 and the rest get 0.
    const float share = page == toIndex ? progress : page == fromIndex ? 1 - progress : 0;
    if (auto* button = ButtonOf(page))
      button->UpdateVisualState(share, _wiring.pageSwiperController.IsPageLocked(page));
  }
  // The buttons have just changed size, and the highlight is placed by their world positions.
  Layout::RebuildPending();
  UpdateHighlightProgress(fromIndex, toIndex, progress);
}

void DeckButtonController::UpdateHighlightProgress(int fromIndex, int toIndex, float progress) {
  // If either page has no button, the highlight keeps its former target.
  if (ButtonOf(fromIndex) && ButtonOf(toIndex)) {
    _highlightTarget = {ButtonOf(fromIndex), ButtonOf(toIndex), Clamp01(progress)};
  }
}

void DeckButtonController::MoveHighlight(float fraction) const {
  constexpr float kArrived = 0.01f;
  const auto [from, to, progress] = _highlightTarget;
  if (!_wiring.enableHighlight || !_wiring.highlight || !from) return;
  // Positions are read anew on each call, so the highlight follows buttons that the layout moves.
  const Vec2 target = Lerp(from->GetNode().WorldPosition(), to->GetNode().WorldPosition(), progress);
  const Vec2 position = _wiring.highlight->WorldPosition();
  // No move is made within `kArrived`, which lets the glide come to rest.
  if (glm::distance(position, target) > kArrived) _wiring.highlight->SetWorldPosition(Lerp(position, target, fraction));
}

}  // namespace Brackenhold::Ui
