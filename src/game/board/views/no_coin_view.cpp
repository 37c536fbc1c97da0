/*
 * Wires its two buttons while it shows, and leaves in one of two ways, depending on whether the
 * shop was opened.
 */
#include "game/board/views/no_coin_view.h"

#include <utility>

#include "game/menu/menu_events.h"

namespace Brackenhold::Game::Board {

NoCoinView::NoCoinView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::NOCOINVIEW, wiring.frame), _wiring(wiring) {}

void NoCoinView::OnPanelShow(const Ui::PanelData& /*data*/) {
  // Removing first keeps a repeated show without a hide from doubling the handlers.
  Unwire();
  _wiring.shopButton.onClick.Add({this, &NoCoinView::OnClickShopButton});
  _wiring.notNowButton.onClick.Add({this, &NoCoinView::HideOnClick});
  _isShopOpen = _isClosing = false;
}

void NoCoinView::OnPanelHide() { Unwire(); }

void NoCoinView::Unwire() {
  _wiring.shopButton.onClick.Remove({this, &NoCoinView::OnClickShopButton});
  _wiring.notNowButton.onClick.Remove({this, &NoCoinView::HideOnClick});
}

void NoCoinView::OnClickShopButton() {
  _isShopOpen = true;
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::SHOPINGAMEVIEW, {}, Ui::PanelShowMode::Stack});
}

void NoCoinView::Hide() {
  // After a shop visit the panel hides plainly, with no special offer.
  if (_isShopOpen) return VexaPanel::Hide();
  // The flag is set by the first call, so a second tap while closing returns here and raises no
  // second offer.
  if (std::exchange(_isClosing, true)) return;
  Ui::PanelSignals::HidePanel->Dispatch(
      {PanelId(), Ui::PanelHideMode::Default, Callback([] { requestToShowSpecialOffer->Raise(); })});
}

}  // namespace Brackenhold::Game::Board
