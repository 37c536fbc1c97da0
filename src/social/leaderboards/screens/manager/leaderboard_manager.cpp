/*
 * Builds the leaderboard parts around one shared context and passes the game's, the backend's and
 * the scenes' events on to them. `OnCreated` makes the parts and listens to the wired game events;
 * `OnStarted` clears the board state, starts the services and subscribes to the global events,
 * which `OnDestroyed` gives up again. `Init` reports the scores first and fetches boards from the
 * reports' callbacks. `_initialized` turns true only in `FirstFetches`, so until then `Init` can
 * run again.
 */
#include "social/leaderboards/screens/manager/leaderboard_manager.h"

#include "app/feedback/feedback_rewards.h"
#include "backend/core/pelm_services.h"
#include "backend/data/cloud_save/report_hold.h"
#include "backend/data/economy/economy.h"
#include "engine/scene/scenes.h"
#include "foundation/events/game_event_listener.h"
#include "foundation/logging/my_debug.h"
#include "foundation/scene_names.h"
#include "social/leaderboards/library/additional_leaderboard_service.h"
#include "social/leaderboards/library/leaderboard_service_provider.h"
#include "social/leaderboards/library/weekly_leaderboard_service_provider.h"
#include "social/leaderboards/screens/manager/guarded.h"

namespace Brackenhold::Social::Leaderboards {
namespace {

namespace AllTime = Library::LeaderboardServiceProvider;
namespace Weekly = Library::WeeklyLeaderboardServiceProvider;
namespace PelmServices = Pelm::Core::PelmServices;

}  // namespace

LeaderboardManager::LeaderboardManager(Wiring wiring) : _wiring(std::move(wiring)) {}

LeaderboardManager::~LeaderboardManager() = default;

void LeaderboardManager::OnCreated() {
  // The order matters: the context refers to the scores, and each later part is handed references
  // to the ones made before it. The fields are declared in the same order, so they are destroyed
  // in reverse and no part outlives what it refers to.
  _scores = std::make_unique<LeaderboardScoreProvider>(_wiring.scores);
  _context = std::make_unique<LeaderboardContext>(LeaderboardContext{.host = *this,
                                                                     .scores = *_scores,
                                                                     .history = _wiring.leaderboardSnapshotHistory,
                                                                     .leaderboardVariable = _wiring.leaderboardVariable,
                                                                     .ids = _wiring.ids,
                                                                     .ownProfile = _wiring.ownProfile,
                                                                     .avatarOf = _wiring.avatarOf});
  _reports = std::make_unique<LeaderboardReports>(*_context);
  _boards = std::make_unique<LeaderboardBoards>(*_context, *_reports);
  _rankup = std::make_unique<LeaderboardRankupCheck>(*_context, *_reports, *_boards);
  _prizes = std::make_unique<LeaderboardPrizes>(*_context, _wiring.prizes);

  // The handlers reach the parts through `this`, so they are attached only once all parts exist.
  // The level and experience variables are references and must be wired; the events below are
  // pointers, and a null one just leaves its feature without a trigger.
  Listen(this, _wiring.playerLevelInfo.onValueSet,
         [this](const Game::PlayerLevelInfo& info) { _reports->UpdateGlobalLeaderboard(info); });
  Listen(this, _wiring.xp.changed, [this](Game::ResourceVariable* xp) { _reports->UpdateWeeklyLeaderboard(xp); });
  if (_wiring.submitNewRecord) {
    Listen(this, *_wiring.submitNewRecord,
           [this](const Game::GameRecord& record) { _reports->OnGameRecordSubmitted(record); });
  }
  if (_wiring.fetchLeaderboardGameEvent)
    Listen(this, *_wiring.fetchLeaderboardGameEvent, &LeaderboardManager::FetchRequestedLeaderboard);
  if (_wiring.fetchRankupGameEvent)
    Listen(this, *_wiring.fetchRankupGameEvent, &LeaderboardManager::FetchRankUpRequestedLeaderboard);
  if (_wiring.claimRewardGameEvent) {
    Listen(this, *_wiring.claimRewardGameEvent,
           [this](const Meta::Shop::RewardDefinition& reward) { _prizes->OnRewardGranted(reward); });
  }
}

void LeaderboardManager::OnStarted() {
  // History and board variable are emptied before `Init` can start a fetch that fills them.
  if (_wiring.leaderboardSnapshotHistory) _wiring.leaderboardSnapshotHistory->ResetRuntimeState();
  _wiring.leaderboardVariable.SetValue(LeaderboardModel());
  AllTime::Initialize();
  Weekly::Initialize();
  // Must come before the subscriptions below, because `Init` removes its own handler from
  // `OnServicesReady`. Called after them, it would also remove the second chance: if this first
  // try does not get as far as `FirstFetches`, the handler added next runs `Init` again when the
  // services become ready.
  if (!_initialized) Init();

  // Removing before adding keeps a single subscription even if the component is started more than
  // once.
  PelmServices::OnServicesReady->Remove({this, &LeaderboardManager::Init});
  PelmServices::OnServicesReady->Add({this, &LeaderboardManager::Init});
  PelmServices::OnInitializationFailed->Remove({this, &LeaderboardManager::OnPelmInitializationFailed});
  PelmServices::OnInitializationFailed->Add({this, &LeaderboardManager::OnPelmInitializationFailed});

  // Takes the ids from the same wiring that filled the context, so the service and the parts'
  // lookups agree on them, and registers them before the additional sync starts.
  Library::AdditionalLeaderboardService::RegisterBoards({_wiring.ids.overallXpLeaderboardId,
                                                         _wiring.ids.dailyChallengeLeaderboardId,
                                                         _wiring.ids.journeyLevelLeaderboardId});
  _reports->StartAdditionalSync();

  Pelm::CloudSave::OnReportsReleased->RemoveAllOf(this);
  Pelm::CloudSave::OnReportsReleased->Add({this, &LeaderboardManager::ReportAllScores});
  Scenes::Loaded().RemoveAllOf(this);
  Scenes::Loaded().Add({this, &LeaderboardManager::OnSceneLoaded});
  App::FeedbackRewards::RewardQueued().RemoveAllOf(this);
  App::FeedbackRewards::RewardQueued().Add({this, [this] { _prizes->ShowRateUsRewardNow(); }});
}

void LeaderboardManager::OnDestroyed() {
  // The parts exist only after `OnCreated`, hence the null checks.
  if (_reports) _reports->Stop();
  if (_rankup) _rankup->ClearRankupCallbacks();
  PelmServices::OnServicesReady->Remove({this, &LeaderboardManager::Init});
  PelmServices::OnInitializationFailed->Remove({this, &LeaderboardManager::OnPelmInitializationFailed});
  Pelm::CloudSave::OnReportsReleased->RemoveAllOf(this);
  Scenes::Loaded().RemoveAllOf(this);
  App::FeedbackRewards::RewardQueued().RemoveAllOf(this);
  // This subscription is made by `LeaderboardPrizes::CheckForWeeklyReward` with the manager as its
  // owner; left in place, it would call into prizes that are gone.
  Pelm::Economy::OnEconomyInitialized->RemoveAllOf(this);
}

void LeaderboardManager::Init() {
  if (_initialized) return;
  PelmServices::OnServicesReady->Remove({this, &LeaderboardManager::Init});
  PelmServices::OnInitializationFailed->Remove({this, &LeaderboardManager::OnPelmInitializationFailed});
  // The marathon fetches wait for the report's callback, so that the boards are asked for after
  // the player's score was sent.
  _reports->ReportGlobal(Guarded<>(this, [this] { FirstFetches(); }), {});
  // The weekly part does not depend on the global report's callback; a disabled weekly board skips
  // only what follows.
  if (!Weekly::WeeklySettings().isEnabled) return;
  _scores->SetMergeXpWeeklyData();
  _reports->ReportWeekly(Guarded<>(this,
                                   [this] {
                                     // Fetched after the report like the marathon boards, but the
                                     // result goes only into the snapshot history and is not
                                     // published to the screens' variable.
                                     _boards->FetchWeekly(Weekly::WeeklySettings().IsRelative(),
                                                          [this](const LeaderboardModel& model) {
                                                            if (auto* history = _context->history) {
                                                              history->UpdateCurrentSnapshot(LeaderboardType::Weekly,
                                                                                             model);
                                                            }
                                                          },
                                                          {});
                                   }),
                         {});
}

void LeaderboardManager::FirstFetches() {
  if (LeaderboardBoards::IsMarathonAvailable()) {
    // Files each board under its own type, so both marathon fetches can share it. Without a
    // history the model is simply not recorded.
    auto record = [this](const LeaderboardModel& model) {
      if (auto* history = _context->history) history->UpdateCurrentSnapshot(model.leaderboardType, model);
    };
    // The relative board is recorded and also published; the global one below is only recorded.
    _boards->FetchMarathon(LeaderboardType::Relative, true,
                           [this, record](const LeaderboardModel& model) {
                             record(model);
                             _boards->Publish(model);
                           },
                           {});
    _boards->FetchMarathon(LeaderboardType::Global, false, record, {});
  }
  // Neither the event nor the flag waits for the fetches' callbacks, and both come even when the
  // marathon is unavailable. A listener must not take the event as a sign that a board is loaded.
  if (_wiring.onLeaderboardInitialized) _wiring.onLeaderboardInitialized->Raise();
  _initialized = true;
}

void LeaderboardManager::ReportAllScores() { _reports->ReportAllScores(); }

void LeaderboardManager::FetchRequestedLeaderboard(LeaderboardType type, const OnLeaderboardFetched& onSuccess,
                                                   const OnLeaderboardFailed& onFailed) {
  _boards->FetchRequestedLeaderboard(type, onSuccess, onFailed);
}

void LeaderboardManager::FetchRankUpRequestedLeaderboard(const LeaderboardFetchModel& request) {
  _rankup->FetchRankUpRequestedLeaderboard(request);
}

void LeaderboardManager::OnSceneLoaded(const Scene& scene) {
  // Clearing comes first. The menu check below raises popups and notes them as waiting; clearing
  // afterwards would forget them, and a claim would then no longer lower its counter, so the same
  // prize would be offered again.
  _prizes->OnSceneLoaded();
  if (scene.name == SceneNames::kMenu) _prizes->CheckForWeeklyReward();
}

// Only logs. The `OnServicesReady` handler stays subscribed, so services that become ready later
// still lead to `Init`.
void LeaderboardManager::OnPelmInitializationFailed(const Pelm::Core::PelmException& exception) {
  MyDebug::Info("[LeaderboardManager] PelmServices initialization failed: {} - {}", EnumName(exception.ErrorCode),
                exception.what());
}

}  // namespace Brackenhold::Social::Leaderboards
