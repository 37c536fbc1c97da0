/*
 * Connects the duel hub to the backend's account, push, link and remote config events, with the
 * shared state held in one State per run. ResetStatics clears that state, ListenForLinks
 * subscribes to links, and Start installs the service, the lobby refresher, the runner and the
 * other handlers. Watch hands out pollers whose requests go through PollOnce, which writes the
 * answers into the hub. Opened pushes and links end as a route queued in the hub or as an
 * immediate poll. When the account changes, StartAfresh stops the pollers and builds a new
 * refresher.
 */
#include "duels/runtime/duel_runtime.h"

#include <algorithm>

#include "backend/core/deep_link_handler.h"
#include "backend/core/pelm_services.h"
#include "backend/core/tokens/authenticate.h"
#include "backend/core/user/user_api_handler.h"
#include "backend/data/config/multiplayer_config.h"
#include "backend/data/config/remote_config_controller.h"
#include "backend/push/push.h"
#include "duels/core/duel_analytics.h"
#include "duels/core/duel_gate.h"
#include "duels/core/duel_messages.h"
#include "duels/hub/duel_hub.h"
#include "duels/service/pelm_duel_mapping.h"
#include "duels/service/pelm_duel_service.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/localization/localization.h"
#include "engine/scene/scenes.h"
#include "platform/deep_links.h"

namespace Brackenhold::Duels::DuelRuntime {
namespace {

namespace Facade = Pelm::Matches::Matches;
namespace Wire = Pelm::Matches::Logic;
using Core::DuelCode;
using Core::DuelMatch;

/// A link delivered again this soon is the same link.
constexpr double kLinkRepeatSeconds = 5;

struct State {
  Handle<Runner> runner;
  std::vector<std::shared_ptr<Wire::MatchPoller>> pollers;
  // Kept here as well as in the refresher, so that StartLobby can hand it to a replacement.
  bool lobbyShown = false;
  // Together with lastLinkAt, the last route that OnDeepLink queued, used to drop a repeat.
  DuelRoute lastLink;
  double lastLinkAt = 0;
  // The last non-empty link from the platform, which OnPelmDeepLink compares with the backend's.
  std::string engineUrl;
  // Set by ResetStatics. Resends look it up at each wait, so a new value takes effect from the
  // next wait.
  Wire::MatchesDelay resendDelay;
  /// Holds the handlers that the runtime subscribes, so that each is removed before it is added again.
  Object listener;
};

PerRun<State> state;

State& Runtime() { return *state; }

void PrunePollers() {
  std::erase_if(Runtime().pollers, [](const auto& poller) { return !poller || poller->Stopped(); });
}

// Each poller is stopped before the list is cleared, because Watch also gave it to its caller and
// dropping this reference alone would not end it.
void StopPollers() {
  for (const auto& poller : Runtime().pollers) {
    if (poller) poller->Stop();
  }
  Runtime().pollers.clear();
}

// Reads the gate and the hub's service afresh on each call, so a refresher built earlier follows a
// switch, a level or a service that changes later.
bool LobbyReady() {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  return Core::DuelGate::SwitchedOn() && Core::DuelGate::LevelUnlocked() && service && service->Ready();
}

// Replaces the hub's refresher, both at the first start and after an account change. The old one
// is stopped first, and the new one gets the remembered shown flag.
void StartLobby() {
  if (const auto old = DuelHub::Refresher()) old->Stop();
  const auto refresher = std::make_shared<Wire::LobbyRefresher>(
      [](CancellationToken cancellation) { return DuelHub::ReadLobbyOnce(cancellation); },
      [] { return DuelHub::Clock(); }, &LobbyReady, LobbySeconds);
  refresher->HandlerError = [](const std::exception_ptr& error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& failure) {
      Log::Warning("[Duels] Reading the lobby failed: {}", failure.what());
    }
  };
  refresher->SetShown(Runtime().lobbyShown);
  // The runner may be sleeping until the previous due time, so a changed one has to wake it.
  // During the first start there is no runner yet, hence the check.
  refresher->OnDueChanged.Add({&Runtime().listener, [] {
                                 if (Runner* runner = Runtime().runner.Get()) runner->LookAgain();
                               }});
  DuelHub::SetRefresher(refresher);
  // Tick switches itself off when the hub has no refresher, so the runner is woken once the new
  // one is in place.
  if (Runner* runner = Runtime().runner.Get()) runner->LookAgain();
}

// The pollers go first because they watch the previous account's matches. The lobby is then read
// at once if duels are enabled, without anyone waiting for the result.
void StartAfresh() {
  StopPollers();
  StartLobby();
  if (Enabled()) DuelHub::RefreshLobby().Forget();
}

// Called by both Start and the runner's activation. Removing first leaves a single subscription,
// so one event does not run OnServicesReady twice.
void ListenForServices() {
  Pelm::Core::PelmServices::OnServicesReady->RemoveAllOf(&Runtime().listener);
  Pelm::Core::PelmServices::OnServicesReady->Add({&Runtime().listener, [] { OnServicesReady(); }});
}

// Handles new details for the same user only. A change of account goes through OnServicesReady or
// OnPlayerRegistered.
void OnUserFilled(bool userChanged) {
  if (!userChanged) DuelHub::NotifyProfileChanged();
}

DuelRoute PushRouteOf(const Pelm::Push::Logic::PushMessage& message, bool opened) {
  return DuelPushRoute::FromPush(message.KindName.value_or(""), message.Ref, &message.Data, opened);
}

void OnForegroundPush(const Pelm::Push::Logic::PushMessage& message) {
  if (const std::optional<std::string_view> term = ForegroundToast(message, Core::DuelSession::MatchId())) {
    Core::DuelToast::ShowAbout(*term, PushRouteOf(message, false).MatchId);
  }
}

// A match that is still live only notes the change with its poller. One that has ended is polled
// at once, so that PollOnce can report Over and any MovedTo.
void OnMatchUpdated(const DuelMatch& match) {
  const std::shared_ptr<Wire::MatchPoller> poller = Facade::Watching(match.Id);
  if (!poller || poller->Stopped()) return;
  match.IsLive() ? poller->NoteChange() : poller->PollNow();
}

// The link is remembered before it is handled, so that the backend's copy of it can be recognised
// later. An empty link leaves the remembered one in place.
void OnEngineDeepLink(const std::string& link) {
  if (!link.empty()) Runtime().engineUrl = link;
  OnDeepLink(link);
}

void OnPelmDeepLink(const std::string& link) {
  if (!IsEngineLinkAgain(link, Runtime().engineUrl, Platform::DeepLinks::LaunchUrl())) OnDeepLink(link);
}

}  // namespace

void Runner::OnActivated() { ListenForServices(); }

void Runner::OnDeactivated() { Pelm::Core::PelmServices::OnServicesReady->RemoveAllOf(&Runtime().listener); }

// Sleeps between reads: with the next read due in 10 seconds, the next tick is asked for in 10
// seconds. Update comes first so that the wait is measured from the state it leaves.
void Runner::Tick() {
  const auto refresher = DuelHub::Refresher();
  if (!refresher) return SetTicking(false);
  refresher->Update();
  TickAgainIn(refresher->SecondsUntilDue());
}

void Runner::OnAppPaused(bool isPaused) {
  // The loop below uses the pollers without a null check, which holds only because pruning has
  // removed the null ones.
  PrunePollers();
  for (const auto& poller : Runtime().pollers) poller->SetPaused(isPaused);
  if (const auto refresher = DuelHub::Refresher()) refresher->SetPaused(isPaused);
}

bool SwitchedOn() { return Pelm::Config::MultiplayerConfigPrefs::IsDuelsEnabled(); }
bool Enabled() { return SwitchedOn() && DuelHub::Enabled(); }
bool BoostersEnabled() { return Pelm::Config::MultiplayerConfigPrefs::IsDuelBoostersEnabled(); }

Wire::MatchesDelay& ResendDelay() { return Runtime().resendDelay; }

// Handlers are removed by the address of the listener, which stays the same object while the
// fields around it are cleared.
void ResetStatics() {
  State& runtime = Runtime();
  runtime.runner = nullptr;
  runtime.pollers.clear();
  runtime.lobbyShown = false;
  runtime.lastLink = DuelRoute::None();
  runtime.lastLinkAt = 0;
  runtime.engineUrl.clear();
  runtime.resendDelay = [](double seconds, CancellationToken cancellation) {
    return Facade::WaitOrOnline(seconds, cancellation);
  };
  Pelm::Core::PelmServices::OnServicesReady->RemoveAllOf(&runtime.listener);
  Pelm::Core::UserApiHandler::OnUserFilled->RemoveAllOf(&runtime.listener);
  Pelm::Core::Authenticate::OnUserRegistered->RemoveAllOf(&runtime.listener);
  Pelm::Config::RemoteConfigController::OnDataFill->RemoveAllOf(&runtime.listener);
  Platform::DeepLinks::Activated().RemoveAllOf(&runtime.listener);
  Pelm::Core::DeepLinkHandler::OnDeepLinkActivated->RemoveAllOf(&runtime.listener);
  ResetPushStop();
}

void ListenForLinks() {
  Object* listener = &Runtime().listener;
  Platform::DeepLinks::Activated().RemoveAllOf(listener);
  Platform::DeepLinks::Activated().Add({listener, [](const std::string& link) { OnEngineDeepLink(link); }});
  Pelm::Core::DeepLinkHandler::OnDeepLinkActivated->RemoveAllOf(listener);
  Pelm::Core::DeepLinkHandler::OnDeepLinkActivated->Add(
      {listener, [](const std::string& link) { OnPelmDeepLink(link); }});
  // The launch link is passed in by hand after subscribing. If the platform event delivers it too
  // within five seconds, OnDeepLink drops the second one.
  OnEngineDeepLink(Platform::DeepLinks::LaunchUrl());
}

// Runs once, since a set runner ends it early. The order matters: the service is installed before
// the refresher that asks for it, and the refresher exists before the runner that ticks it.
void Start() {
  State& runtime = Runtime();
  if (runtime.runner) return;
  DuelHub::SetLanguage([] { return Localization::LanguageCode() == "fa" ? std::string("fa") : std::string("en"); });
  DuelHub::SetService(DuelServiceChoice::Create());
  // The answer is ignored, because at this point there is nothing to start afresh.
  DuelHub::SyncAccount(SafeAccount(), nullptr);
  StartLobby();
  // Added after StartLobby, as a Tick that found no refresher would switch ticking off.
  runtime.runner = Scenes::AddKeptNode("DuelRuntime").Add<Runner>();
  if (Core::DuelGate::SwitchedOn() && Core::DuelGate::LevelUnlocked()) {
    Pelm::Push::Push::UseGroup(Pelm::Push::Logic::PushGroup::Matches);
  }
  Object* listener = &runtime.listener;
  Pelm::Push::Push::OnMessageReceived().RemoveAllOf(listener);
  Pelm::Push::Push::OnMessageReceived().Add(
      {listener, [](const Pelm::Push::Logic::PushMessage& message) { OnForegroundPush(message); }});
  Pelm::Core::UserApiHandler::OnUserFilled->RemoveAllOf(listener);
  Pelm::Core::UserApiHandler::OnUserFilled->Add({listener, [](bool changed) { OnUserFilled(changed); }});
  Pelm::Core::Authenticate::OnUserRegistered->RemoveAllOf(listener);
  Pelm::Core::Authenticate::OnUserRegistered->Add(
      {listener, [](const Pelm::Core::TokenData&) { OnPlayerRegistered(); }});
  DuelHub::MatchUpdated().RemoveAllOf(listener);
  DuelHub::MatchUpdated().Add({listener, [](const DuelMatch& match) { OnMatchUpdated(match); }});
  // The answer is dropped here; OnRemoteConfigFilled, subscribed just below, is what acts on a
  // change.
  Core::DuelGate::SwitchChanged();
  Pelm::Config::RemoteConfigController::OnDataFill->RemoveAllOf(listener);
  Pelm::Config::RemoteConfigController::OnDataFill->Add({listener, [] { OnRemoteConfigFilled(); }});
  ListenForServices();
}

bool Started() { return Runtime().runner.Get() != nullptr; }

// Works before Start as well: the flag is stored, and StartLobby applies it to the refresher it
// builds.
void SetLobbyShown(bool shown) {
  Runtime().lobbyShown = shown;
  if (const auto refresher = DuelHub::Refresher()) refresher->SetShown(shown);
}

std::shared_ptr<Wire::MatchPoller> Watch(const std::string& matchId, std::optional<Core::DuelPresence> presence,
                                         const Object* owner) {
  if (!Started() || matchId.empty()) return nullptr;
  // Looks the service up at each call rather than capturing it, so a poller does not hold on to a
  // service that has been replaced.
  const auto ready = [] {
    const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
    return service && service->Ready();
  };
  std::shared_ptr<Wire::MatchPoller> poller = Facade::Watch(
      matchId, PelmDuelMapping::Presence(presence),
      [](Wire::MatchPollRequest request, CancellationToken cancellation) { return PollOnce(request, cancellation); },
      ready, owner);
  // The first poll comes after the poller's fast interval, not immediately.
  poller->PollIn(poller->Fast());
  // Pruning on each new watch keeps stopped pollers from piling up in the list.
  PrunePollers();
  Runtime().pollers.push_back(poller);
  return poller;
}

void PollNow(const std::string& matchId) {
  const std::shared_ptr<Wire::MatchPoller> poller = Facade::Watching(matchId);
  if (poller && !poller->Stopped()) poller->PollNow();
}

const std::vector<std::shared_ptr<Wire::MatchPoller>>& Pollers() { return Runtime().pollers; }

// Asks the service for one match, updates the hub and translates the answer for the poller. An
// answer that fits none of the cases stays Failed and keeps the server's retry time.
Task<Wire::MatchPoll> PollOnce(Wire::MatchPollRequest request, CancellationToken) {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  if (!service) co_return Wire::MatchPoll{.Outcome = Wire::MatchPollOutcome::Failed};
  const std::optional<DuelMatch> cached = DuelHub::Get(request.MatchId);
  // Sending the cached version lets the server answer NotModified. With version 7 cached, a normal
  // request sends 7, while a Full request or an empty cache sends none and so asks for the whole
  // match.
  const std::optional<int> version = request.Full || !cached ? std::nullopt : std::optional(cached->Version);
  const Core::DuelMatchResult answer =
      co_await service->Get(request.MatchId, version, PelmDuelMapping::Sent(request.Presence));
  // The service may be replaced during the wait, for example by an account change. The answer then
  // belongs to the old service and must not reach the hub.
  if (DuelHub::Service() != service) co_return Wire::MatchPoll{.Outcome = Wire::MatchPollOutcome::Failed};
  if (answer.Code == DuelCode::NotFound) {
    DuelHub::MarkGone(request.MatchId);
    co_return Wire::MatchPoll{.Outcome = Wire::MatchPollOutcome::Gone};
  }
  Wire::MatchPoll poll{.Outcome = Wire::MatchPollOutcome::Failed, .RetryAfterSeconds = answer.RetryAfterSeconds};
  // Presence comes from the match if there is one, otherwise from the answer itself. With neither,
  // OthersPlaying is left unset.
  const std::optional<Core::DuelPresence> presence =
      answer.Match ? std::optional(answer.Match->OpponentPresence) : answer.OpponentPresence;
  if (presence) poll.OthersPlaying = *presence == Core::DuelPresence::Playing;
  // Nothing new came, so Over and MovedTo are taken from the cached copy, and the retry time is
  // cleared because this counts as a success.
  if (answer.NotModified) {
    poll.Outcome = Wire::MatchPollOutcome::Unchanged;
    poll.RetryAfterSeconds.reset();
    if (cached) {
      poll.Over = !cached->IsLive();
      if (!cached->MovedTo.empty()) poll.MovedTo = cached->MovedTo;
    }
    co_return poll;
  }
  if (answer.Succeeded() && answer.Match) {
    DuelHub::Apply(*answer.Match);
    // The cached copy was taken before the request, so Apply does not disturb the comparison: 7
    // then 7 is Unchanged, while 7 then 8, or no cached match, is Changed.
    poll.Outcome = cached && cached->Version == answer.Match->Version ? Wire::MatchPollOutcome::Unchanged
                                                                      : Wire::MatchPollOutcome::Changed;
    poll.RetryAfterSeconds.reset();
    poll.Over = !answer.Match->IsLive();
    if (!answer.Match->MovedTo.empty()) poll.MovedTo = answer.Match->MovedTo;
    poll.PollSeconds = answer.Match->PollSeconds;
    poll.PollSecondsPlaying = answer.Match->PollSecondsPlaying;
    co_return poll;
  }
  // The hub keeps the answer that matches are off, while the poller still sees a failed poll.
  if (answer.Code == DuelCode::MatchesOff) DuelHub::Keep(answer);
  co_return poll;
}

bool OnPushOpened(const Pelm::Push::Logic::PushMessage* message) {
  if (!message || !DuelPushRoute::IsDuelKind(message->KindName.value_or(""))) return false;
  Core::DuelAnalytics::PushOpened(message->KindName.value_or(""));
  const DuelRoute route = PushRouteOf(*message, true);
  // A push about the match already on screen only polls it, instead of queueing a route to where
  // the player already is. The empty check keeps a push without a match from equalling a session
  // without one.
  if (!route.MatchId.empty() && route.MatchId == Core::DuelSession::MatchId()) {
    PollNow(route.MatchId);
  } else {
    DuelHub::QueueRoute(route);
  }
  return true;
}

// Gives none for a push that is not a duel's, for the match on screen and for a match known to be
// over. A match the hub does not hold still gets its term, with an Unknown origin.
std::optional<std::string_view> ForegroundToast(const Pelm::Push::Logic::PushMessage& message,
                                                const std::string& matchOnScreen) {
  const std::string kind = message.KindName.value_or("");
  if (!DuelPushRoute::IsDuelKind(kind)) return std::nullopt;
  const DuelRoute route = PushRouteOf(message, false);
  if (!route.MatchId.empty() && route.MatchId == matchOnScreen) return std::nullopt;
  const std::optional<DuelMatch> match = DuelHub::Get(route.MatchId);
  // A match known to be over stays over: its turn or nudge push came with its end, and "your turn" would be wrong.
  if (match && match->IsOver()) return std::nullopt;
  return DuelPushRoute::ForegroundTerm(kind, match ? match->Origin : Core::DuelOrigin::Unknown);
}

void OnDeepLink(const std::string& link) {
  const DuelRoute route = DuelLinks::RouteFor(link);
  if (route.IsNone()) return;
  State& runtime = Runtime();
  const double now = Time::RealtimeSinceStartup();
  // The same route at 100 s and 103 s is queued once, and again at 105 s. A dropped repeat does
  // not move lastLinkAt, so steady repeats cannot hold the route back for longer than five
  // seconds.
  if (route == runtime.lastLink && now - runtime.lastLinkAt < kLinkRepeatSeconds) return;
  runtime.lastLink = route;
  runtime.lastLinkAt = now;
  DuelHub::QueueRoute(route);
}

// True only while the engine's last link is still the launch link. Routes are compared rather than
// text, so two spellings of one destination match. There is no time limit, which covers a backend
// copy arriving after the window in OnDeepLink has passed.
bool IsEngineLinkAgain(const std::string& link, const std::string& engineLink, const std::string& launchUrl) {
  if (engineLink.empty() || engineLink != launchUrl) return false;
  const DuelRoute engineRoute = DuelLinks::RouteFor(engineLink);
  return !engineRoute.IsNone() && DuelLinks::RouteFor(link) == engineRoute;
}

// Runs on each fill of the config, but notifies listeners only on a change, or on a first answer
// while a route is queued.
void OnRemoteConfigFilled() {
  const bool changed = Core::DuelGate::SwitchChanged();
  const bool answered = Pelm::Config::MultiplayerConfigPrefs::ServerAnsweredThisBuild();
  // Checked even without a change, so duels that were off from the start stop their pushes too.
  // Requiring the server's answer keeps a mere local value from doing so, and the cast limits it
  // to the backend's service.
  if (answered && !Core::DuelGate::SwitchedOn() &&
      dynamic_cast<PelmDuelService*>(DuelHub::Service().get()) != nullptr) {
    StopPushes();
  }
  if (changed && Core::DuelGate::SwitchedOn()) {
    // Clears the flag so that a later switch-off in the same run can stop pushes again.
    ResetPushStop();
    Log::Info("[Duels] Remote config switched duels on.");
    Core::DuelGate::NotifyChanged();
    DuelHub::RefreshLobbyIfStale();
  } else if (changed) {
    Log::Info("[Duels] Remote config switched duels off: polls and duel pushes stop.");
    StopPollers();
    Core::DuelGate::NotifyChanged();
  } else if (Core::DuelGate::SwitchJustAnswered() && DuelHub::HasRoute()) {
    Core::DuelGate::NotifyChanged();
  }
}

std::string SafeAccount() {
  const Pelm::Core::UserInfo* record = DuelSelf::UserInfo();
  return record ? record->uuid : std::string();
}

void OnServicesReady() {
  // For an account the hub reports as unchanged, the pollers and the refresher carry on untouched.
  if (!DuelHub::SyncAccount(SafeAccount(), &DuelServiceChoice::Create)) return;
  Log::Info("[Duels] Another account signed in: duels start afresh.");
  StartAfresh();
}

void OnPlayerRegistered() {
  if (!DuelHub::ForgetAccount(&DuelServiceChoice::Create)) return;
  Log::Info("[Duels] A new player replaced the signed-in one: duels start afresh.");
  StartAfresh();
}

namespace Detail {

// Only Offline and NotReady are sent again, after the result's retry time. Anything else,
// including a refusal, counts as the server's answer and ends the sending.
Wire::ResendAdvice Resend(const Core::DuelResult& result) {
  if (result.Code == DuelCode::Offline || result.Code == DuelCode::NotReady) {
    return Wire::ResendAdvice::SendAgain(result.RetryAfterSeconds);
  }
  return Wire::ResendAdvice::Answered();
}

std::shared_ptr<Wire::ResendOptions> Options(std::function<bool()> wanted, std::function<void(bool)> sending,
                                             std::shared_ptr<Core::DuelMovePatience> patience) {
  // A missing wanted check counts as yes and a missing patience sets no limit. When both are
  // given, either can end the sending.
  const auto isWanted = [wanted, patience] { return (!wanted || wanted()) && (!patience || patience->Waiting()); };
  auto options =
      std::make_shared<Wire::ResendOptions>(Wire::ResendOptions::UntilAnswered(isWanted, std::move(sending)));
  // With 3 seconds of patience left, a 10 second wait becomes 3, and with none left it becomes 0.
  // std::clamp needs seconds to be zero or more.
  options->Delay = [patience](double seconds, CancellationToken cancellation) {
    // A wait never outlasts what the move's patience has left.
    const double wait = patience ? std::clamp(patience->SecondsLeft(), 0.0, seconds) : seconds;
    return ResendDelay()(wait, cancellation);
  };
  return options;
}

}  // namespace Detail

}  // namespace Brackenhold::Duels::DuelRuntime

namespace Brackenhold::Duels::DuelSelf {

// Turns the exception for an unreadable record into null, so each caller has to check. The pointer
// refers to the backend's own object and is read straight away here, not stored.
const Pelm::Core::UserInfo* UserInfo() {
  try {
    return &Pelm::Core::PelmServices::UserInfo();
  } catch (const std::exception&) {
    return nullptr;
  }
}

namespace {

// The two member pointers pick the same detail from the record and from the seat. No seat of mine,
// or a seat without a player, gives none.
std::optional<std::string> Mine(const Core::DuelMatch& match, std::string Pelm::Core::UserInfo::* ofRecord,
                                std::string Core::DuelPlayer::* ofSeat) {
  const Core::DuelSeat* seat = match.SeatAt(match.MySeat);
  if (!seat || !seat->Player) return std::nullopt;
  const Pelm::Core::UserInfo* record = UserInfo();
  // The uuid check keeps the current account's details off a seat held by another player. If the
  // record says "Ana" and the seat "Anna", the result is "Ana"; with an empty record name it is
  // "Anna".
  if (record && seat->Player->Uuid == record->uuid && !(record->*ofRecord).empty()) return record->*ofRecord;
  return (*seat->Player).*ofSeat;
}

}  // namespace

std::optional<std::string> Name(const Core::DuelMatch& match) {
  return Mine(match, &Pelm::Core::UserInfo::name, &Core::DuelPlayer::Name);
}

std::optional<std::string> AvatarAsset(const Core::DuelMatch& match) {
  return Mine(match, &Pelm::Core::UserInfo::avatar_asset, &Core::DuelPlayer::AvatarAsset);
}

}  // namespace Brackenhold::Duels::DuelSelf
