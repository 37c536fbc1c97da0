/*
 * Takes the player from a route, a typed code or a match to the duel panel or round that fits it.
 * A route enters through Follow, passes the gate and, if it leads to a match, ends in OpenMatch,
 * which picks between a round, the picker, a summary and a toast. Requests note the game mode
 * before they wait and open a match afterwards only if the player is still on the menu. Confirmed
 * invites, shown records and the scene load live in one shared state. The hooks at the end take
 * effect once called, and tie refunds, the friends page's code field and toasts to the duels.
 */
#include "duels/ui/duel_flow.h"

#include <array>
#include <exception>

#include "backend/matches/logic/join_codes.h"
#include "duels/core/duel_analytics.h"
#include "duels/core/duel_gate.h"
#include "duels/core/duel_messages.h"
#include "duels/core/duel_session.h"
#include "duels/hub/duel_hub.h"
#include "duels/links/duel_links.h"
#include "duels/runtime/duel_friends.h"
#include "duels/ui/duel_hearts.h"
#include "duels/ui/duel_text.h"
#include "duels/ui/duel_ui_config.h"
#include "duels/ui/views/duels_lobby_view.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/scene/scenes.h"
#include "social/friends/profile/friends/friends_page_view.h"
#include "social/friends/profile/friends/friends_toast.h"
#include "social/friends/service/friends_service.h"
#include "ui/framework/panel_signals.h"
#include "ui/popups/notiff_message_popup.h"

namespace Brackenhold::Duels::Ui::DuelFlow {
namespace {

using Core::DuelCode;
using Core::DuelMatch;
namespace DuelToast = Core::DuelToast;

using Brackenhold::Ui::PanelSignals::ShowPanel;

void ShowQueuedBanner(const DuelMatchRecordHeadsUpData& data) {
  Brackenhold::Ui::PanelSignals::ShowPopupMessage->Dispatch(
      {Brackenhold::Ui::MessagePopupIds::DUELMATCHRECORDHEADSUP, data, {}, Brackenhold::Ui::PanelShowMode::Queue});
}

struct State {
  std::function<void(const DuelMatchRecordHeadsUpData&)> showRecordHeadsUp = &ShowQueuedBanner;
  // Ids of matches whose pair record was told, so that opening a rematch again does not repeat it.
  std::set<std::string> recordShown;
  // Holds invite tokens and join codes alike.
  std::set<std::string> confirmedInvites;
  // Kept after the start of a load so that PlayRound can turn down a second one while it runs.
  std::optional<Task<>> roundLoad;
};

PerRun<State> state;

// A code without a message stays silent here, while ToastOrFailed falls back to the general one.
void Toast(std::optional<std::string_view> term) {
  if (term) DuelToast::Show(*term);
}

/// The message of a failed answer, or the general one when the code has none.
void ToastOrFailed(DuelCode code) {
  DuelToast::Show(Core::DuelMessages::For(code).value_or(Core::DuelMessages::Failed));
}

bool OnMenuSince(std::optional<Game::GameMode> modeBefore) {
  return StillOnMenu(Scenes::Active().name, modeBefore, CurrentGameMode());
}

/// Opens the match an answer carries, or says why there is none.
void OpenAnswer(const Core::DuelMatchResult& answer, std::optional<std::string_view> (*messageFor)(DuelCode)) {
  if (answer.Match) {
    OpenMatch(&*answer.Match);
  } else {
    Toast(messageFor(answer.Code));
  }
}

Task<> FollowMatch(DuelRoute route) {
  // The lobby opens before the request, so the player has a panel to look at while the answer is
  // on its way.
  OpenLobby(route.Source);
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  if (!service) co_return;
  const std::optional<Game::GameMode> before = CurrentGameMode();
  const Core::DuelMatchResult answer = DuelHub::Keep(co_await service->Get(route.MatchId, std::nullopt, std::nullopt));
  // The player may have entered a game during the wait; the match is then kept in the hub but not
  // opened over it.
  if (OnMenuSince(before)) OpenAnswer(answer, &Core::DuelMessages::For);
}

void ConfirmInvite(const DuelRoute& route) {
  // The route is captured by value, since the player answers long after this function has
  // returned.
  Social::Friends::FriendsToast::Confirm(ConfirmInviteTerm, Delegate<>::Unowned([route] {
                                           // Recorded before the request: if it fails offline and
                                           // the route is queued again, the next try goes through
                                           // without a second question.
                                           ConfirmedInvites().insert(route.Token);
                                           AcceptInvite(route).Forget();
                                         }));
}

Task<> FollowInvite(DuelRoute route) {
  if (!DuelHub::Service()) co_return;
  OpenLobby(route.Source);
  // Without a token there is nothing to accept, so this comes before the question to the player.
  if (route.Token.empty()) {
    DuelToast::Show(Core::DuelMessages::InviteExpired);
  } else if (NeedsInviteConfirmation(route, &DuelFriends::Find)) {
    ConfirmInvite(route);
  } else {
    co_await AcceptInvite(route);
  }
}

Task<> FollowCode(DuelRoute route) {
  if (!DuelHub::Service()) co_return;
  OpenLobby(route.Source);
  co_await FollowJoinCode(route);
}

Task<> FollowRoute(DuelRoute route) {
  // Waiting is checked before refusing, so a route that came too early is queued again rather than
  // lost.
  if (Core::DuelGate::RouteWaitsForSwitch()) {
    DuelHub::RequeueRoute(route);
    co_return;
  }
  if (Core::DuelGate::RefuseRoute()) co_return;
  if (route.FromOutside()) DuelHub::NoteRouteFollowed();
  switch (route.Kind) {
    case DuelRouteKind::Lobby: OpenLobby(route.Source); break;
    case DuelRouteKind::Match: co_await FollowMatch(route); break;
    case DuelRouteKind::AcceptInvite: co_await FollowInvite(route); break;
    case DuelRouteKind::JoinCode: co_await FollowCode(route); break;
    case DuelRouteKind::None: break;
  }
}

Task<> JoinAfterConfirm(DuelRoute route, bool startsDuel) {
  const bool requeued = co_await JoinByCode(route, startsDuel);
  // One confirmation covers one started duel. It is kept only for a queued route, which has yet to
  // use it.
  if (startsDuel && !requeued) ConfirmedInvites().erase(route.JoinCode);
}

/// A new waiting room, paid for; its answer's code when none came.
Task<Core::DuelMatchResult> OpenRoom(std::shared_ptr<Core::IDuelService> service) {
  Core::DuelMatchResult answer;
  try {
    answer = DuelHub::Keep(co_await service->CreateRoom(DuelHub::Language()));
    DuelHearts::SpendIfCreated(answer, DuelHearts::SourceRoom);
  } catch (...) {
    // The start that TryBeginStart opened has to end on the throwing path too, so the exception is
    // passed on only after that.
    DuelHearts::EndStart();
    throw;
  }
  DuelHearts::EndStart();
  co_return answer;
}

Task<std::optional<Core::DuelInviteLinkResult>> TryRoomLink(std::shared_ptr<Core::IDuelService> service, bool create) {
  using Core::DuelInviteLinkResult;
  using Core::DuelResult;
  // Runs twice at most. The first pass trusts the lobby as held; if its room turns out to be gone,
  // the second reads the lobby afresh, and any failure there is final.
  for (int attempt = 0;; ++attempt) {
    std::optional<DuelMatch> room = co_await WaitingRoom(attempt > 0);
    bool opened = false;
    if (!room) {
      if (!create) co_return DuelResult::Fail<DuelInviteLinkResult>(DuelCode::NotFound);
      // WaitingRoom has already tried to load a missing lobby. If there is still none, a waiting
      // room may exist unseen, so no second one is opened.
      if (!DuelHub::HasLobby()) co_return DuelResult::Fail<DuelInviteLinkResult>(DuelCode::Offline);
      if (!DuelHearts::TryBeginStart(DuelHearts::SourceRoom)) {
        // Another start under way is reported as Throttled. Any other refusal gives no result at
        // all, which ShareInvite takes as a reason to end without a toast of its own.
        if (DuelHearts::Starting()) co_return DuelResult::Fail<DuelInviteLinkResult>(DuelCode::Throttled);
        co_return std::nullopt;
      }
      const Core::DuelMatchResult answer = co_await OpenRoom(service);
      if (!answer.Match) co_return DuelResult::Fail<DuelInviteLinkResult>(answer.Code);
      // Marks a room made in this call, which a fresh read of the lobby could not improve on, so a
      // failed code for it is not tried again.
      opened = true;
      DuelHub::RefreshLobby().Forget();
      room = answer.Match;
    }
    const Core::DuelJoinCodeResult code = co_await service->CreateRoomCode(room->Id);
    if (code.Succeeded() && !code.Link.empty()) {
      DuelInviteLinkResult link;
      link.Link = code.Link;
      link.ExpiresAt = code.ExpiresAt;
      co_return link;
    }
    // These codes speak against the room itself; others, such as Offline, would fail the same way
    // with another room and are returned at once.
    const bool gone =
        code.Code == DuelCode::NotFound || code.Code == DuelCode::MatchEnded || code.Code == DuelCode::MatchFull;
    // A room the lobby still listed may be gone; one fresh read of the lobby decides.
    if (!gone || opened || attempt > 0) co_return DuelResult::Fail<DuelInviteLinkResult>(code.Code);
  }
}

/// The placeholder {0} of a share line's text.
std::string Line(std::string_view term, std::string_view value) {
  const std::optional<std::string> text = Localization::TryTranslate(term);
  if (!text || Text::IsBlank(*text)) return {};
  const std::array values{FormatValue(std::string(value))};
  // The line break belongs to the line, so a missing text leaves no empty row in the shared
  // message.
  return "\n" + FormatStrict(*text, values);
}

}  // namespace

void OpenLobby(std::string_view source) {
  // An open lobby is left as it is, and the opening is not counted again.
  if (DuelsLobbyView::IsOpen()) return;
  Core::DuelAnalytics::LobbyOpened(source);
  Brackenhold::Ui::PanelData data;
  // Any source but home marks the panel as opened by a route.
  if (source != HomeSource) data = DuelsLobbyView::OpenedByRoute{};
  ShowPanel->Dispatch({Brackenhold::Ui::LurbinPanelIds::DUELSLOBBYVIEW, std::move(data)});
}

void OpenStart() { ShowPanel->Dispatch({Brackenhold::Ui::LurbinPanelIds::DUELSTARTVIEW}); }

void OpenSearch() { ShowPanel->Dispatch({Brackenhold::Ui::LurbinPanelIds::DUELSEARCHVIEW}); }

void OpenPicker(const DuelMatch& match, std::function<void()> onDone, bool inLobby) {
  HideSummary();
  // The request outlives this call, so it holds its own copy of the match.
  DuelPickerRequest request{.Match = match.Clone(), .OnDone = std::move(onDone)};
  // Passed without a move, because a refusal leaves the request to be dispatched to a panel below.
  if (DuelsLobbyView::TryShowPicker(request)) return;
  ShowPanel->Dispatch(
      {inLobby ? Brackenhold::Ui::LurbinPanelIds::DUELSLOBBYVIEW : Brackenhold::Ui::LurbinPanelIds::DUELPICKERVIEW,
       std::move(request)});
}

void ShowSummary(const DuelMatch& match, const std::optional<Core::DuelRound>& round, DuelSummaryContext context,
                 std::function<void()> onNext, std::function<void()> onBack) {
  ShowPanel->Dispatch({SummaryPanelId(context), DuelSummaryRequest{.Match = match.Clone(),
                                                                   .Round = round,
                                                                   .Context = context,
                                                                   .OnNext = std::move(onNext),
                                                                   .OnBack = std::move(onBack)}});
}

std::string_view SummaryPanelId(DuelSummaryContext context) {
  switch (context) {
    case DuelSummaryContext::Waiting: return Brackenhold::Ui::LurbinPanelIds::DUELWAITINGSUMMARYVIEW;
    case DuelSummaryContext::MatchOver: return Brackenhold::Ui::LurbinPanelIds::DUELMATCHOVERVIEW;
    // Any other context gets the round summary, so a new one needs a case of its own if it has its
    // own panel.
    default: return Brackenhold::Ui::LurbinPanelIds::DUELROUNDSUMMARYVIEW;
  }
}

// Covers every id that SummaryPanelId can return; a summary panel added there has to be added here
// as well.
void HideSummary() {
  for (const std::string_view id :
       {Brackenhold::Ui::LurbinPanelIds::DUELROUNDSUMMARYVIEW, Brackenhold::Ui::LurbinPanelIds::DUELWAITINGSUMMARYVIEW,
        Brackenhold::Ui::LurbinPanelIds::DUELMATCHOVERVIEW}) {
    Brackenhold::Ui::PanelSignals::HidePanel->Dispatch({id, Brackenhold::Ui::PanelHideMode::Stack});
  }
}

// The checks go from what rules a match out to what it offers: wrong language, match over, a round
// to play, a word to pick, waiting for the opponent. Each ends the call, so their order decides
// what a match that fits several of them opens. A null match does nothing.
void OpenMatch(const DuelMatch* match, bool pickInLobby) {
  if (!match) return;
  // The player has the duel in front of them now; the toast that told of it would only cover it.
  Brackenhold::Ui::WithdrawToasts(match->Id);
  if (match->Language != DuelHub::Language()) {
    DuelToast::Show(Core::DuelMessages::WrongLanguage);
    return;
  }
  if (!match->IsLive()) {
    ShowSummary(*match, match->LastRound, DuelSummaryContext::MatchOver, &HideSummary, nullptr);
    return;
  }
  const std::optional<Core::DuelRoundMode> mode =
      Core::DuelSession::RoundModeFor(match, &Core::DuelReplayStore::Replayed);
  // Logged before the branch, so that the log shows why this screen was chosen; "panel" stands for
  // no round to play.
  Log::Info("[Duels] Opening {} v{}: my turn {}, phase {}, status {} -> {}", match->Id, match->Version, match->IsMyTurn,
            EnumName(match->Phase), EnumName(match->Status), mode ? EnumName(*mode) : "panel");
  if (mode) {
    PlayRound(*match, *mode);
    return;
  }
  // Comes after the round branch, so the record is told on the way to a panel and not while the
  // game scene loads.
  ShowRematchRecord(match);
  if (match->IsMyTurn && match->Phase == Core::DuelPhase::Pick) {
    OpenPicker(*match, nullptr, pickInLobby);
  } else if (match->Status != Core::DuelStatus::Open && match->OpponentPlayer()) {
    // With a status of Open or no opponent known there is nobody to show a summary about, so a
    // toast says that the match waits.
    ShowSummary(*match, match->LastRound, DuelSummaryContext::Waiting, &HideSummary, nullptr);
  } else {
    DuelToast::Show(WaitingOpponentTerm);
  }
}

// The picker of a fresh match opens inside the lobby panel.
void OpenMatchmakingResult(const DuelMatch* match) { OpenMatch(match, true); }

void PlayRound(const DuelMatch& match, Core::DuelRoundMode mode) {
  // A second tap during the load would begin another session under the scene that is already on
  // its way.
  if (state->roundLoad && state->roundLoad->IsRunning()) return;
  const DuelUiConfig* config = DuelUiConfig::Instance();
  if (!config || !config->gameMode) {
    Log::Error("[Duels] The duel screens' configuration is missing: the game installs it at every start.");
    return;
  }
  // The session and the game mode are in place before the load starts, so the game scene finds
  // both. The changed mode also makes OnMenuSince fail for requests still waiting, even while the
  // menu is the active scene.
  Core::DuelSession::Begin(match, mode);
  config->gameMode->SetValue(Game::GameMode::Duel);
  state->roundLoad = Scenes::LoadAsync(GameScene);
}

// Tells the record between the two players once for a rematch that has no finished round yet.
// Returns whether it counts as told by this call.
bool ShowRematchRecord(const DuelMatch* match) {
  if (!match || match->Id.empty() || match->Follows.empty() || match->LastRound ||
      state->recordShown.contains(match->Id)) {
    return false;
  }
  // The match's own record comes first, then the one the previous match ended with, if the hub
  // holds that match.
  std::optional<Core::DuelPairRecord> record = match->Pair;
  if (!record) {
    if (const std::optional<DuelMatch> followed = DuelHub::Get(match->Follows)) record = followed->PairAtEnd;
  }
  // Nothing is marked here, so a later opening can still tell the record once it is known.
  if (!record || record->Played() < 1) return false;
  state->recordShown.insert(match->Id);
  if (!state->showRecordHeadsUp) return true;
  const Core::DuelPlayer* opponent = match->OpponentPlayer();
  state->showRecordHeadsUp({.Record = *record, .OpponentName = opponent ? opponent->Name : ""});
  return true;
}

// Returns the callback itself, so a caller can replace it; an empty one still marks the record as
// told.
std::function<void(const DuelMatchRecordHeadsUpData&)>& ShowRecordHeadsUp() { return state->showRecordHeadsUp; }

const std::set<std::string>& RecordShown() { return state->recordShown; }

// The coroutine takes its own copy of the route, so the caller's may go away at once.
void Follow(const DuelRoute& route) { FollowRoute(route).Forget(); }

Task<> AcceptInvite(DuelRoute route) {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  if (!service) co_return;
  const std::optional<Game::GameMode> before = CurrentGameMode();
  const Core::DuelMatchResult answer = DuelHub::Keep(
      co_await service->AcceptInvite(route.InviterPublicId, DuelHub::Language(), route.Token, route.MatchId));
  // A queued invite leaves before the analytics, since it will be answered on a later try.
  if (RequeueIfOffline(route, &answer)) {
    DuelToast::Show(Core::DuelMessages::Offline);
    co_return;
  }
  Core::DuelAnalytics::StartAnswered("invite", &answer);
  DuelHub::RefreshLobby().Forget();
  if (OnMenuSince(before)) OpenAnswer(answer, &Core::DuelMessages::ForInvite);
}

Task<> JoinByCode(std::string typed) {
  if (Core::DuelGate::RefuseRoute()) co_return;
  // Input that is no join code at all is turned down here, without a request.
  const std::optional<std::string> code = Pelm::Matches::Logic::JoinCodes::Normalize(typed);
  if (!code) {
    DuelToast::Show(Core::DuelMessages::CodeNotFound);
    co_return;
  }
  // The source "typed" matters later: RequeueIfOffline does not queue such a code, as the player
  // can enter it again.
  co_await FollowJoinCode(DuelRoute::ForJoinCode(*code, "typed"));
}

// Previews a code before using it. A failed preview, another language or a player who has left the
// menu ends it; a join that starts a duel or makes a friend is confirmed first, and any other goes
// straight on.
Task<> FollowJoinCode(DuelRoute route) {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  if (!service) {
    DuelToast::Show(Core::DuelMessages::Offline);
    co_return;
  }
  const std::optional<Game::GameMode> before = CurrentGameMode();
  const Core::DuelJoinCodePreview preview = co_await service->PreviewJoinCode(route.JoinCode);
  // The first test queues a code from a link again; the second catches a typed one, which gets the
  // same toast but no later try.
  if (RequeueIfOffline(route, &preview) || preview.Code == DuelCode::Offline) {
    DuelToast::Show(Core::DuelMessages::Offline);
    co_return;
  }
  if (!preview.Succeeded()) {
    Toast(Core::DuelMessages::ForJoinCode(preview.Code));
    co_return;
  }
  if (!preview.Language.empty() && preview.Language != DuelHub::Language()) {
    DuelToast::Show(Core::DuelMessages::WrongLanguage);
    co_return;
  }
  if (!OnMenuSince(before)) co_return;
  // A code that was confirmed and then queued again finds itself in the set and skips the
  // question.
  if ((preview.WouldBefriend || preview.StartsDuel) && !ConfirmedInvites().contains(route.JoinCode)) {
    const bool startsDuel = preview.StartsDuel;
    Social::Friends::FriendsToast::Confirm(ConfirmTermFor(&preview), Delegate<>::Unowned([route, startsDuel] {
                                             ConfirmedInvites().insert(route.JoinCode);
                                             JoinConfirmed(route, startsDuel);
                                           }),
                                           ConfirmParamsFor(&preview).value_or(TermParameters{}));
    co_return;
  }
  const bool requeued = co_await JoinByCode(route, preview.StartsDuel);
  // Reached without a question, so a confirmation left from an earlier try is used up here.
  if (ForgetsConfirmation(preview.StartsDuel, requeued)) ConfirmedInvites().erase(route.JoinCode);
}

void JoinConfirmed(const DuelRoute& route, bool startsDuel) { JoinAfterConfirm(route, startsDuel).Forget(); }

// Joins without asking. Returns true only when the route was queued again, which tells the caller
// to keep the confirmation; a join, a refusal and a missing service all give false.
Task<bool> JoinByCode(DuelRoute route, bool startsDuel) {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  if (!service) co_return false;
  const std::optional<Game::GameMode> before = CurrentGameMode();
  // Only a join that starts a duel goes through the hearts, so every EndStart below hangs on the
  // same flag.
  if (startsDuel && !DuelHearts::TryBeginStart(DuelHearts::SourceCode)) {
    if (DuelHearts::Starting()) ToastOrFailed(DuelCode::Throttled);
    co_return false;
  }
  Core::DuelMatchResult answer;
  try {
    answer = DuelHub::Keep(co_await service->JoinByCode(route.JoinCode));
    if (startsDuel) {
      DuelHearts::SpendIfCreated(answer, DuelHearts::SourceCode);
    } else {
      // Counted here only for a join that starts nothing; the other kind goes to SpendIfCreated.
      Core::DuelAnalytics::StartAnswered("join", &answer);
    }
  } catch (...) {
    if (startsDuel) DuelHearts::EndStart();
    throw;
  }
  if (startsDuel) DuelHearts::EndStart();
  const bool requeued = RequeueIfOffline(route, &answer);
  if (requeued || answer.Code == DuelCode::Offline) {
    DuelToast::Show(Core::DuelMessages::Offline);
    co_return requeued;
  }
  DuelHub::RefreshLobby().Forget();
  if (OnMenuSince(before)) OpenAnswer(answer, &Core::DuelMessages::ForJoinCode);
  co_return false;
}

// Asks for invites from people who are not friends, unless this token was confirmed before. The
// lookup is passed in, and without one everybody counts as a stranger.
bool NeedsInviteConfirmation(const DuelRoute& route,
                             const std::function<std::optional<Core::DuelPlayer>(std::string_view)>& findFriend) {
  if (route.Kind != DuelRouteKind::AcceptInvite) return false;
  if (findFriend && findFriend(route.InviterPublicId)) return false;
  return route.Token.empty() || !ConfirmedInvites().contains(route.Token);
}

bool ForgetsConfirmation(bool startsDuel, bool requeued) { return startsDuel && !requeued; }

std::string ConfirmTermFor(const Core::DuelJoinCodePreview* preview) {
  if (!preview) return std::string(ConfirmInviteTerm);
  const bool named = !Text::IsBlank(preview->Creator.Name);
  if (preview->StartsDuel) return std::string(named ? ConfirmStartFromTerm : ConfirmStartTerm);
  return std::string(named ? ConfirmInviteFromTerm : ConfirmInviteTerm);
}

std::optional<TermParameters> ConfirmParamsFor(const Core::DuelJoinCodePreview* preview) {
  // The same test for a blank name as in ConfirmTermFor, so a text that names the creator gets the
  // name and the plain one gets no parameters.
  if (!preview || Text::IsBlank(preview->Creator.Name)) return std::nullopt;
  return TermParameters{{"name", DuelText::QuestionName(preview->Creator.Name)}};
}

// Queues again what came from outside and failed offline: an accepted invite from any source, a
// join code only from a link. False leaves the answer to the caller.
bool RequeueIfOffline(const DuelRoute& route, const Core::DuelResult* result) {
  if (!result || result->Code != DuelCode::Offline) return false;
  const bool fromLink = route.Kind == DuelRouteKind::JoinCode && route.Source == "link";
  if (route.Kind != DuelRouteKind::AcceptInvite && !fromLink) return false;
  DuelHub::RequeueRoute(route);
  return true;
}

bool StillOnMenu(std::string_view activeScene, std::optional<Game::GameMode> modeBefore,
                 std::optional<Game::GameMode> modeNow) {
  // Both modes are empty when the configuration is missing; they then compare equal and the scene
  // alone decides.
  return activeScene == MenuScene && modeBefore == modeNow;
}

std::optional<Game::GameMode> CurrentGameMode() {
  const DuelUiConfig* config = DuelUiConfig::Instance();
  if (!config || !config->gameMode) return std::nullopt;
  return config->gameMode->Value();
}

std::set<std::string>& ConfirmedInvites() { return state->confirmedInvites; }

Task<> ShareInvite(std::function<void()> onShared) {
  const std::optional<Core::DuelInviteLinkResult> room = co_await RoomLink(true);
  // No result means that the start was refused without an error to report, while an empty link
  // below comes with a code to show.
  if (!room) co_return;
  if (room->Link.empty()) {
    ToastOrFailed(room->Code);
    co_return;
  }
  Share(InviteMessageTerm, SharingPlacement::DuelInvite, {room->Link, CodeLine(room->Link)},
        [onShared](Platform::ShareResult result, const std::string&) {
          // The desktop's sheet answers Shared or NotShared; an unknown answer counts as shared.
          const bool shared = result != Platform::ShareResult::NotShared;
          Core::DuelAnalytics::Shared("invite", shared);
          if (shared && onShared) onShared();
        });
}

Task<> ShareRound(std::string emojiRows, int myScore, int theirScore) {
  // Sharing a round never opens a room, which would have to be paid for: it takes the waiting
  // room's link if there is one, else the player's own code.
  const std::optional<Core::DuelInviteLinkResult> room = co_await RoomLink(false);
  std::optional<std::string> link;
  if (room && !room->Link.empty()) link = room->Link;
  if (!link) link = co_await OwnCodeLink();
  const bool persian = DuelHub::Language() == Core::DuelLanguage::Persian;
  // The arguments go by position. Without a link the invitation line is empty and the friend code
  // takes the place of the join code.
  Share(RoundShareTerm, SharingPlacement::DuelRound,
        {std::move(emojiRows), ShareNumber(myScore, persian), ShareNumber(theirScore, persian),
         link ? LineOf(DuelMeLineTerm, *link) : std::string(), link ? CodeLine(*link) : AddMeLine()},
        [](Platform::ShareResult result, const std::string&) {
          Core::DuelAnalytics::Shared("round", result != Platform::ShareResult::NotShared);
        });
}

Task<std::optional<Core::DuelInviteLinkResult>> RoomLink(bool create) {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  if (!service) co_return Core::DuelResult::Fail<Core::DuelInviteLinkResult>(DuelCode::Unavailable);
  try {
    // Awaited inside the try, so an exception from the service ends up in the log and the caller
    // gets Unknown.
    co_return co_await TryRoomLink(service, create);
  } catch (...) {
    Log::Exception(std::current_exception());
  }
  co_return Core::DuelResult::Fail<Core::DuelInviteLinkResult>(DuelCode::Unknown);
}

Task<std::optional<DuelMatch>> WaitingRoom(bool fresh) {
  // Without a held lobby even a caller that did not ask for a fresh read waits for one.
  if (fresh || !DuelHub::HasLobby()) co_await DuelHub::RefreshLobby();
  for (const DuelMatch& match : DuelHub::Lobby()) {
    // Returned as a copy, since the lobby may be refreshed while the caller uses the room.
    if (match.IsWaitingRoom()) co_return match;
  }
  co_return std::nullopt;
}

Task<std::optional<std::string>> OwnCodeLink() {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  if (!service) co_return std::nullopt;
  try {
    const Core::DuelJoinCodeResult code = co_await service->CreateJoinCode(DuelHub::Language());
    // A failed code, an empty link and an exception all end as no link, so a round can still be
    // shared without one.
    if (code.Succeeded() && !code.Link.empty()) co_return code.Link;
  } catch (...) {
    Log::Exception(std::current_exception());
  }
  co_return std::nullopt;
}

void Share(std::string_view term, SharingPlacement placement, std::vector<std::string> arguments,
           ShareCompleteCallback onShareComplete) {
  const DuelUiConfig* config = DuelUiConfig::Instance();
  // Nothing is raised in this case, and the completion callback is not called either.
  if (!config || !config->share) return;
  config->share->Raise({.messageTerm = std::string(term),
                        .subjectTerm = std::string(ShareSubjectTerm),
                        .placement = placement,
                        .shareOnly = true,
                        .attacheScreenshot = false,
                        .messageArguments = std::move(arguments),
                        .onShareComplete = std::move(onShareComplete)});
}

std::string ShareNumber(int value, bool persian) {
  std::string text = std::to_string(value);
  return persian ? Text::ToPersianDigits(text) : text;
}

std::string LineOf(std::string_view term, std::string_view value) { return Line(term, value); }

std::string CodeLine(std::string_view link) {
  const std::optional<std::string> code = DuelLinks::ParseInvite(link);
  // A link whose invite part does not have a join code's length gives no code to type, so the
  // friend code is offered instead.
  if (!code || !DuelLinks::IsJoinCodeLength(code->size())) return AddMeLine();
  return Line(CodeLineTerm, Text::Trim(*code));
}

std::string AddMeLine() {
  const std::string code = Social::Friends::FriendsService::SelfCode();
  // Without a friend code the line is left out rather than sent with a gap.
  if (Text::IsBlank(code)) return {};
  return Line(AddMeLineTerm, Text::Trim(code));
}

void SpendCoins(int amount, std::string_view source, std::function<void(bool)> done) {
  // Nothing to pay counts as paid and is answered before this call returns, so a caller has to be
  // ready for done to run at once.
  if (amount < 1) {
    if (done) done(true);
    return;
  }
  const DuelUiConfig* config = DuelUiConfig::Instance();
  if (!config || !config->consumeResource) {
    // Coins that cannot be taken count as not paid, so the caller does not hand out the move for
    // free.
    if (done) done(false);
    return;
  }
  config->consumeResource->Raise({.type = Game::ResourceType::Coin,
                                  .callback = Delegate<bool>::Unowned([done](bool paid) {
                                    if (done) done(paid);
                                  }),
                                  .amount = amount,
                                  .reason = "duel",
                                  .source = std::string(source)});
}

void RefundCoins(int amount, std::string_view source) {
  const DuelUiConfig* config = DuelUiConfig::Instance();
  if (amount <= 0 || !config || !config->addResource) return;
  config->addResource->Raise(
      {.type = Game::ResourceType::Coin, .amount = amount, .reason = "duelRefund", .source = std::string(source)});
}

void GiveBackUnsentPayments(const DuelMatch& match) {
  if (!Core::DuelPaidMoves::HasUnsettled()) return;
  const DuelUiConfig* config = DuelUiConfig::Instance();
  // Checked before anything is taken from DuelPaidMoves, so no refund is taken out that could not
  // be raised.
  if (!config || !config->addResource) return;
  const auto giveBack = [config](const std::vector<Core::DuelPaidMoves::Refund>& refunds) {
    for (const Core::DuelPaidMoves::Refund& refund : refunds) {
      config->addResource->Raise(
          {.type = refund.type, .amount = refund.amount, .reason = "duelRefund", .source = refund.source});
    }
  };
  // Two separate groups: payments of earlier runs that did not land, then those of rounds that are
  // over.
  giveBack(Core::DuelPaidMoves::TakeEarlierRunsUnlanded(match));
  giveBack(Core::DuelPaidMoves::TakeUnlandedOfRoundsOver(match));
}

namespace {

void GiveBackEveryUnsentPayment() {
  // Runs at every change of the hub, so the usual case of nothing unsettled leaves before all
  // matches are walked.
  if (!Core::DuelPaidMoves::HasUnsettled()) return;
  for (const DuelMatch& match : DuelHub::AllMatches()) GiveBackUnsentPayments(match);
}

}  // namespace

void HookUnsentPayments() {
  // Removing first keeps a single handler when the hook is set again; two would walk all matches
  // twice at each change.
  DuelHub::Changed().Remove(&GiveBackEveryUnsentPayment);
  DuelHub::Changed().Add(&GiveBackEveryUnsentPayment);
}

void HookCodeField() {
  Social::Friends::FriendsPageView::JoinDuel() = [](std::string typed) { return JoinByCode(std::move(typed)); };
}

void HookToasts() {
  DuelToast::SetSink([](std::string_view term) { Social::Friends::FriendsToast::Show(term); });
  DuelToast::SetParamsSink([](std::string_view term, const DuelToast::Parameters& parameters) {
    // The names and values are copied over one by one because the friends toast takes its own
    // parameter type.
    TermParameters values;
    for (const auto& [name, value] : parameters) values.Set(name, value);
    Social::Friends::FriendsToast::Show(term, values);
  });
  DuelToast::SetAboutSink([](std::string_view term, const std::string& matchId) {
    // The match id goes along as the toast's subject; OpenMatch withdraws toasts by that same id.
    Brackenhold::Ui::ShowToast({.message = std::string(term), .hideDelay = 2, .about = matchId});
  });
}

}  // namespace Brackenhold::Duels::Ui::DuelFlow
