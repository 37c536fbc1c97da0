/*
 * Draws the hub's duels as cards in three sections and swaps that list for the start, search or
 * picker view. Static state, kept per run, records the open lobby, how often one was shown, and
 * the duels with a nudge or a delete question under way. Service answers about a duel go into the
 * hub through Keep, and hub changes draw the list again. Showing the panel goes back to the list
 * first, then starts a read, and only then opens a requested picker or asks for a profile.
 */
#include "duels/ui/views/duels_lobby_view.h"

#include <exception>

#include "backend/core/pelm_services.h"
#include "backend/core/tokens/jwt_utils.h"
#include "duels/core/duel_analytics.h"
#include "duels/core/duel_messages.h"
#include "duels/core/duel_session.h"
#include "duels/hub/duel_hub.h"
#include "duels/runtime/duel_runtime.h"
#include "duels/ui/duel_flow.h"
#include "duels/ui/duel_ui_config.h"
#include "duels/ui/views/duel_card_view.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/ui/layout.h"
#include "game/resources/views/resource_display_visibility.h"
#include "social/friends/profile/friends/friends_toast.h"
#include "social/friends/profile/views/change_name_view.h"
#include "social/friends/profile_model.h"

namespace Brackenhold::Duels::Ui {
namespace {

using Core::DuelLobbySection;
using Core::DuelMatch;
namespace DuelToast = Core::DuelToast;

// Shared by the static card actions and the open view. The show count lets a task tell the showing
// it began in from a later one; the two sets hold the ids whose task is still running, so a second
// tap on the same card does nothing.
struct State {
  Handle<DuelsLobbyView> openView;
  bool isOpen = false;
  int shows = 0;
  std::set<std::string> confirming;
  std::set<std::string> nudging;
};

PerRun<State> state;

void OpenCard(const DuelMatch& match) { DuelFlow::OpenMatch(&match); }

/// Takes the id out of the set however the task ends.
struct Running {
  // A reference, because the destructor must erase from the shared set and not from a copy.
  std::set<std::string>& ids;
  std::string id;
  ~Running() { ids.erase(id); }
};

// The match is taken by value: the task outlives the call, and the list that the card was drawn
// from may change while it waits.
Task<> NudgeAsync(DuelMatch match) {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  if (!service || match.Id.empty() || state->nudging.contains(match.Id)) co_return;
  // Marked before the first wait, so a second tap during the call finds the id.
  state->nudging.insert(match.Id);
  const Running running{state->nudging, match.Id};
  const Core::DuelNudgeResult answer = co_await service->Nudge(match.Id);
  Core::DuelAnalytics::Nudged(&match, answer.Code);
  // A code without a term shows no toast.
  if (const std::optional<std::string_view> term = Core::DuelMessages::For(answer.Code)) DuelToast::Show(*term);
  // The card's nudge state follows the service.
  DuelHub::Keep(co_await service->Get(match.Id, std::nullopt, std::nullopt));
}

Task<> DeleteAsync(DuelMatch match) {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  if (!service) co_return;
  const Core::DuelMatchResult answer = DuelHub::Keep(co_await service->Delete(match.Id));
  // A resignation is a success too, so it is asked for first. In the branch below, the duel would
  // be dropped from the hub, although the service still returned it.
  if (DuelsLobbyView::DeleteWasResign(&match, &answer)) {
    Core::DuelAnalytics::Deleted(&match);
    DuelToast::Show(Core::DuelMessages::Resigned);
  } else if (answer.Succeeded()) {
    Core::DuelAnalytics::Deleted(&match);
    DuelHub::Forget(match.Id);
    DuelToast::Show(Core::DuelMessages::Deleted);
  } else if (const std::optional<std::string_view> term = Core::DuelMessages::For(answer.Code)) {
    DuelToast::Show(*term);
  }
}

Task<> ConfirmDeleteAsync(DuelMatch match) {
  if (match.Id.empty() || state->confirming.contains(match.Id)) co_return;
  state->confirming.insert(match.Id);
  const int shows = state->shows;
  {
    // The mark covers only the fresh read. It is gone before the question shows, so a player who
    // declines can ask again.
    const Running running{state->confirming, match.Id};
    const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
    if (service && match.IsLive()) {
      // The question fits the match as it stands now.
      const Core::DuelMatchResult fresh = DuelHub::Keep(co_await service->Get(match.Id, std::nullopt, std::nullopt));
      // If the read fails, the question is asked about the match as the card had it.
      if (fresh.Succeeded() && fresh.Match) match = *fresh.Match;
    }
  }
  // The open flag alone is not enough: if the lobby is closed and shown again during the read, it
  // is true once more, but the count has gone from 4 to 5, say, and the old question is dropped.
  if (!state->isOpen || state->shows != shows) co_return;
  // The delegate holds its own copy of the match, since the answer comes after this task has
  // ended.
  Social::Friends::FriendsToast::Confirm(DuelsLobbyView::ConfirmTermFor(&match),
                                         Delegate<>::Unowned([match] { DeleteAsync(match).Forget(); }));
}

}  // namespace

void TurnContainerView::SetSection(DuelLobbySection section) {
  _wiring.header.SetTerm(std::string(Core::DuelLobby::SectionTerm(section)));
}

void TurnContainerView::SetHasMatches(bool hasMatches) { _wiring.emptyMessage.GetNode().SetActive(!hasMatches); }

DuelsLobbyView::DuelsLobbyView(const Wiring& wiring)
    : VexaPanel(Brackenhold::Ui::LurbinPanelIds::DUELSLOBBYVIEW, wiring.frame), _wiring(wiring) {}

bool DuelsLobbyView::IsOpen() { return state->isOpen; }

bool DuelsLobbyView::TryShowPicker(const DuelPickerRequest& request) {
  DuelsLobbyView* lobby = state->openView.Get();
  if (!state->isOpen || !lobby || !lobby->_wiring.duelWordPickerContainer) return false;
  lobby->ShowPicker(request);
  return true;
}

void DuelsLobbyView::Nudge(const DuelMatch& match) { NudgeAsync(match).Forget(); }

void DuelsLobbyView::ConfirmDelete(const DuelMatch& match) { ConfirmDeleteAsync(match).Forget(); }

// The first fitting case wins, so a duel that would be lost by leaving gets the resign question
// even if it is live. A live waiting room gets the cancel question, not the delete one, and no
// match at all falls back to delete.
std::string_view DuelsLobbyView::ConfirmTermFor(const DuelMatch* match) {
  if (!match) return ConfirmDeleteTerm;
  if (match->LeavingLoses()) return ConfirmResignTerm;
  if (match->IsWaitingRoom()) return ConfirmCancelInviteTerm;
  return match->IsLive() ? ConfirmDeleteTerm : ConfirmRemoveTerm;
}

bool DuelsLobbyView::DeleteWasResign(const DuelMatch* before, const Core::DuelMatchResult* result) {
  // The duel must have been live before, and the returned match must say that the player left. A
  // success that brings no match is a plain delete.
  return before && before->IsLive() && result && result->Succeeded() && result->Match && result->Match->ILeft();
}

bool DuelsLobbyView::AsksForProfile(const Brackenhold::Ui::PanelData& data) {
  // An opening without data counts as the home screen's. Data of another type than the two below
  // asks for the profile as well.
  if (!data) return true;
  return !data.As<DuelPickerRequest>() && !data.As<OpenedByRoute>();
}

void DuelsLobbyView::OnActivated() {
  VexaPanel::OnActivated();
  // The close button leaves the whole lobby from any of its views; the back key leaves a view first.
  if (Button* close = Frame().closeButton) {
    // Hide goes back to the list while another view is up. With both handlers on the button, one
    // press there would step back and also ask to close.
    close->onClick.Remove({this, &VexaPanel::Hide});
    close->onClick.Add({this, &DuelsLobbyView::CloseWholeLobby});
  }
  _wiring.backButton.onClick.Add({this, &DuelsLobbyView::ShowLobby});
  _wiring.startButton.onClick.Add({this, &DuelsLobbyView::ShowStartNewGame});
  // The hosted views may be absent. Where they are present, their close requests lead back to the
  // list and leave the panel open.
  if (IDuelLobbyStart* start = _wiring.startNewGameContainer) {
    start->CloseRequested().Add({this, &DuelsLobbyView::ShowLobby});
    start->SearchRequested().Add({this, &DuelsLobbyView::ShowSearch});
  }
  if (IDuelLobbySearch* search = _wiring.duelSearchContainer)
    search->CloseRequested().Add({this, &DuelsLobbyView::ShowLobby});
  if (IDuelLobbyPicker* picker = _wiring.duelWordPickerContainer)
    picker->CloseRequested().Add({this, &DuelsLobbyView::ShowLobby});
  _wiring.refreshButton.onClick.Add({this, &DuelsLobbyView::Refresh});
  _wiring.scroll.onScrolled.Add({this, &DuelsLobbyView::OnScrolled});
  DuelHub::Changed().Add({this, &DuelsLobbyView::OnHubChanged});
  SetBackShown();
}

void DuelsLobbyView::OnDeactivated() {
  if (Button* close = Frame().closeButton) close->onClick.Remove({this, &DuelsLobbyView::CloseWholeLobby});
  _wiring.backButton.onClick.Remove({this, &DuelsLobbyView::ShowLobby});
  _wiring.startButton.onClick.Remove({this, &DuelsLobbyView::ShowStartNewGame});
  if (IDuelLobbyStart* start = _wiring.startNewGameContainer) {
    start->CloseRequested().Remove({this, &DuelsLobbyView::ShowLobby});
    start->SearchRequested().Remove({this, &DuelsLobbyView::ShowSearch});
  }
  if (IDuelLobbySearch* search = _wiring.duelSearchContainer) {
    search->CloseRequested().Remove({this, &DuelsLobbyView::ShowLobby});
  }
  if (IDuelLobbyPicker* picker = _wiring.duelWordPickerContainer) {
    picker->CloseRequested().Remove({this, &DuelsLobbyView::ShowLobby});
  }
  _wiring.refreshButton.onClick.Remove({this, &DuelsLobbyView::Refresh});
  _wiring.scroll.onScrolled.Remove({this, &DuelsLobbyView::OnScrolled});
  DuelHub::Changed().Remove({this, &DuelsLobbyView::OnHubChanged});
  // OnPanelHide clears the flag, so this call is for a lobby that is deactivated while still open.
  if (state->isOpen) DuelRuntime::SetLobbyShown(false);
  state->isOpen = false;
  // Cleared only if it still points here, so a lobby shown since then keeps its place.
  if (state->openView.Get() == this) state->openView = {};
  UnregisterBlocker();
  VexaPanel::OnDeactivated();
}

void DuelsLobbyView::OnPanelShow(const Brackenhold::Ui::PanelData& data) {
  state->isOpen = true;
  state->openView = Handle<DuelsLobbyView>(this);
  ++state->shows;
  // The view left up at the last showing must not return, so the list comes first.
  ShowLobby();
  _wiring.scroll.ScrollToTop();
  Render();
  DuelRuntime::SetLobbyShown(true);
  // Render has already drawn what the hub knows, so the player sees those cards while this read
  // runs.
  Refresh();
  if (const auto* request = data.As<DuelPickerRequest>()) {
    // This must come after ShowLobby, which dismisses the picker.
    ShowPicker(*request);
  } else if (AsksForProfile(data)) {
    AskForProfile();
  }
  RegisterBlocker();
}

void DuelsLobbyView::OnPanelHide() {
  DuelRuntime::SetLobbyShown(false);
  state->isOpen = false;
  if (state->openView.Get() == this) state->openView = {};
  // The close button can end the panel while a hosted view is up, without passing through
  // ShowLobby, so search and picker are ended here.
  if (IDuelLobbySearch* search = _wiring.duelSearchContainer) search->StopSearch();
  if (IDuelLobbyPicker* picker = _wiring.duelWordPickerContainer) picker->Dismiss();
  UnregisterBlocker();
}

// With the picker up, the first call returns to the list and the next one closes the panel.
void DuelsLobbyView::Hide() {
  const auto shown = [](IDuelLobbyView* view) { return view && view->ViewNode().IsActiveSelf(); };
  if (shown(_wiring.duelWordPickerContainer) || shown(_wiring.duelSearchContainer) ||
      shown(_wiring.startNewGameContainer)) {
    ShowLobby();
    return;
  }
  VexaPanel::Hide();
}

void DuelsLobbyView::SetBackShown() {
  const auto shown = [](IDuelLobbyView* view) { return view && view->ViewNode().IsActiveSelf(); };
  // Read from the nodes' own flags, so this method must run after the views have been switched;
  // called earlier, it would show the buttons of the view being left.
  const bool backShown = shown(_wiring.duelWordPickerContainer) || shown(_wiring.duelSearchContainer) ||
                         shown(_wiring.startNewGameContainer);
  _wiring.backButton.GetNode().SetActive(backShown);
  _wiring.backBalance.SetActive(backShown);
  // Shown only over the list, and only if there is a start view to open.
  _wiring.startButton.GetNode().SetActive(_wiring.startNewGameContainer && _wiring.lobbyContainer.IsActiveSelf());
}

void DuelsLobbyView::ShowLobby() {
  HidePicker();
  if (_wiring.duelSearchContainer) _wiring.duelSearchContainer->ViewNode().SetActive(false);
  if (_wiring.startNewGameContainer) _wiring.startNewGameContainer->ViewNode().SetActive(false);
  _wiring.lobbyContainer.SetActive(true);
  SetBackShown();
}

void DuelsLobbyView::ShowStartNewGame() {
  if (!_wiring.startNewGameContainer) return;
  _wiring.lobbyContainer.SetActive(false);
  _wiring.startNewGameContainer->ViewNode().SetActive(true);
  SetBackShown();
}

void DuelsLobbyView::ShowSearch() {
  if (!_wiring.duelSearchContainer) return;
  HidePicker();
  _wiring.lobbyContainer.SetActive(false);
  if (_wiring.startNewGameContainer) _wiring.startNewGameContainer->ViewNode().SetActive(false);
  _wiring.duelSearchContainer->ViewNode().SetActive(true);
  SetBackShown();
  // Begun last: if the search asks to close at once, ShowLobby runs after this switch and is not
  // overwritten by it.
  _wiring.duelSearchContainer->BeginSearch();
}

void DuelsLobbyView::ShowPicker(const DuelPickerRequest& request) {
  if (!_wiring.duelWordPickerContainer) return;
  if (_wiring.duelSearchContainer) _wiring.duelSearchContainer->ViewNode().SetActive(false);
  _wiring.lobbyContainer.SetActive(false);
  if (_wiring.startNewGameContainer) _wiring.startNewGameContainer->ViewNode().SetActive(false);
  _wiring.duelWordPickerContainer->ViewNode().SetActive(true);
  SetBackShown();
  _wiring.duelWordPickerContainer->Show(request);
}

void DuelsLobbyView::HidePicker() {
  if (!_wiring.duelWordPickerContainer) return;
  // ShowLobby comes through here even when the picker is not up, so Dismiss must bear being called
  // on a hidden picker.
  _wiring.duelWordPickerContainer->Dismiss();
  _wiring.duelWordPickerContainer->ViewNode().SetActive(false);
}

void DuelsLobbyView::Render() {
  // Hub changes are skipped while the view is inactive; OnPanelShow draws the list from the hub
  // again.
  if (IsActiveAndEnabled()) RenderMatches(DuelHub::Lobby());
}

TurnContainerView& DuelsLobbyView::ContainerFor(DuelLobbySection section) const {
  switch (section) {
    case DuelLobbySection::YourTurn: return _wiring.yourTurnContainer;
    case DuelLobbySection::TheirTurn: return _wiring.theirTurnContainer;
    // Finished leaves the switch, so the return below serves it and also any value outside the
    // enum.
    case DuelLobbySection::Finished: break;
  }
  return _wiring.finishedContainer;
}

void DuelsLobbyView::RenderMatches(const std::vector<DuelMatch>& matches) {
  // The cards' times are the server's, so they are counted from the server's time, not the phone's clock.
  const DateTime now = Pelm::Core::JwtUtils::ServerUtcNow();
  for (const Handle<Node>& card : _generated) {
    // The handle is empty if the card is already gone.
    if (Node* node = card.Get()) {
      // Hidden first, so the old cards do not stand among the new ones even if the node goes
      // later.
      node->SetActive(false);
      node->Destroy();
    }
  }
  _generated.clear();
  std::map<DuelLobbySection, int> counts;
  for (const DuelLobbySection section : EnumValues<DuelLobbySection>()) {
    TurnContainerView& container = ContainerFor(section);
    container.SetSection(section);
    // The two turn sections stay up without cards and show their empty line. The finished section
    // is left to the end, when its count is known.
    if (section != DuelLobbySection::Finished) container.GetNode().SetActive(true);
  }
  // Within a section the cards keep the order of the given list.
  for (const DuelMatch& match : matches) {
    const DuelLobbySection section = Core::DuelLobby::SectionOf(&match);
    DuelCardView& card = _wiring.cardTemplate(ContainerFor(section).Cards());
    card.GetNode().SetName("Duel_" + match.Id);
    card.GetNode().SetActive(true);
    // The actions are static functions, so a card keeps no pointer to this view.
    card.Bind(match, now, &Core::DuelReplayStore::Replayed, &OpenCard, &DuelsLobbyView::Nudge,
              &DuelsLobbyView::ConfirmDelete);
    _generated.emplace_back(&card.GetNode());
    ++counts[section];
  }
  _wiring.yourTurnContainer.SetHasMatches(counts[DuelLobbySection::YourTurn] > 0);
  _wiring.theirTurnContainer.SetHasMatches(counts[DuelLobbySection::TheirTurn] > 0);
  _wiring.finishedContainer.GetNode().SetActive(counts[DuelLobbySection::Finished] > 0);
  // This section is hidden when it has no cards, so its empty line is never needed.
  _wiring.finishedContainer.SetHasMatches(true);
  // An empty list after an answer is a result, not a wait: the status stays hidden and the turn
  // sections say that they are empty.
  const bool waiting = matches.empty() && !DuelHub::HasAnswer();
  _wiring.statusRoot.SetActive(waiting);
  if (waiting) _wiring.status.SetTerm(std::string(DuelHub::LastReadFailed() ? FailedTerm : LoadingTerm));
}

void DuelsLobbyView::Refresh() {
  // The button, a pull and a new showing can each ask while a read runs; such a request is
  // dropped, not queued.
  if (_refreshing) return;
  RefreshAsync().Forget();
}

Task<> DuelsLobbyView::RefreshAsync() {
  _refreshing = true;
  _wiring.refreshButton.SetInteractable(false);
  try {
    co_await DuelHub::RefreshLobby();
  } catch (...) {
    Log::Exception(std::current_exception());
  }
  _refreshing = false;
  if (IsAlive()) {
    _wiring.refreshButton.SetInteractable(true);
    Render();
  }
}

void DuelsLobbyView::OnScrolled() {
  const float y = _wiring.scroll.Content().Position().y;
  // Pulling down makes y negative. With a distance of 140, reaching -150 arms the refresh, and
  // coming back to -5 starts it; a pull to -100 does neither.
  if (y < -PullDistance) _pulled = true;
  if (_pulled && y > -10) {
    // Cleared before the refresh, so one pull starts one read.
    _pulled = false;
    Refresh();
  }
}

void DuelsLobbyView::AskForProfile() {
  // A player who has already chosen is not asked again.
  if (Social::Friends::ChangeNameView::Chosen()) return;
  const Social::Friends::ProfileModel& profile = Social::Friends::playerProfileVariable->Value();
  std::string name = profile.name;
  std::string picture = profile.profilePicUrl;
  // The social profile comes first; the backend's user record fills only what is empty there.
  if (name.empty() || picture.empty()) {
    try {
      const Pelm::Core::UserInfo& user = Pelm::Core::PelmServices::UserInfo();
      if (name.empty()) name = user.name;
      const DuelUiConfig* config = DuelUiConfig::Instance();
      if (picture.empty() && config && config->avatars)
        picture = config->avatars->GetAvatar(user.avatar_asset).avatarUrl;
    } catch (...) {
      // Before the backend client starts there is no player record.
    }
  }
  // Without a name the question is not asked; a missing picture does not prevent it.
  if (name.empty()) return;
  Brackenhold::Ui::PanelSignals::ShowPanel->Dispatch(
      {Brackenhold::Ui::LurbinPanelIds::CHANGENAMEVIEW,
       Social::Friends::ChangeNameViewModel{
           .PlayerCurrentNameString = name, .PlayerCurrentAvatarUrl = picture, .AllowUnchanged = true}});
}

Node& DuelsLobbyView::BlockerNode() {
  // Registering and unregistering must name the same node, so both get it here.
  Node* root = Frame().rootBlock;
  return root ? *root : GetNode();
}

void DuelsLobbyView::RegisterBlocker() {
  // The flag keeps the two blockers from being registered twice by a second showing without a
  // hide.
  if (_resourceDisplayBlockerRegistered) return;
  Game::ResourceDisplayVisibility::RegisterForegroundBlocker(BlockerNode(), Game::ResourceType::Coin);
  Game::ResourceDisplayVisibility::RegisterForegroundBlocker(BlockerNode(), Game::ResourceType::Heart);
  _resourceDisplayBlockerRegistered = true;
}

void DuelsLobbyView::UnregisterBlocker() {
  // Hiding and deactivating both come here, and the flag makes the second call do nothing.
  if (!_resourceDisplayBlockerRegistered) return;
  Game::ResourceDisplayVisibility::UnregisterForegroundBlocker(BlockerNode());
  _resourceDisplayBlockerRegistered = false;
}

}  // namespace Brackenhold::Duels::Ui
