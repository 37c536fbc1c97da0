/*
 * Runs the pause panel's buttons: each show wires them and each hide unwires them. Resume and the
 * hard mode guide only dispatch panel signals, while Home raises the events that take the player
 * back to the menu.
 */
#include "game/board/views/pause_view.h"

#include "game/menu/menu_events.h"
#include "game/modes/level_events.h"

namespace Brackenhold::Game::Board {

PauseView::PauseView(const Wiring& wiring) : VexaPanel(Ui::LurbinPanelIds::PAUSEVIEW, wiring.frame), _wiring(wiring) {}

void PauseView::OnPanelShow(const Ui::PanelData& /*data*/) {
  // Removing first keeps one listener per button even if the panel is shown twice without a hide
  // between.
  Unwire();
  _wiring.resumeButton.onClick.Add({this, &PauseView::OnResumeClicked});
  _wiring.homeButton.onClick.Add({this, &PauseView::OnHomeClicked});
  _wiring.hardModeGuideButton.onClick.Add({this, &PauseView::OnHardModeGuideClicked});
}

void PauseView::OnPanelHide() { Unwire(); }

void PauseView::Unwire() {
  _wiring.resumeButton.onClick.Remove({this, &PauseView::OnResumeClicked});
  _wiring.homeButton.onClick.Remove({this, &PauseView::OnHomeClicked});
  _wiring.hardModeGuideButton.onClick.Remove({this, &PauseView::OnHardModeGuideClicked});
}

void PauseView::OnResumeClicked() {
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::PAUSEVIEW, Ui::PanelHideMode::Stack});
}

void PauseView::OnHomeClicked() {
  // The mode's own notice goes out before onPlayerBackToMenu, so whatever reacts to that event
  // already finds the calendar flag set or the duel informed.
  if (gameModeVariable->Value() == GameMode::DailyChallenge) openDailyChallengeCalendarOnMenuVariable->SetValue(true);
  if (gameModeVariable->Value() == GameMode::Duel) onDuelHomeClicked->Raise();
  onPlayerBackToMenu->Raise();
}

}  // namespace Brackenhold::Game::Board

namespace Brackenhold::Game::Board {

void PauseView::OnHardModeGuideClicked() {
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::HARDMODEGUIDEVIEW, {}, Ui::PanelShowMode::Stack});
}

}  // namespace Brackenhold::Game::Board
