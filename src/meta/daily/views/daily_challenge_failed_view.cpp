/*
 * Runs the panel shown after a lost daily word, passing the player's choice to callbacks that
 * arrive with the panel's data. A retry for coins first asks the resource event for payment, while
 * the ad button leads straight to Retry. The exit and calendar buttons listen while the panel is
 * active, the retry buttons only between show and hide.
 */
#include "meta/daily/views/daily_challenge_failed_view.h"

#include "game/resources/resource_events.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Meta::Daily {

void DailyChallengeFailedView::OnActivated() {
  VexaPanel::OnActivated();
  _wiring.homeButton.onClick.Add({this, &DailyChallengeFailedView::OnExitButtonClicked});
  _wiring.calendarTextButton.onClick.Add({this, &DailyChallengeFailedView::OnBackButtonClicked});
}

// Takes off exactly what OnActivated added, so a later activation does not leave two listeners on
// a button.
void DailyChallengeFailedView::OnDeactivated() {
  VexaPanel::OnDeactivated();
  _wiring.homeButton.onClick.Remove({this, &DailyChallengeFailedView::OnExitButtonClicked});
  _wiring.calendarTextButton.onClick.Remove({this, &DailyChallengeFailedView::OnBackButtonClicked});
}

void DailyChallengeFailedView::OnPanelShow(const Ui::PanelData& data) {
  if (const auto* lost = data.As<DailyChallengeLoseViewData>()) {
    _onRetry = lost->onRetry;
    _onExit = lost->onExit;
    _onBack = lost->onBack;
    _cost = lost->cost;
    _wiring.costLabel.SetNumber(_cost);
  }
  _wiring.retryByCoin.onClick.Add({this, &DailyChallengeFailedView::OnRetryWithCoinClick});
  _wiring.retryByAd.Initialize({this, &DailyChallengeFailedView::Retry});
}

// The retry waits for the answer: RetryCallback goes on only when the coins were there, and
// otherwise the panel stays open for another choice.
void DailyChallengeFailedView::OnRetryWithCoinClick() {
  Game::consumeResourceGameEvent->Raise({.type = Game::ResourceType::Coin,
                                         .callback = {this, &DailyChallengeFailedView::RetryCallback},
                                         .amount = _cost,
                                         .reason = "RetryDaily",
                                         .source = "DailyFailedView"});
}

void DailyChallengeFailedView::RetryCallback(bool hasCoin) {
  if (hasCoin) Retry();
}

void DailyChallengeFailedView::Retry() {
  // Runs before the hide, because OnPanelHide empties this callback.
  _onRetry();
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::DAILYCHALLENGEFAILEDVIEW});
}

void DailyChallengeFailedView::OnPanelHide() {
  _onRetry = {};
  _onExit = {};
  _wiring.retryByCoin.onClick.Remove({this, &DailyChallengeFailedView::OnRetryWithCoinClick});
  _wiring.retryByAd.DeInitialize();
}

}  // namespace Brackenhold::Meta::Daily
