/*
 * Ties the buttons to the panel's active time and the mode's actions to its shown time.
 * `OnPanelShow` copies both actions from the lose data, and `OnPanelHide` empties them.
 */
#include "game/board/views/failed_view.h"

namespace Brackenhold::Game::Board {

template <class Data>
void FailedViewOf<Data>::OnActivated() {
  VexaPanel::OnActivated();
  _wiring.retryButton.onClick.Add({this, &FailedViewOf::OnRetryButtonClicked});
  _wiring.exitButton.onClick.Add({this, &FailedViewOf::OnExitButtonClicked});
}

template <class Data>
void FailedViewOf<Data>::OnDeactivated() {
  VexaPanel::OnDeactivated();
  _wiring.retryButton.onClick.Remove({this, &FailedViewOf::OnRetryButtonClicked});
  _wiring.exitButton.onClick.Remove({this, &FailedViewOf::OnExitButtonClicked});
}

template <class Data>
void FailedViewOf<Data>::OnPanelShow(const Ui::PanelData& data) {
  const auto* lost = data.As<Data>();
  if (!lost) return;
  _onRetry = lost->onRetry;
  _onExit = lost->onExit;
}

template <class Data>
void FailedViewOf<Data>::OnPanelHide() {
  _onRetry = {};
  _onExit = {};
}

// The method bodies are in this source file, so each kind of lose data needs its own instantiation
// here to link.
template class FailedViewOf<JourneyLoseViewData>;
template class FailedViewOf<MarathonLoseViewData>;

}  // namespace Brackenhold::Game::Board
