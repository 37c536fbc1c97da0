/*
 * Ties one LeaderboardViewController to the life of the page: made on creation, enabled and
 * disabled with the view, destroyed with it. Entering the page opens the weekly board, and a
 * changed profile asks for the current board again while the view is active.
 */
#include "social/leaderboards/screens/views/leaderboard_view.h"

namespace Brackenhold::Social::Leaderboards {

std::unique_ptr<LeaderboardViewController> LeaderboardView::CreateLeaderboardController() {
  return std::make_unique<LeaderboardViewController>(CreateLeaderboardViewReferences());
}

LeaderboardViewReferences LeaderboardView::CreateLeaderboardViewReferences() {
  // A copy, so the host is set only in what the controller gets; its constructor throws without
  // one.
  LeaderboardViewReferences references = _wiring.references;
  references.Host = this;
  return references;
}

void LeaderboardView::OnCreated() {
  PageView::OnCreated();
  _controller = CreateLeaderboardController();
  _controller->Initialize();
}

void LeaderboardView::OnActivated() {
  PageView::OnActivated();
  _controller->EnableView();
  Friends::playerProfileVariable->onValueSet.RegisterListener({this, &LeaderboardView::OnProfileChanged});
}

void LeaderboardView::OnDeactivated() {
  _controller->DisableView(false);
  Friends::playerProfileVariable->onValueSet.UnregisterListener({this, &LeaderboardView::OnProfileChanged});
  PageView::OnDeactivated();
}

void LeaderboardView::OnDestroyed() {
  if (_controller) _controller->Destroy();
  PageView::OnDestroyed();
}

void LeaderboardView::NotifyPageEnter() {
  PageView::NotifyPageEnter();
  if (_wiring.checkForUnlockContent) {
    _wiring.checkForUnlockContent->Raise(Game::ContentName::MarathonMode,
                                         {this, [this](bool unlocked) { _controller->SetMarathonUnlocked(unlocked); }});
  }
  _controller->RefreshLeaderboardAdsIfDue();
  _controller->ShowLeaderboard(LeaderboardType::Weekly);
  // If the weekly board is off, this moves on to overall XP, and that newer fetch makes the weekly
  // one just begun stale.
  _controller->UpdateWeeklyTabAvailability();
}

void LeaderboardView::NotifyPageExit() {
  PageView::NotifyPageExit();
  _controller->ExitActiveContent();
}

}  // namespace Brackenhold::Social::Leaderboards
