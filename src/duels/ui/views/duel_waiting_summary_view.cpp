/*
 * Fills the shared summary from a request, then follows that one match through the hub's update
 * event and a poller. OnPanelShow starts the watch, and an update that ends the wait, hiding or
 * deactivation stops it. _watching holds the id of the followed match and doubles as the flag that
 * a subscription exists. A nudge runs as a detached task that may outlive the panel, so it works
 * on its own copy of the match and checks that the view is alive before it touches a widget.
 */
#include "duels/ui/views/duel_waiting_summary_view.h"

#include "backend/matches/logic/match_poller.h"
#include "duels/core/duel_analytics.h"
#include "duels/core/duel_messages.h"
#include "duels/hub/duel_hub.h"
#include "duels/runtime/duel_runtime.h"
#include "duels/ui/duel_flow.h"
#include "duels/ui/duel_text.h"
#include "engine/core/per_run.h"
#include "engine/localization/localized_label.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "ui/framework/lurbin_panel_ids.h"

namespace Brackenhold::Duels::Ui {

using Core::DuelMatch;
using Core::DuelRound;

namespace {

PerRun<std::set<std::string>> nudging;

}  // namespace

DuelWaitingSummaryView::DuelWaitingSummaryView(const Wiring& wiring)
    : DuelSummaryViewBase(Brackenhold::Ui::LurbinPanelIds::DUELWAITINGSUMMARYVIEW, wiring.parts), _wiring(wiring) {}

std::set<std::string>& DuelWaitingSummaryView::Nudging() { return *nudging; }

// With GuesserSeat 1 and mySeat 1 a solved round gives YouGotItTerm; with mySeat 0 the same round
// gives TheyGotItTerm. An absent or unfinished round gives TheirTurnTerm.
std::string_view DuelWaitingSummaryView::TitleFor(const std::optional<DuelRound>& round, int mySeat) {
  if (round && round->IsFinished()) {
    const bool solved = round->Status == Core::DuelRoundStatus::Solved;
    if (round->GuesserSeat == mySeat) return solved ? YouGotItTerm : YouMissedTerm;
    return solved ? TheyGotItTerm : TheyMissedTerm;
  }
  return TheirTurnTerm;
}

bool DuelWaitingSummaryView::WaitIsOver(const DuelMatch& match) { return match.IsMyTurn || !match.IsLive(); }

void DuelWaitingSummaryView::OnPanelShow(const Brackenhold::Ui::PanelData& data) {
  // Clearing _watching here makes the Watch call below start a fresh poller even when the same
  // match is shown again; otherwise Watch would return early.
  StopWatching();
  StopPresentation();
  const auto* found = data.As<DuelSummaryRequest>();
  const std::optional<DuelSummaryRequest> request = found ? std::optional(*found) : std::nullopt;
  const int mySeat = request && request->Match ? request->Match->MySeat : 0;
  ShowSummary(request, TitleFor(request ? request->Round : std::nullopt, mySeat), BackTerm);
  if (!request || !request->Match) return;
  const DuelMatch& match = *request->Match;
  ConfigureScoreDetails(match);
  if (_wiring.nudgeLabel) _wiring.nudgeLabel->SetTerm(NudgeTerm);
  if (_wiring.nudgeButton) _wiring.nudgeButton->GetNode().SetActive(match.NudgeAllowed);
  if (_wiring.statusLine) {
    _wiring.statusLine->GetNode().SetActive(true);
    const Core::DuelPlayer* opponent = match.OpponentPlayer();
    _wiring.statusLine->SetParameter(
        "name", DuelText::ParamName(opponent ? opponent->Name : "", &_wiring.statusLine->GetLabel()));
  }
  PrepareRound(match, request->Round);
  // Comes after the rows were hidden, shown and filled, since the popup's height follows them.
  RefreshPopupLayout();
  Watch(match.Id);
}

void DuelWaitingSummaryView::ConfigureScoreDetails(const DuelMatch& match) {
  const Parts& parts = Common();
  if (parts.result) parts.result->GetNode().SetActive(false);
  if (parts.guesses) parts.guesses->GetNode().SetActive(false);
  ShowGuessTotals(&match);
}

// Asking again for the match already watched changes nothing, another id replaces the watch, and
// an empty id only ends it.
void DuelWaitingSummaryView::Watch(const std::string& matchId) {
  if (!matchId.empty() && matchId == _watching) return;
  StopWatching();
  if (matchId.empty()) return;
  _watching = matchId;
  DuelHub::MatchUpdated().Add({this, &DuelWaitingSummaryView::OnMatchUpdated});
  _poller = DuelRuntime::Watch(matchId, std::nullopt, this);
}

// May be called any number of times: without a watch it returns at once, which the overlapping
// calls from hiding and deactivation rely on.
void DuelWaitingSummaryView::StopWatching() {
  if (_watching.empty()) return;
  DuelHub::MatchUpdated().RemoveAllOf(this);
  if (_poller) _poller->Stop();
  _poller.reset();
  _watching.clear();
}

// The event is not bound to one match, so other ids are dropped here. The watch ends before the
// close is requested, so a further update cannot open the match a second time. Outside the menu
// scene the panel only closes.
void DuelWaitingSummaryView::OnMatchUpdated(const DuelMatch& match) {
  if (!IsAlive() || match.Id != _watching || !WaitIsOver(match)) return;
  StopWatching();
  StopPresentation();
  RequestClose();
  if (Scenes::Active().name == DuelFlow::MenuScene) DuelFlow::OpenMatch(&match);
}

void DuelWaitingSummaryView::Nudge() {
  const std::optional<DuelSummaryRequest>& request = Request();
  if (request && request->Match && request->Match->NudgeAllowed) NudgeAsync(*request->Match).Forget();
}

// Takes the match by value because the panel's request can be replaced while the task is
// suspended.
Task<> DuelWaitingSummaryView::NudgeAsync(DuelMatch match) {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  if (!service || match.Id.empty() || Nudging().contains(match.Id)) co_return;
  // The id stays in the set until the match has been fetched again, so taps in between send no
  // second nudge.
  Nudging().insert(match.Id);
  try {
    const Core::DuelNudgeResult result = co_await service->Nudge(match.Id);
    Core::DuelAnalytics::Nudged(&match, result.Code);
    if (const auto term = Core::DuelMessages::For(result.Code)) Core::DuelToast::Show(*term);
    if (IsAlive() && _wiring.nudgeButton) {
      _wiring.nudgeButton->GetNode().SetActive(false);
      RefreshPopupLayout();
    }
    DuelHub::Keep(co_await service->Get(match.Id, std::nullopt, std::nullopt));
  } catch (...) {
    // Without this a failed nudge would block further nudges of this match for as long as the set
    // lives.
    Nudging().erase(match.Id);
    throw;
  }
  Nudging().erase(match.Id);
}

void DuelWaitingSummaryView::OnPanelHide() {
  DuelSummaryViewBase::OnPanelHide();
  StopWatching();
  StopPresentation();
}

void DuelWaitingSummaryView::OnActivated() {
  DuelSummaryViewBase::OnActivated();
  if (_wiring.nudgeButton) _wiring.nudgeButton->onClick.Add({this, &DuelWaitingSummaryView::Nudge});
}

void DuelWaitingSummaryView::OnDeactivated() {
  StopWatching();
  StopPresentation();
  if (_wiring.nudgeButton) _wiring.nudgeButton->onClick.RemoveAllOf(this);
  DuelSummaryViewBase::OnDeactivated();
}

void DuelWaitingSummaryView::OnPause() {
  StopPresentation();
  DuelSummaryViewBase::OnPause();
}

void DuelWaitingSummaryView::OnShowTransitionComplete() {
  DuelSummaryViewBase::OnShowTransitionComplete();
  // PrepareRound has already put the animation in its start state; it plays only once the panel
  // has finished coming in.
  PlayPresentation();
}

}  // namespace Brackenhold::Duels::Ui
