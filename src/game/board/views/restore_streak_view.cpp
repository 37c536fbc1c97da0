/*
 * Presents one offer to buy back a streak and passes the answer to the callbacks that came with
 * it. Paying goes through the resource event, whose result returns to RestoreOnClick; declining
 * needs no payment. The callbacks live from show to hide, and _answered lets just one of them run.
 */
#include "game/board/views/restore_streak_view.h"

#include <fmt/format.h>

#include <utility>

#include "game/resources/resource_events.h"

namespace Brackenhold::Game::Board {

RestoreStreakView::RestoreStreakView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::MARATHONRESTORESTREAK, wiring.frame), _wiring(wiring) {}

void RestoreStreakView::OnPanelShow(const Ui::PanelData& data) {
  const auto* offer = data.As<RestoreStreakDataModel>();
  if (!offer) return;
  Unwire();  // A second show without a hide between must not wire the buttons twice.
  _wiring.payCoinSaveStreakButton.onClick.Add({this, &RestoreStreakView::PaySaveStreakOnClick});
  _wiring.declineButton.onClick.Add({this, &RestoreStreakView::DeclineOnClick});
  _restoreAction = offer->onAcceptCallback;
  _declineAction = offer->onDeclineCallback;
  _cost = offer->cost;
  _answered = false;
  _wiring.costText.SetNumber(offer->cost);
  _wiring.streakAmountParameter.SetParameters(
      {{"streak", fmt::format("{}", offer->streakToRestore)}, {"cost", fmt::format("{}", offer->cost)}});
}

// The popup answers once: a tap while it leaves must not take the price again.
void RestoreStreakView::PaySaveStreakOnClick() {
  if (_answered) return;
  // _answered is not set yet, because the payment may be refused. In that case the offer stays
  // open for another try or a decline.
  consumeResourceGameEvent->Raise({.type = ResourceType::Coin,
                                   .callback = {this, &RestoreStreakView::RestoreOnClick},
                                   .amount = _cost,
                                   .reason = "restoreStreak",
                                   .source = "RestoreStreak"});
}

void RestoreStreakView::RestoreOnClick(bool success) {
  // The order of the test matters: a failed payment stops at the first half and leaves _answered
  // false.
  if (!success || std::exchange(_answered, true)) return;
  // Runs before Hide, since OnPanelHide empties both callbacks.
  _restoreAction();
  Hide();
}

void RestoreStreakView::DeclineOnClick() {
  if (std::exchange(_answered, true)) return;
  _declineAction();
  Hide();
}

void RestoreStreakView::OnPanelHide() {
  Unwire();
  _restoreAction = {};
  _declineAction = {};
}

void RestoreStreakView::Unwire() {
  _wiring.payCoinSaveStreakButton.onClick.Remove({this, &RestoreStreakView::PaySaveStreakOnClick});
  _wiring.declineButton.onClick.Remove({this, &RestoreStreakView::DeclineOnClick});
}

}  // namespace Brackenhold::Game::Board
