#include "game/board/views/no_coin_view.h"

#include <utility>

#include "game/menu/menu_events.h"

namespace Brackenhold::Game::Board {

NoCoinView::NoCoinView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::NOCOINVIEW, wiring.frame), _wiring(wiring) {}

void NoCoinView::OnPanelShow(const Ui::PanelData& /*data*/) {
  Unwire();
  _wiring.notNowButton.onClick.Add({this, &NoCoinView::HideOnClick});
  _isClosing = false;
}

void NoCoinView::OnPanelHide() { Unwire(); }

void NoCoinView::Unwire() { _wiring.notNowButton.onClick.Remove({this, &NoCoinView::HideOnClick}); }

void NoCoinView::Hide() {
  if (std::exchange(_isClosing, true)) return;
  Ui::PanelSignals::HidePanel->Dispatch(
      {PanelId(), Ui::PanelHideMode::Default, Callback([] { requestToShowSpecialOffer->Raise(); })});
}

}  // namespace Brackenhold::Game::Board
