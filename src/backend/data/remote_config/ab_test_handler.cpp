/*
 * Places the player in at most one A/B test arm at a time and lays that arm's value over the
 * cached remote configuration. `InitializeAbTesting` reads the challengers, enters the saved arm
 * again if it is still listed, and otherwise keeps the unseen ones on offer. From then on,
 * analytics events reach `ActivateAbTestingExperiment`, which draws among the challengers that
 * wait for that event. A cohort is saved in `ABTestingPrefs` and reported to analytics, at once or
 * after analytics has started. The functions share the per-run `state`.
 */
#include "backend/data/remote_config/ab_test_handler.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "backend/core/pelm_services.h"
#include "backend/core/user/user_api_handler.h"
#include "backend/data/remote_config/ab_testing_prefs.h"
#include "backend/data/remote_config/challenger.h"
#include "backend/data/remote_config/remote_config_prefs.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::RemoteConfig::ABTestHandler {
namespace {

constexpr std::string_view AbTestingExperimentsParentKey = "ABTesting";
constexpr const char* SessionStartEventName = "session_start";
constexpr std::string_view CohortIdPropertyKey = "cohort_id";
constexpr const char* kCohortSegmentName = "ABTestingCohortID";
constexpr int kCohortDimension = 3;

struct State {
  bool abTestingInitialized = false;
  std::vector<Challenger> challengers;
  std::vector<std::string> seenChallengers;
  /// The player is in no arm, and some are still to be offered.
  bool canAcceptChallengers = false;
  // Holds a cohort until analytics has taken it; a newer one replaces it, so only the latest is
  // sent.
  std::optional<std::string> pendingCohortIdForAnalytics;
};

PerRun<State> state;

// Missing or invalid experiments give an empty list instead of an exception, and the player then
// ends up in `NoCohortName`.
std::vector<Challenger> ReadChallengers(const Json& experiments) {
  if (experiments.IsNull()) {
    MyDebug::LogError("ABTesting experiments key not found in remote config; proceeding with empty A/B config.");
    return {};
  }
  try {
    return FromJson<ABTestingConfig>(experiments).Challengers;
  } catch (const JsonError& error) {
    MyDebug::LogException(
        JsonError(fmt::format("AbTestingConfig is not valid - {} ({})", experiments.ToString(), error.what())));
    return {};
  }
}

bool WasSeen(const Challenger& challenger) {
  return std::ranges::count(state->seenChallengers, challenger.ChallengerId) > 0;
}

void TryFlushPendingCohortSegmentation() {
  std::optional<std::string>& pending = state->pendingCohortIdForAnalytics;
  if (!pending || !AnalyticsManager::InitCalled()) return;
  MyDebug::Info("Flushing deferred analytics cohort segmentation: {}", *pending);
  try {
    AnalyticsManager::UserSegmentation(kCohortSegmentName, *pending, kCohortDimension);
    // Cleared only once the call has returned: if it throws, the cohort still waits for the next
    // flush.
    pending.reset();
  } catch (const std::exception& error) {
    MyDebug::LogWarning("Failed to flush deferred analytics cohort segmentation: {}", error.what());
  }
}

void ReportCohortToAnalytics(std::string_view cohort) {
  MyDebug::Info("Current experiment changed to {}", cohort);
  if (AnalyticsManager::InitCalled()) {
    // An older cohort that still waits must not follow this one.
    state->pendingCohortIdForAnalytics.reset();
    AnalyticsManager::UserSegmentation(kCohortSegmentName, std::string(cohort), kCohortDimension);
  } else {
    state->pendingCohortIdForAnalytics = cohort;
    MyDebug::Info("Deferring analytics cohort segmentation: {}", cohort);
  }
}

void RecordCohortInPelm(std::string_view cohort) {
  if (!Core::PelmServices::Ready()) return;
  Core::UserApiHandler::UpdatePlayerInfo().WithInternalProperty(CohortIdPropertyKey, cohort).Forget();
}

void HandleCohortChange(std::string_view cohort) {
  ABTestingPrefs::SetLastExperimentId(cohort);
  ReportCohortToAnalytics(cohort);
  RecordCohortInPelm(cohort);
}

// Works on a copy of the cached answer and sets one key under `UserDefinedParentKey`, so the other
// keys there keep their values.
void ManipulateRemoteConfig(const Challenger& arm) {
  Json answer = RemoteConfigPrefs::CachedRemoteConfigData();
  answer.Set(UserDefinedParentKey, Json(answer[UserDefinedParentKey]).Set(arm.KeyToChallenge, arm.StringConfig));
  RemoteConfigPrefs::SetCachedRemoteConfigData(std::move(answer));
}

// The flag is cleared before the cohort is reported, so an analytics event sent by that reporting
// cannot start a second draw.
void Enter(const Challenger& arm) {
  state->canAcceptChallengers = false;
  ManipulateRemoteConfig(arm);
  HandleCohortChange(arm.ChallengerId);
}

void HandleBasicAbTestingTasks() {
  state->seenChallengers = ABTestingPrefs::GetSeenChallengers();
  // Looked up before the seen challengers are erased: an arm entered through a draw was itself
  // recorded as seen, so the reverse order would throw the player out of it.
  const auto current =
      std::ranges::find(state->challengers, ABTestingPrefs::GetLastExperimentId(), &Challenger::ChallengerId);
  if (current != state->challengers.end()) return Enter(*current);

  std::erase_if(state->challengers, WasSeen);
  state->canAcceptChallengers = !state->challengers.empty();
  if (!state->canAcceptChallengers) HandleCohortChange(NoCohortName);
}

std::vector<Challenger> WaitingFor(std::string_view activationEvent) {
  std::vector<Challenger> waiting = state->challengers;
  std::erase_if(waiting, [&](const Challenger& challenger) { return challenger.ActivationEvent != activationEvent; });
  return waiting;
}

}  // namespace

void InitializeAbTesting(const Json& remoteConfigData) {
  if (!AnalyticsManager::InitCalled()) {
    MyDebug::LogWarning(
        "AnalyticsManager not initialized yet. Proceeding with A/B testing; will defer cohort segmentation to "
        "analytics until ready.");
  }
  // The argument may be part of the cached answer, which entering an arm replaces: it is not used after this line.
  state->challengers = ReadChallengers(remoteConfigData[AbTestingExperimentsParentKey]);
  HandleBasicAbTestingTasks();

  // Initialisation can run again with a new answer, but the handlers are added only the first
  // time; twice would handle each event twice.
  if (!std::exchange(state->abTestingInitialized, true)) {
    AnalyticServiceProvider::OnEventSent->Add(&ActivateAbTestingExperiment);
    AnalyticsManager::OnInitCalled->Add(&TryFlushPendingCohortSegmentation);
  }
  // A `session_start` sent before the handler was added went unheard, so its challengers get their
  // draw here.
  if (!WaitingFor(SessionStartEventName).empty()) ActivateAbTestingExperiment(SessionStartEventName);
  TryFlushPendingCohortSegmentation();
}

void ActivateAbTestingExperiment(const std::string& activationEvent) {
  if (!state->abTestingInitialized) return MyDebug::Info("a/b testing is not yet initialized");
  if (!state->canAcceptChallengers) return;

  const std::vector<Challenger> candidates = WaitingFor(activationEvent);
  if (const std::optional<Challenger> arm = PickAChallenger(candidates)) {
    Enter(*arm);
  } else {
    HandleCohortChange(NoCohortName);
  }
  // The candidates all count as seen, not just the one drawn, so the next initialisation does not
  // offer the others again. With A and B waiting and A drawn, both are stored, and A is found
  // again through its saved id.
  for (const Challenger& candidate : candidates) {
    if (!WasSeen(candidate)) state->seenChallengers.push_back(candidate.ChallengerId);
  }
  ABTestingPrefs::SetSeenChallengers(state->seenChallengers);
}

}  // namespace Brackenhold::Pelm::RemoteConfig::ABTestHandler
