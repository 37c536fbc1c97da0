/*
 * Drives a fetch from the backend's readiness to filled config models. A request marks itself as
 * running and waits for one answer, whose models are then made over several frames and put in
 * place together before subscribers are told. A failed answer fills the models too, and schedules
 * another try with a growing delay while the services are ready. The running mark, the time of the
 * last attempt and the success flag decide whether a new request may start, so each path that ends
 * or abandons a fetch must reset them.
 */
#include "backend/data/config/remote_config_controller.h"

#include <algorithm>
#include <utility>

#include "backend/core/pelm_services.h"
#include "backend/data/config/config_fill.h"
#include "backend/data/config/multiplayer_config.h"
#include "backend/data/remote_config/remote_config.h"
#include "engine/core/format.h"
#include "engine/core/waits.h"
#include "engine/scene/scenes.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::Config {
namespace {

namespace PelmServices = Pelm::Core::PelmServices;
namespace RemoteConfig = Pelm::RemoteConfig;

// Serves both as the age at which a new call may override a running fetch and as the limit for
// `IsFetchStuck`.
constexpr double FetchTimeoutSeconds = 15;
constexpr int kRetryStepSeconds = 5;
constexpr int kMaxRetrySeconds = 30;
constexpr const char* kRetryCall = "RetryFetchIfNeeded";

PerRun<Handle<RemoteConfigController>> instance;
PerRun<bool> dataFilledOnce;

void InvokeOnDataFill() {
  // Subscribers may add or remove others while they run, so the loop goes over a snapshot; the
  // `removed` test then skips one that an earlier subscriber took off.
  const auto subscriptions = RemoteConfigController::OnDataFill->Snapshot();
  if (!subscriptions) return;
  for (const auto& subscription : *subscriptions) {
    try {
      if (!subscription->removed) subscription->delegate();
    } catch (const std::exception& error) {
      MyDebug::LogError("RemoteConfig: OnDataFill subscriber threw: {}", error.what());
    }
  }
}

}  // namespace

bool RemoteConfigController::DataFilledOnce() { return *dataFilledOnce; }

void RemoteConfigController::OnCreated() {
  if (*instance) return GetNode().Destroy();
  *instance = this;
  Scenes::KeepAcrossLoads(GetNode());
  // The fill's readers come at once after it, in the frame that takes the answer; the stored copies they read are
  // read now, while the game starts. The shop's catalogue takes the best part of a millisecond.
  LoadStoredModels();
  // The services may have become ready before this component existed, so it does not rely on the
  // event alone.
  if (PelmServices::Ready()) FetchConfig();
  PelmServices::OnServicesReady->Add({this, &RemoteConfigController::FetchConfigOnReady});
  PelmServices::OnInitializationFailed->Add({this, &RemoteConfigController::OnPelmServicesFailed});
}

void RemoteConfigController::FetchConfig() {
  // A call 4 seconds after the last request returns here; one after 16 seconds warns and sends
  // another.
  if (_fetchCalled) {
    const double seconds = SecondsSinceLastFetch();
    if (seconds < FetchTimeoutSeconds) {
      return MyDebug::Verbose("RemoteConfig: Fetch already in progress for {:.1f}s, waiting for completion", seconds);
    }
    MyDebug::LogWarning("RemoteConfig: Previous fetch attempt timed out after {:.1f}s, forcing retry", seconds);
  }
  MyDebug::Info("RemoteConfig: Starting fetch attempt - PelmServices.Ready: {}, Success: {}, DataFilled: {}",
                ToText(PelmServices::Ready()), ToText(_successfullyFetched), ToText(DataFilledOnce()));
  // Both are set before the request, so that an answer arriving within the call would still find
  // them to clear.
  _fetchCalled = true;
  _lastFetchAttempt = DateTime::UtcNow();

  // A fetch that is still running answers for this one too, and its answer must count once.
  const Delegate<bool> onAnswer{this, &RemoteConfigController::OnServerAnswer};
  if (!RemoteConfig::OnServerAnswer->Contains(onAnswer)) RemoteConfig::OnServerAnswer->Add(onAnswer);
  RemoteConfig::FetchConfig(GetCustomProperties());
}

void RemoteConfigController::FetchConfigOnReady() {
  if (_successfullyFetched && DataFilledOnce()) {
    return MyDebug::Verbose("RemoteConfig: Already successfully fetched and data filled, skipping");
  }
  if (_retryCount > 0)
    MyDebug::Verbose("RemoteConfig: PelmServices ready - resetting retry count from {} to 0", _retryCount);
  _retryCount = 0;
  MyDebug::Verbose("RemoteConfig: PelmServices ready, attempting to fetch config (Success: {}, DataFilled: {})",
                   ToText(_successfullyFetched), ToText(DataFilledOnce()));
  // Clears the mark of a running fetch, as `FetchConfig` would otherwise turn back for up to 15
  // seconds.
  _fetchCalled = false;
  FetchConfig();
}

void RemoteConfigController::OnPelmServicesFailed(const Pelm::Core::PelmException& error) {
  if (_successfullyFetched) {
    return MyDebug::Verbose(
        "RemoteConfig: PelmServices failed but we already successfully fetched, keeping current state. Error: {}",
        error.what());
  }
  MyDebug::Info(
      "RemoteConfig: PelmServices failed and we haven't successfully fetched yet, resetting state for retry. Error: {}",
      error.what());
  // Drops the running fetch and the pending retry, which leaves the next start to the ready event
  // or another caller.
  ForgetFetch();
  CancelCalls(kRetryCall);
}

// Making every model from the answer takes more than a frame has room for at the start. The models are made a few a
// frame and all put in place at once, so that the game sees the answer whole, as if it had come those frames later.
// An answer that comes while the last one's fill is being made takes that one first, in its order.
void RemoteConfigController::OnServerAnswer(bool success) {
  // Pairs with the `Contains` test in `FetchConfig`: one subscription, one answer.
  RemoteConfig::OnServerAnswer->RemoveAllOf(this);
  // From here a new fetch may start, although this answer's models are not made yet.
  ForgetFetch();
  if (_answersFill) {
    // The routine must stop first, since `TakeAnswer` empties the fill that it works on. Both must
    // come before `_answerSucceeded` is overwritten, which still belongs to the older answer.
    StopRoutine(_makingFill);
    TakeAnswer();
  }
  _answerSucceeded = success;
  _answersFill.emplace(RemoteConfig::UserDefinedConfigs(), RemoteConfig::ExchangeRates());
  _makingFill = StartRoutine(MakeAnswersFill());
}

// Each of its frames takes the network's answer, and leaves no room for work that can wait: not even for a step that
// resumes in it before the fill does.
Routine RemoteConfigController::MakeAnswersFill() {
  PassOverThisFrame();
  while (_answersFill->MakeSome()) {
    PassOverNextFrame();
    co_await NextFrame();
  }
  TakeAnswer();
}

void RemoteConfigController::TakeAnswer() {
  // Empties the member before any subscriber runs, so a later answer does not take this fill for
  // one still being made.
  StagedFill fill = std::move(*std::exchange(_answersFill, std::nullopt));
  if (_answerSucceeded) {
    OnFetchSucceeded(fill);
  } else {
    OnFetchFailed(fill);
  }
}

void RemoteConfigController::OnFetchSucceeded(StagedFill& fill) {
  MyDebug::Info("RemoteConfig: Fetch succeeded, processing data");
  // Noted before the fill, so that a subscriber asking `IsDuelsEnabled` already finds this build
  // answered.
  MultiplayerConfigPrefs::NoteServerAnswered();
  PutInPlace(fill);
  _retryCount = 0;
  _fetchFailedWarningLogged = false;
  _successfullyFetched = true;
  CancelCalls(kRetryCall);
}

void RemoteConfigController::OnFetchFailed(StagedFill& fill) {
  // The warning comes with the third failure in a row and then not again until a success clears
  // the flag.
  if (++_retryCount > 2 && !_fetchFailedWarningLogged) {
    _fetchFailedWarningLogged = true;
    MyDebug::LogWarning("RemoteConfig: Fetch failed at least twice, using default values");
  }
  // Done on failure as well, so `DataFilledOnce` turns true and waiting subscribers go on without
  // the server.
  PutInPlace(fill);
  if (_successfullyFetched || !PelmServices::Ready()) return;

  // Waits 5 seconds after the first failure, 10 after the second, and 30 from the sixth on.
  const int seconds = std::min(_retryCount * kRetryStepSeconds, kMaxRetrySeconds);
  MyDebug::Info("RemoteConfig: Scheduling retry #{} in {} seconds", _retryCount + 1, seconds);
  // Keeps at most one retry pending.
  CancelCalls(kRetryCall);
  CallLater(seconds, {this, &RemoteConfigController::RetryFetchIfNeeded}, kRetryCall);
}

void RemoteConfigController::RetryFetchIfNeeded() {
  if (_successfullyFetched)
    return MyDebug::Verbose("RemoteConfig: Skipping retry - fetch succeeded since retry was scheduled");
  // Another fetch is already running; if it fails, its own answer schedules the next retry.
  if (_fetchCalled) {
    if (!PelmServices::Ready()) MyDebug::Verbose("RemoteConfig: Skipping retry - PelmServices no longer ready");
    return;
  }
  MyDebug::Info("RemoteConfig: Executing retry #{} after previous failure", _retryCount + 1);
  FetchConfig();
}

// Makes all the models within this call instead of spreading them over frames.
void RemoteConfigController::FillDataFromRemote() {
  StagedFill fill(RemoteConfig::UserDefinedConfigs(), RemoteConfig::ExchangeRates());
  PutInPlace(fill);
}

// The order matters: models first, then the flag, then the subscribers, who may read both.
void RemoteConfigController::PutInPlace(StagedFill& fill) {
  MyDebug::Verbose("Filling data");
  fill.PutInPlace();
  *dataFilledOnce = true;
  InvokeOnDataFill();
}

void RemoteConfigController::ForceRefresh() {
  RemoteConfigController* controller = instance->Get();
  if (!controller) return;
  MyDebug::Verbose("RemoteConfig: Force refresh requested - bypassing all checks");
  // Without this a failed refresh would not be retried. It also keeps `FetchConfigOnReady` from
  // skipping when the services are not ready yet.
  controller->_successfullyFetched = false;
  controller->ForgetFetch();
  if (!PelmServices::Ready())
    return MyDebug::LogWarning("RemoteConfig: Force refresh requested but PelmServices not ready");
  controller->FetchConfig();
}

bool RemoteConfigController::IsFetchStuck() {
  const RemoteConfigController* controller = instance->Get();
  return controller && controller->_fetchCalled && controller->SecondsSinceLastFetch() > FetchTimeoutSeconds;
}

std::string RemoteConfigController::GetDiagnosticInfo() {
  const RemoteConfigController* controller = instance->Get();
  if (!controller) return "RemoteConfigController instance is null";
  return Format(
      "DataFilledOnce: {0}, SuccessfullyFetched: {1}, FetchCalled: {2}, RetryCount: {3}, "
      "TimeSinceLastFetch: {4:F1}s, PelmServices.Ready: {5}",
      DataFilledOnce(), controller->_successfullyFetched, controller->_fetchCalled, controller->_retryCount,
      controller->SecondsSinceLastFetch(), PelmServices::Ready());
}

// A callback that throws costs only the properties; the fetch still goes out with an empty object.
Json RemoteConfigController::GetCustomProperties() const {
  try {
    return _customProperties();
  } catch (const std::exception& error) {
    MyDebug::LogWarning("RemoteConfig: Failed to build custom properties, sending none. Error: {}", error.what());
    return Json::Object();
  }
}

double RemoteConfigController::SecondsSinceLastFetch() const {
  return (DateTime::UtcNow() - _lastFetchAttempt).TotalSeconds();
}

// After this `SecondsSinceLastFetch` counts from the earliest date, so its value means something
// only while `_fetchCalled` is true.
void RemoteConfigController::ForgetFetch() {
  _fetchCalled = false;
  _lastFetchAttempt = DateTime::Min();
}

}  // namespace Brackenhold::Pelm::Config
