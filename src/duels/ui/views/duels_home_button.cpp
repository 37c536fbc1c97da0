/*
 * Turns the hub's lobby state and the duel gate into what the home entry shows, and turns taps and
 * queued routes into openings of the duels screens. Hub and gate events, and a change of the
 * reading flag seen in LateTick, lead to Render, which picks one connection state for the shade
 * and the badge. Open goes by the state the shade holds, so a tap answers what the player sees. A
 * queued route leaves the hub when it is followed, refused or out of patience, so it is handled
 * once.
 */
#include "duels/ui/views/duels_home_button.h"

#include "app/home/game_mode_button.h"
#include "backend/core/pelm_services.h"
#include "duels/core/duel_analytics.h"
#include "duels/core/duel_gate.h"
#include "duels/core/duel_lobby.h"
#include "duels/core/duel_messages.h"
#include "duels/hub/duel_hub.h"
#include "duels/ui/duel_flow.h"
#include "engine/core/time.h"
#include "engine/scene/scenes.h"
#include "engine/ui/input.h"
#include "meta/tutorial/core/tutorial_manager.h"
#include "ui/framework/panel_signals.h"
#include "ui/popups/text_message_popup.h"

namespace Brackenhold::Duels::Ui {
namespace {

using Core::DuelGate::CanCall;
using Core::DuelGate::ShowsOff;
using State = DuelHomeConnectionState;

// The mode button may sit above or below this node. The search below takes in inactive nodes, so
// an entry that is still hidden is found too.
App::GameModeButton* FindModeButton(const Node& node) {
  if (auto* button = node.GetInParents<App::GameModeButton>()) return button;
  return node.GetInChildren<App::GameModeButton>(Search::IncludeInactive);
}

}  // namespace

// A missing answer outweighs the count: (false, 3) gives Connecting with 0, (true, 0) gives Play
// with 0, and (true, 3) gives YourTurn with 3.
std::pair<std::string_view, int> DuelsHomeButton::StateFor(bool hasAnswer, int yourTurn) {
  if (!hasAnswer) return {ConnectingTerm, 0};
  if (yourTurn < 1) return {PlayTerm, 0};
  return {YourTurnTerm, yourTurn};
}

// The order is the rule: unavailable outranks a failed read, and a failed read outranks an answer
// that came before it. No term means that the lobby may open.
std::optional<std::string_view> DuelsHomeButton::NotReadyTerm(bool hasAnswer, bool unavailable, bool lastReadFailed) {
  if (unavailable) return Core::DuelGate::ComingSoonTerm;
  if (lastReadFailed) return DuelHomeConnectionOverlay::FailedTerm;
  if (hasAnswer) return std::nullopt;
  return ConnectingTerm;
}

bool DuelsHomeButton::ShouldFollow(std::string_view activeScene, bool serviceReady, bool hasRoute) {
  return serviceReady && hasRoute && activeScene == DuelFlow::MenuScene;
}

bool DuelsHomeButton::ShouldReveal(bool hasLobby, int matchCount) { return hasLobby && matchCount > 0; }

bool DuelsHomeButton::ShowsOffOverLock(bool showsOff, bool levelReached) { return showsOff && levelReached; }

void DuelsHomeButton::RefuseQueuedRoute() {
  if (!DuelHub::HasRoute()) return;
  // With duels on and no unlock level above zero, nothing stands in the route's way for good, so
  // it stays queued.
  if (!ShowsOff() && Core::DuelGate::UnlockLevel() <= 0) return;
  // While the switch may still answer, the route is left to WaitForTheSwitch, which ends the wait.
  if (Core::DuelGate::RouteWaitsForSwitch()) return;
  Core::DuelGate::RefuseRoute();
  DuelHub::TakeRoute();
}

void DuelsHomeButton::OnCreated() {
  // The hub's reads and routes change only in frames that run; the route's patience asks for its own frame.
  TickOnlyInFramesThatRun();
}

void DuelsHomeButton::OnStarted() {
  if (CanCall()) {
    DuelHub::RefreshLobbyIfStale();
    FollowRoute();
  } else {
    Render();
    RefuseQueuedRoute();
  }
}

void DuelsHomeButton::OnActivated() {
  DuelHub::Changed().Add({this, &DuelsHomeButton::OnHubChanged});
  DuelHub::RouteQueued().Add({this, &DuelsHomeButton::FollowRoute});
  // Removing first keeps the handler from standing twice if it is already there.
  Core::DuelGate::Changed().Remove({this, &DuelsHomeButton::OnGateChanged});
  Core::DuelGate::Changed().Add({this, &DuelsHomeButton::OnGateChanged});
  Pelm::Core::PelmServices::OnServicesReady->Remove({this, &DuelsHomeButton::OnServicesReady});
  Pelm::Core::PelmServices::OnServicesReady->Add({this, &DuelsHomeButton::OnServicesReady});
  _wiring.button.onClick.Add({this, &DuelsHomeButton::Open});
  Render();
  _wasReadingLobby = DuelHub::IsReadingLobby();
}

void DuelsHomeButton::OnDeactivated() {
  DuelHub::Changed().Remove({this, &DuelsHomeButton::OnHubChanged});
  DuelHub::RouteQueued().Remove({this, &DuelsHomeButton::FollowRoute});
  Core::DuelGate::Changed().Remove({this, &DuelsHomeButton::OnGateChanged});
  Pelm::Core::PelmServices::OnServicesReady->Remove({this, &DuelsHomeButton::OnServicesReady});
  _wiring.button.onClick.Remove({this, &DuelsHomeButton::Open});
}

void DuelsHomeButton::LateTick() {
  WaitForTheSwitch();
  // The flag is compared with the one at the last render, so the start and the end of a read each
  // draw the button again, even without a hub event.
  if (DuelHub::IsReadingLobby() != _wasReadingLobby) {
    _wasReadingLobby = DuelHub::IsReadingLobby();
    Render();
  }
}

void DuelsHomeButton::OnGateChanged() {
  Render();
  if (CanCall()) {
    FollowRoute();
  } else {
    RefuseQueuedRoute();
  }
}

void DuelsHomeButton::OnHubChanged() {
  Render();
  // After a failed read the route stays queued here and waits for a later event.
  if (DuelHub::HasRoute() && DuelHub::HasAnswer() && !DuelHub::LastReadFailed()) FollowRoute();
}

void DuelsHomeButton::OnServicesReady() {
  if (!IsActiveAndEnabled() || !CanCall()) return;
  // The read is not awaited, so the route below is tried at once, without its result.
  if (!DuelHub::HasLobby() || DuelHub::LastReadFailed()) DuelHub::RefreshLobby().Forget();
  FollowRoute();
}

void DuelsHomeButton::Render() {
  if (!IsAlive()) return;
  _wasReadingLobby = DuelHub::IsReadingLobby();
  RevealIfPlaying();
  bool locked = false;
  std::pair<std::string_view, int> shown{PlayTerm, 0};
  if (ShowsOff() || CanCall()) {
    // An unavailable service counts as no answer here, so a count from an earlier answer reaches
    // neither the subtitle nor the badge.
    shown = StateFor(DuelHub::HasAnswer() && !DuelHub::Unavailable(), DuelHub::YourTurnCount());
  } else {
    // Switched on, below the unlock level: the home's lock says the rest.
    locked = true;
  }
  // A locked button keeps Ready, so no connection shade is asked for over the home's lock; its
  // count stays 0, which hides the badge.
  State state = State::Ready;
  if (ShowsOff()) {
    state = State::Off;
  } else if (!locked) {
    state = DuelHomeConnectionOverlay::StateFor(DuelHub::HasAnswer(), DuelHub::LastReadFailed(), DuelHub::Unavailable(),
                                                DuelHub::IsReadingLobby());
  }
  const auto [term, count] = shown;
  _wiring.subtitle.SetTerm(term, {{"value", count}});
  if (DuelHomeConnectionOverlay* overlay = _wiring.connectionOverlay) overlay->Show(state);
  _wiring.badge.SetActive(state == State::Ready && count > 0);
  _wiring.badgeText.SetText(Core::DuelLobby::BadgeText(count));
}

void DuelsHomeButton::RevealIfPlaying() {
  if (_revealed) return;
  const bool playing = ShouldReveal(DuelHub::HasLobby(), DuelHub::MatchCount());
  // Without duels of their own, players still get the entry revealed if duels are shown off and
  // their level is reached.
  if (!playing && !ShowsOffOverLock(ShowsOff(), Core::DuelGate::LevelReached())) return;
  // A player who already has duels keeps the entry open, even below the unlock level.
  if (App::GameModeButton* mode = FindModeButton(GetNode())) mode->Reveal();
  _revealed = true;
}

void DuelsHomeButton::Open() {
  if (ShowsOff()) {
    Core::DuelAnalytics::HomeTapped("off");
    ShowMessage(Core::DuelGate::ComingSoonTerm);
    return;
  }
  std::optional<std::string_view> message;
  if (DuelHomeConnectionOverlay* overlay = _wiring.connectionOverlay) {
    switch (overlay->State()) {
      // Leaving the message empty is what lets the code below open the lobby.
      case State::Ready: break;
      case State::Off: message = Core::DuelGate::ComingSoonTerm; break;
      case State::Connecting: message = ConnectingTerm; break;
      case State::Failed: message = DuelHomeConnectionOverlay::FailedTerm; break;
    }
  } else {
    // Without a shade the hub's flags decide, and they lead to the same terms.
    message = NotReadyTerm(DuelHub::HasAnswer(), DuelHub::Unavailable(), DuelHub::LastReadFailed());
  }
  if (!message) {
    Core::DuelAnalytics::HomeTapped("ready");
    DuelFlow::OpenLobby();
    return;
  }
  std::string_view analytics = "offline";
  // The term decides only for connecting; after that the hub tells unavailable from offline.
  if (*message == ConnectingTerm) {
    analytics = "connecting";
  } else if (DuelHub::Unavailable()) {
    analytics = "unavailable";
  }
  Core::DuelAnalytics::HomeTapped(analytics);
  ShowMessage(*message);
  // The refresher reads nothing while the lobby is hidden, so a failed read would stand until the next menu: the tap
  // asks for the read a new menu makes, and a player back online gets in at the next tap.
  if (*message == DuelHomeConnectionOverlay::FailedTerm) DuelHub::RefreshLobbyIfStale();
}

void DuelsHomeButton::ShowMessage(std::string_view term) {
  Brackenhold::Ui::TextMessagePopupData message{.message = std::string(term),
                                                .targetPosition = GetNode().WorldPosition()};
  // The message rises from the finger that has just let go, or else from the button.
  Handle<Node> start(GetNode());
  if (Input::HasPointer() && Input::PointerReleasedThisFrame()) {
    message.targetPosition = Input::PointerPosition();
    start = {};
  }
  Brackenhold::Ui::PanelSignals::ShowPopupMessage->Dispatch(
      {Brackenhold::Ui::MessagePopupIds::TEXTMESSAGEPOPUP, message, start});
}

void DuelsHomeButton::FollowRoute() {
  if (!IsAlive() || !IsActiveAndEnabled()) return;
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  // Checked before the route is taken, so one that comes too early, or on another scene, stays in
  // the hub.
  if (!ShouldFollow(Scenes::Active().name, service && service->Ready(), DuelHub::HasRoute())) return;
  // Taken before it is followed, so events raised on the way find no route to follow a second
  // time.
  const DuelRoute route = DuelHub::TakeRoute();
  // A running tutorial is interrupted only when duels can be played; otherwise the route is
  // followed and the tutorial goes on.
  if (Core::DuelGate::Playable()) {
    Meta::Tutorial::TutorialManager* tutorial = Meta::Tutorial::TutorialManager::Instance();
    if (tutorial && tutorial->IsTutorialPlaying()) tutorial->InterruptCurrentTutorial();
  }
  DuelFlow::Follow(route);
}

void DuelsHomeButton::WaitForTheSwitch() {
  // With nothing to wait for, the clock goes back to -1, so a later route gets the full patience.
  if (!DuelHub::HasRoute() || !Core::DuelGate::RouteWaitsForSwitch()) {
    _routeWaitingSince = -1;
    return;
  }
  const double now = Time::UnscaledElapsed();
  if (_routeWaitingSince < 0) _routeWaitingSince = now;
  const double patienceLeft = RouteSwitchPatience - (now - _routeWaitingSince);
  // With a wait that began at 100 and a patience of 20, a tick at 112 asks to be woken in 8. At
  // 120 nothing is left, and the route is dropped with the offline message. Without the wake, no
  // frame might run to end the wait.
  if (patienceLeft > 0) return WakeIn(patienceLeft);
  _routeWaitingSince = -1;
  DuelHub::TakeRoute();
  Core::DuelToast::Show(Core::DuelMessages::Offline);
}

}  // namespace Brackenhold::Duels::Ui
