/*
 * Fills the popup shown when a duel round ends and drives its animation from the panel callbacks.
 * Showing binds the match, the title and the scores and then prepares the round's presentation;
 * the finished show transition plays it, and hiding, pausing or deactivating stops it. The title
 * depends on which seat is looking, and the request's context picks the label of the next action.
 */
#include "duels/ui/views/duel_round_summary_view.h"

#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "ui/framework/lurbin_panel_ids.h"

namespace Brackenhold::Duels::Ui {

using Core::DuelRound;

DuelRoundSummaryView::DuelRoundSummaryView(const Wiring& wiring)
    : DuelSummaryViewBase(Brackenhold::Ui::LurbinPanelIds::DUELROUNDSUMMARYVIEW, wiring.parts), _wiring(wiring) {}

// The same round reads differently per seat: solved with GuesserSeat 1, it gives YouGotItTerm to
// seat 1 and TheyGotItTerm to the other. A status other than Solved counts as a miss, and so does
// having no round.
std::string_view DuelRoundSummaryView::TitleFor(const std::optional<DuelRound>& round, int mySeat) {
  if (!round) return TheyMissedTerm;
  const bool solved = round->Status == Core::DuelRoundStatus::Solved;
  if (round->GuesserSeat == mySeat) return solved ? YouGotItTerm : YouMissedTerm;
  return solved ? TheyGotItTerm : TheyMissedTerm;
}

void DuelRoundSummaryView::OnPanelShow(const Brackenhold::Ui::PanelData& data) {
  const auto* request = data.As<DuelSummaryRequest>();
  if (!request || !request->Match) {
    ShowSummary(std::nullopt, TheyMissedTerm, BackTerm);
    return;
  }
  StopPresentation();
  const std::string_view next = request->Context == DuelSummaryContext::AfterMyGuess  ? PickWordTerm
                                : request->Context == DuelSummaryContext::AfterReplay ? YourTurnTerm
                                                                                      : BackTerm;
  ShowSummary(*request, TitleFor(request->Round, request->Match->MySeat), next);
  // The extra way back appears only when the next action is something else; labelled BackTerm,
  // that action already covers it.
  if (_wiring.lobbyButton) _wiring.lobbyButton->GetNode().SetActive(next != BackTerm);
  ConfigureScoreDetails(request->Match);
  // Has to follow the two calls above, because the presentation takes the bound scores as its
  // final values. The layout refresh comes last, after labels and buttons were switched on or off.
  PrepareRound(*request->Match, request->Round);
  RefreshPopupLayout();
}

void DuelRoundSummaryView::ConfigureScoreDetails(const std::optional<Core::DuelMatch>& match) {
  const Parts& parts = Common();
  if (parts.result) parts.result->GetNode().SetActive(false);
  if (parts.guesses) parts.guesses->GetNode().SetActive(false);
  if (match) ShowGuessTotals(&*match);
  ConfigureScoringHelp(match ? match->MaxGuesses : Core::DuelRules::MaxGuesses);
}

void DuelRoundSummaryView::OnActivated() {
  DuelSummaryViewBase::OnActivated();
  if (_wiring.lobbyButton) _wiring.lobbyButton->onClick.Add({this, &DuelRoundSummaryView::BackToDuels});
}

void DuelRoundSummaryView::OnDeactivated() {
  StopPresentation();
  if (_wiring.lobbyButton) _wiring.lobbyButton->onClick.RemoveAllOf(this);
  DuelSummaryViewBase::OnDeactivated();
}

void DuelRoundSummaryView::OnShowTransitionComplete() {
  DuelSummaryViewBase::OnShowTransitionComplete();
  PlayPresentation();
}

void DuelRoundSummaryView::OnPanelHide() {
  StopPresentation();
  DuelSummaryViewBase::OnPanelHide();
}

void DuelRoundSummaryView::OnPause() {
  StopPresentation();
  DuelSummaryViewBase::OnPause();
}

}  // namespace Brackenhold::Duels::Ui
