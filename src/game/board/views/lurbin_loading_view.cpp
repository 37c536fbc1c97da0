/*
 * Runs a waiting panel whose tiles start flipping shortly after it is shown and stop when it
 * hides. The data passed on showing can change the message and decide whether the close button
 * appears at once, after a timeout or not at all.
 */
#include "game/board/views/lurbin_loading_view.h"

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "ui/framework/lurbin_panel_ids.h"

namespace Brackenhold::Game::Board {

LurbinLoadingView::LurbinLoadingView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::LOADINGVIEW, wiring.frame), _wiring(wiring) {}

void LurbinLoadingView::EnableCloseButton() const {
  if (_wiring.frame.closeButton) _wiring.frame.closeButton->GetNode().SetActive(true);
}

void LurbinLoadingView::OnPanelShow(const Ui::PanelData& data) {
  CallLater(0.1, {this, &LurbinLoadingView::StartLooping}, "StartLooping");
  // Hidden before the data is read, so a button revealed in an earlier showing doesn't carry over.
  if (_wiring.frame.closeButton) _wiring.frame.closeButton->GetNode().SetActive(false);
  const auto* loading = data.As<LoadingViewData>();
  if (!loading) return;
  if (!loading->loadinMessageTerm.empty()) _wiring.loadingMessageText.SetTerm(loading->loadinMessageTerm);
  if (loading->hasClose) EnableCloseButton();
  if (loading->hasTimeout) {
    // The cast comes before the division to keep fractions: 2500 ms gives 2.5 seconds, not 2.
    CallLater(static_cast<double>(loading->timeoutMs) / 1000, {this, &LurbinLoadingView::EnableCloseButton},
              "EnableCloseButton");
  }
}

void LurbinLoadingView::OnPanelHide() {
  // A showing's pending steps must not reach the next showing.
  CancelCalls("StartLooping");
  CancelCalls("EnableCloseButton");
  _wiring.loadingPanel.StopFlipping();
}

}  // namespace Brackenhold::Game::Board
