#include "game/board/views/no_heart_view.h"

#include <fmt/format.h>

#include "game/board/views/no_heart_view_data.h"
#include "game/resources/resource_events.h"

namespace Brackenhold::Game::Board {

NoHeartView::NoHeartView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::NOHEARTVIEW, wiring.frame), _wiring(wiring) {}

// The buttons answer from showing to hiding, so a tap while the panel leaves buys nothing.
void NoHeartView::OnPanelShow(const Ui::PanelData& data) {
  if (const auto* offer = data.As<NoHeartViewData>()) {
    _cost = offer->cost;
    _heartToAdd = offer->heartToAdd;
    _wiring.heartToAddText.SetText(fmt::format("+{}", offer->heartToAdd));
    _wiring.costText.SetNumber(offer->cost);
  }
  Unwire();
  _wiring.rechargeButton.onClick.Add({this, &NoHeartView::OnRechargeClick});
  _wiring.notNowButton.onClick.Add({this, &NoHeartView::OnNotNowClick});
  VariableOf(ResourceType::Heart).changed.RegisterListener({this, &NoHeartView::OnHeartsChanged});
}

void NoHeartView::OnPanelHide() { Unwire(); }

void NoHeartView::Unwire() {
  _wiring.rechargeButton.onClick.Remove({this, &NoHeartView::OnRechargeClick});
  _wiring.notNowButton.onClick.Remove({this, &NoHeartView::OnNotNowClick});
  VariableOf(ResourceType::Heart).changed.UnregisterListener({this, &NoHeartView::OnHeartsChanged});
}

// Hearts that come back while the offer waits, with time or a period without limit, end the shortage: five more could
// no longer all arrive, and with the hearts full the coins would be taken for none.
void NoHeartView::OnHeartsChanged(ResourceVariable* hearts) {
  const ResourceVariableModel& model = hearts->Value();
  if (model.currentValue < 1 && !model.IsUnlimited()) return;
  Unwire();
  Hide();
}

void NoHeartView::OnRechargeClick() {
  consumeResourceGameEvent->Raise({.type = ResourceType::Coin,
                                   .callback = {this, &NoHeartView::RechargeCallback},
                                   .amount = _cost,
                                   .reason = "buyHearts",
                                   .source = "NoHeartView"});
}

void NoHeartView::RechargeCallback(bool hasCoin) {
  if (!hasCoin) return;
  // Unwired at once: the hide below completes later, and a second tap must not buy again.
  Unwire();
  addResourceGameEvent->Raise(
      {.type = ResourceType::Heart, .amount = _heartToAdd, .reason = "buyHearts", .source = "NoHeartView"});
  Ui::PanelSignals::HidePanel->Dispatch({PanelId(), Ui::PanelHideMode::Stack});
}

}  // namespace Brackenhold::Game::Board
