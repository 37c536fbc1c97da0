/*
 * Hosts the shared list controller in a panel and opens that panel from a button. The controller
 * is created and initialized with the panel, enabled on each show, disabled on hide, suspended on
 * deactivation and destroyed with the panel. The button sends the panel its board kind as show
 * data, unless the tutorial forbids it.
 */
#include "social/leaderboards/screens/views/leaderboard_in_game_view.h"

#include "game/tutorial_gate/i_tutorial_gate.h"
#include "social/friends/profile_model.h"

namespace Brackenhold::Social::Leaderboards {

std::unique_ptr<LeaderboardViewController> LeaderboardInGameView::CreateLeaderboardController() {
  return std::make_unique<LeaderboardViewController>(CreateLeaderboardViewReferences());
}

LeaderboardViewReferences LeaderboardInGameView::CreateLeaderboardViewReferences() {
  // Works on a copy, so the wiring keeps its references without a host.
  LeaderboardViewReferences references = _wiring.references;
  references.Host = this;
  return references;
}

void LeaderboardInGameView::OnCreated() {
  VexaPanel::OnCreated();
  _leaderboardController = CreateLeaderboardController();
  _leaderboardController->Initialize();
  // OnDestroyed removes the listener with the same object and method pair.
  Friends::playerProfileVariable->onValueSet.RegisterListener({this, &LeaderboardInGameView::OnPlayerProfileChanged});
}

void LeaderboardInGameView::OnPanelShow(const Ui::PanelData& data) {
  _leaderboardController->EnableView();
  _leaderboardController->RefreshLeaderboardAdsIfDue();
  const auto* request = data.As<LeaderboardInGameViewData>();
  // Other show data still enables the view and refreshes the ads, but leaves the choice of board
  // alone.
  if (!request) return;
  if (_wiring.checkForUnlockContent) {
    _wiring.checkForUnlockContent->Raise(
        Game::ContentName::MarathonMode,
        {this, [this](bool unlocked) { _leaderboardController->SetMarathonUnlocked(unlocked); }});
  }
  // Reads the state as it stands once Raise has returned. Without an event it is whatever the
  // controller already held.
  if (_leaderboardController->IsMarathonUnlocked()) {
    _leaderboardController->ShowLeaderboard(request->LeaderboardType);
  } else {
    _leaderboardController->ShowWeeklyTab();
  }
  _leaderboardController->UpdateWeeklyTabAvailability();
}

void LeaderboardInGameView::OnPanelHide() {
  _leaderboardController->DisableView(true);
  VexaPanel::OnPanelHide();
}

void LeaderboardInGameView::OnDeactivated() {
  _leaderboardController->Suspend();
  VexaPanel::OnDeactivated();
}

void LeaderboardInGameView::OnDestroyed() {
  VexaPanel::OnDestroyed();
  // The controller is null if the panel goes before OnCreated ran.
  if (_leaderboardController) _leaderboardController->Destroy();
  Friends::playerProfileVariable->onValueSet.UnregisterListener({this, &LeaderboardInGameView::OnPlayerProfileChanged});
}

void LeaderboardButton::UnlockContent() {
  // One answer drives both, so the locked look shows exactly when the button is not interactable.
  const bool open = _wiring.unlockable.ShouldShowContent();
  _wiring.button.SetInteractable(open);
  _wiring.disableButton.SetActive(!open);
}

void LeaderboardButton::OpenLeaderboardView() {
  using Meta::Tutorial::TutorialTargetId;
  // Without a tutorial gate the button opens the board directly.
  if (const Game::ITutorialGate* tutorial = Game::TutorialGate();
      tutorial && !tutorial->CanUseGameplayAction(TutorialTargetId::MarathonWinLeaderboardButton)) {
    return;
  }
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::LEADERBOARDINGAMEVIEW,
                                         LeaderboardInGameViewData{.LeaderboardType = _wiring.leaderboardType}});
}

}  // namespace Brackenhold::Social::Leaderboards
