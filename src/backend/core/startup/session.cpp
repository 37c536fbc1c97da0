#include "backend/core/startup/session.h"

#include <fmt/format.h>

#include <cmath>

#include "backend/core/deep_link_handler.h"
#include "backend/core/errors/failures.h"
#include "backend/core/pelm_services.h"
#include "backend/core/startup/init_failure_code.h"
#include "backend/core/tokens/auth_request_exception.h"
#include "backend/core/tokens/authenticate.h"
#include "backend/core/tokens/jwt_utils.h"
#include "backend/core/user/user_api_handler.h"
#include "backend/core/user/user_prefs.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/net/http.h"
#include "engine/scene/node.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::Core {
namespace {

constexpr TimeSpan kOfflineGracePeriod = TimeSpan::FromMinutes(5);
constexpr int kQuietRetries = 3;
constexpr int kBroadcastChecks = 5;
constexpr double kBroadcastCheckSeconds = 0.1;
/// More than a frame's rounding or a network clock's small correction.
constexpr double kClockJumpSeconds = 60;

/// Whether the task ended within the time a caller waits; its failure is thrown. A late task runs on.
Task<bool> AwaitWithDeadline(Task<> task, CancellationToken cancellation) {
  const CancellationSource deadline(cancellation);
  co_await WhenAny({task, Delay(2.0 * UserPrefs::RequestTimeout(), deadline.Token())});
  deadline.Cancel();
  if (task.IsRunning()) {
    cancellation.ThrowIfCanceled();
    co_return false;
  }
  task.Result();
  co_return true;
}

/// A subscriber that throws does not keep the others from hearing.
template <class... Args>
void RaiseGuarded(const Event<Args...>& event, std::string_view name, const Args&... args) {
  const auto subscriptions = event.Snapshot();
  if (!subscriptions) return;
  for (const auto& subscription : *subscriptions) {
    try {
      if (!subscription->removed) subscription->delegate(args...);
    } catch (const std::exception& error) {
      MyDebug::LogError("Pelm-Core: Exception in {} handler: {}: {}", name, TypeNameOf(std::current_exception()),
                        error.what());
    }
  }
}

std::exception_ptr Canceled(const char* why) {
  return std::make_exception_ptr(PelmException(why, PelmExceptionErrorCode::Canceled));
}

}  // namespace

void Session::StartInstance() {
  UserPrefs::ResetSetInMemoryCache();
  Authenticate::ResetFailurePolicy();
  UserApiHandler::OnUserFilled->Add({this, &Session::OnUserChanged});
  Authenticate::OnUserRegistered->Add({this, &Session::OnUserRegistered});
  if (UserPrefs::DeepLinkActivated() && !DeepLinkHandler::Instance()) GetNode().Add<DeepLinkHandler>();
}

bool Session::BasicReady() const { return _initSucceeded && !UserPrefs::UserInfoInstance().uuid.empty(); }

Task<> Session::InitializeOnMainThreadAsync(CancellationToken cancellation) {
  // Whoever starts an attempt now is waiting for a ready event.
  if (!Ready()) _readyBroadcasted = false;
  _queue.CleanupExpiredRequests();

  const bool queued = !Authenticate::StoppedError() && _retrySchedule.InCooldown(Time::MonotonicSeconds());
  const std::exception_ptr failure =
      co_await FailureOf(queued ? WaitOutCooldown(cancellation) : Initialize(cancellation));
  if (!failure || !IsAlive()) co_return;
  if (FailureAs<OperationCanceled>(failure)) cancellation.ThrowIfCanceled();

  // Only a start that ran can count as failed: callers who poll would otherwise put the retry off for ever.
  if (!queued && !FailureAs<InitWaitTimeoutException>(failure)) {
    HandleInitializationFailure(failure);
  } else if (failure != _lastInitFailureException && !Authenticate::StoppedError()) {
    RaiseInitializationFailed(failure).Forget();
  }
}

Task<> Session::WaitOutCooldown(CancellationToken cancellation) {
  const Task<> place = _queue.Join();
  const Task<bool> answered = AwaitWithDeadline(place, cancellation);
  co_await FailureOf(answered);
  _queue.Leave(place);
  if (!answered.Result()) throw InitWaitTimeoutException("Initialization timed out during cooldown wait");
}

Task<> Session::Initialize(CancellationToken cancellation) {
  Authenticate::ThrowIfStopped();
  if (_initTask.IsRunning()) {
    if (co_await AwaitWithDeadline(_initTask, cancellation)) co_return;
    throw InitWaitTimeoutException("Initialization timed out during existing initialization");
  }

  if (BasicReady()) {
    const std::optional<TokenData>& tokens = UserPrefs::TokenData();
    if (tokens && JwtUtils::IsTokenValid(tokens->Access)) co_return BroadcastReady();
    MyDebug::Info("Pelm-Core: BasicReady was true but access token is invalid - forcing re-authentication");
  }
  if (UserPrefs::UsesDemoValues()) {
    MyDebug::LogError(
        "Pelm-Core: AppID or SDKToken are not set. You must create and fill SDKSettings. Using demo values.");
  }
  RequireNetworkOrCachedSignIn();

  _initTask = AttachInitializationSuccessCallback(
      PerformAuthentication(!_sessionAuthSuccess && !IsAuthenticationCurrentlyValid()));
  if (co_await AwaitWithDeadline(_initTask, cancellation)) co_return;
  throw PelmException("Initialization timed out during authentication", PelmExceptionErrorCode::Timeout);
}

void Session::RequireNetworkOrCachedSignIn() {
  if (Http::IsReachable()) return;
  if (IsAuthenticationCurrentlyValid()) {
    return MyDebug::Info(
        "Pelm-Core: No network connectivity but valid cached authentication found. Proceeding with offline mode.");
  }
  MyDebug::Info(
      "Pelm-Core: No network connectivity and no valid cached authentication. Will retry when network becomes "
      "available.");
  throw PelmException("No network connectivity and no cached authentication data",
                      PelmExceptionErrorCode::TransportError);
}

Task<> Session::PerformAuthentication(bool forceRefresh) {
  return Authenticate::AuthenticateUser(false, forceRefresh, false);
}

/// Also after the callers stopped waiting: a sign-in that ends late still makes the client ready.
Task<> Session::AttachInitializationSuccessCallback(Task<> signIn) {
  co_await signIn;
  // Never inside the call that starts the client, even when nothing had to be sent.
  co_await NextFrame();
  if (IsAlive()) OnInitializationSuccess();
}

bool Session::IsAuthenticationCurrentlyValid() {
  const std::optional<TokenData>& tokens = UserPrefs::TokenData();
  if (!tokens) return false;
  const DateTime now = DateTime::UtcNow();
  if (JwtUtils::IsTokenValid(tokens->Access)) {
    _lastAuthValidTime = now;
    return true;
  }
  if (!JwtUtils::IsTokenUnexpired(tokens->Refresh)) return false;
  if (_initTask.IsRunning()) return true;
  return _lastAuthValidTime &&
         now - *_lastAuthValidTime <= _authGracePeriod + (Http::IsReachable() ? TimeSpan() : kOfflineGracePeriod);
}

void Session::OnInitializationSuccess() {
  _sessionAuthSuccess = _initSucceeded = true;
  _lastInitFailureException = nullptr;
  ClearRetries();
  _queue.CompleteAll();
  BroadcastReady();
  if (!_readyBroadcasted) DelayedBroadcastCheck().Forget();
  ScheduleRefreshCheck();
}

void Session::BroadcastReady() {
  if (_readyBroadcasted) return;
  if (!Ready()) return MyDebug::Verbose("BroadcastReady called but Ready property is false, skipping broadcast");
  _readyBroadcasted = true;
  RaiseGuarded(*PelmServices::OnServicesReady, "OnServicesReady");
}

Task<> Session::DelayedBroadcastCheck() {
  for (int check = 0; check < kBroadcastChecks; ++check) {
    co_await DelayRealtime(kBroadcastCheckSeconds);
    if (!IsAlive()) co_return;
    if (Ready()) BroadcastReady();
    if (_readyBroadcasted) co_return;
  }
  const bool authValid = IsAuthenticationCurrentlyValid();
  const bool hasPlayer = !UserPrefs::UserInfoInstance().uuid.empty();
  // This component is the instance, and it is started before its first attempt.
  MyDebug::LogWarning(
      "PelmServices: Ready state did not become true after initialization success. Instance={}, InstanceReady={}, "
      "InitCompleted={}, AuthValid={}, SessionAuthValid={}, UserInfoValid={}",
      ToText(true), ToText(true), ToText(_initTask.Succeeded()), ToText(authValid), ToText(_sessionAuthSuccess),
      ToText(hasPlayer));
  if (!authValid || !_sessionAuthSuccess || !hasPlayer) co_return;
  MyDebug::LogWarning("PelmServices: Force broadcasting ready state despite initTask completion issue");
  _readyBroadcasted = true;
  RaiseGuarded(*PelmServices::OnServicesReady, "OnServicesReady");
}

void Session::HandleInitializationFailure(const std::exception_ptr& failure) {
  _initSucceeded = false;
  if (const std::exception_ptr stop = Authenticate::StoppedError()) {
    ScheduleAfterStop(stop);
    _queue.FailAll(stop);
    if (Authenticate::TakeStopAnnouncement()) RaiseInitializationFailed(stop).Forget();
    return;
  }
  if (std::exchange(_lastInitFailureException, failure) == failure) return;

  ++_retryAttempts;
  const double delay = BackoffSeconds(RetryAfterOf(failure));
  const std::string line =
      fmt::format("Pelm-Core: Initialization failed (attempt #{}). Next retry in {:.1f}s. Error: {}", _retryAttempts,
                  delay, MessageOf(failure));
  _retryAttempts <= kQuietRetries ? MyDebug::Verbose("{}", line) : MyDebug::Info("{}", line);
  ScheduleRetry(delay);
  _queue.FailAll(failure);
  RaiseInitializationFailed(failure).Forget();
}

Task<> Session::RaiseInitializationFailed(std::exception_ptr failure) {
  const auto* coded = FailureAs<PelmException>(failure);
  const PelmException error = coded ? *coded
                                    : PelmException("Initialization failed: " + MessageOf(failure),
                                                    DetermineInitializationFailureCode(failure, Ready()));
  // A frame later, so that a handler which starts the client again cannot recurse.
  co_await NextFrame();
  RaiseGuarded(*PelmServices::OnInitializationFailed, "OnInitializationFailed", error);
}

double Session::BackoffSeconds(std::optional<double> retryAfter) const {
  return AuthBackoff::DelaySeconds(_retryAttempts, Random::Fraction(), retryAfter);
}

void Session::ClearRetries() {
  _retryAttempts = 0;
  _retrySchedule.Clear();
}

void Session::ScheduleRetry(double seconds) {
  if (const auto delay = _retrySchedule.Schedule(Time::MonotonicSeconds(), seconds)) ScheduleNextCheck(*delay);
}

void Session::ScheduleAfterStop(const std::exception_ptr& stop) {
  if (std::exchange(_stopScheduled, stop) == stop) return;
  ++_retryAttempts;
  ScheduleRetry(Authenticate::SecondsUntilSignInRetry() + BackoffSeconds(RetryAfterOf(stop)));
}

void Session::ScheduleRefreshCheck() {
  ScheduleNextCheck(std::min(SecondsUntilRefresh(), _idleCheckInterval.TotalSeconds()));
}

void Session::ScheduleNextCheck(double seconds) {
  std::exchange(_pendingCheck, {}).Cancel();
  CheckAfter(seconds, _pendingCheck.Token()).Forget();
}

Task<> Session::CheckAfter(double seconds, CancellationToken replaced) {
  co_await DelayRealtime(seconds, replaced);
  if (IsAlive()) RunScheduledCheck();
}

void Session::RunScheduledCheck() {
  _retrySchedule.Clear();
  if (Authenticate::StoppedError()) return ScheduleRetry(Authenticate::SecondsUntilSignInRetry() + BackoffSeconds());
  if (!Ready()) {
    MyDebug::Info("Pelm-Core: Attempting retry #{} after cooldown", _retryAttempts + 1);
    return PelmServices::InitializeAsync();
  }
  const std::optional<TokenData>& tokens = UserPrefs::TokenData();
  const bool dueForRefresh = SecondsUntilRefresh() <= 0;
  if (!dueForRefresh && tokens && JwtUtils::IsTokenValid(tokens->Access)) {
    // A module's own refresh may have mended the session during a cool-down.
    return OnInitializationSuccess();
  }
  // A token not yet due can still be invalid when the device's clock was moved.
  if (dueForRefresh) {
    MyDebug::Verbose("Pelm-Core: Access token close to expiry, refreshing ahead of time");
  } else {
    MyDebug::Verbose("Pelm-Core: Access token no longer valid, refreshing");
  }
  PerformAuthenticationBackground().Forget();
}

Task<> Session::PerformAuthenticationBackground() {
  const std::exception_ptr failure = co_await FailureOf(Authenticate::AuthenticateUser(false, true, false));
  if (!IsAlive()) co_return;
  if (!failure) {
    MyDebug::Verbose("Pelm-Core: Background authentication completed successfully");
    co_return OnInitializationSuccess();
  }
  MyDebug::Info("Pelm-Core: Background authentication failed: {}", MessageOf(failure));
  if (const std::exception_ptr stop = Authenticate::StoppedError()) co_return ScheduleAfterStop(stop);
  ++_retryAttempts;
  ScheduleRetry(BackoffSeconds(RetryAfterOf(failure)));
}

double Session::SecondsUntilRefresh() {
  const std::optional<TokenData>& tokens = UserPrefs::TokenData();
  if (!tokens) return 0;
  if (std::exchange(_refreshJitterToken, tokens->Access) != tokens->Access) _refreshJitter = Random::Fraction();
  return JwtUtils::SecondsUntilRefresh(tokens->Access, _refreshJitter).value_or(_idleCheckInterval.TotalSeconds());
}

void Session::OnAppPaused(bool isPaused) {
  const DateTime now = DateTime::UtcNow();
  // The time away is the resume's to judge.
  _wallClockLead.reset();
  if (isPaused) {
    _pausedAt = now;
    return;
  }
  const TimeSpan pause = now - std::exchange(_pausedAt, std::nullopt).value_or(now);
  if (Authenticate::OnAppResumed(pause.TotalSeconds())) {
    MyDebug::Info("Pelm-Core: Back after a long pause; sign-in tries again");
    _stopScheduled = nullptr;
    _retrySchedule.Clear();
    ScheduleRetry(BackoffSeconds());
  } else {
    CheckAgainSoon();
  }
}

// Tokens are judged by the wall clock while their checks wait on the passing time: a clock set while the game runs
// would leave the token judged by the old time until the next check, so it is looked at once.
void Session::Tick() {
  const std::optional<double> jump = WallClockJump();
  if (!jump) return;
  MyDebug::Info("Pelm-Core: The device's clock was set by {:.0f}s; the token is looked at again", *jump);
  // The grace of a token that just ran out counts passing time, which the setting did not move.
  if (_lastAuthValidTime) _lastAuthValidTime = _lastAuthValidTime->AddSeconds(*jump);
  CheckAgainSoon();
}

std::optional<double> Session::WallClockJump() {
  const double lead = static_cast<double>(DateTime::UtcNow().ToUnixSeconds()) - Time::MonotonicSeconds();
  const std::optional<double> before = std::exchange(_wallClockLead, lead);
  if (!before || std::abs(lead - *before) <= kClockJumpSeconds) return std::nullopt;
  return lead - *before;
}

void Session::CheckAgainSoon() {
  if (_initSucceeded && !_retrySchedule.DueAt && !Authenticate::StoppedError()) ScheduleNextCheck(0);
}

void Session::OnUserChanged(bool userChanged) {
  if (!userChanged) return;
  _readyBroadcasted = _initSucceeded = false;
  ClearRetries();
  _queue.CompleteAndClearQueuedRequests(Canceled("Initialization canceled due to user change"));
  PelmServices::InitializeAsync();
}

/// A refresh that a module asked for may register a new player in place of a deleted one. The new player has no
/// record yet, so the client is not ready: sign in again now, rather than whenever another module happens to ask or
/// at the next check, up to ten minutes away.
void Session::OnUserRegistered(const TokenData& /*tokens*/) {
  if (!Authenticate::SignInRunning()) PelmServices::InitializeAsync();
}

void Session::OnDestroyed() {
  _pendingCheck.Cancel();
  PelmServices::OnServicesReady->Clear();
  PelmServices::OnInitializationFailed->Clear();
  _queue.CompleteAndClearQueuedRequests(Canceled("PelmServices was destroyed"));
}

}  // namespace Brackenhold::Pelm::Core
