// The kept component behind `PelmServices`: one sign-in at a time, its retries, and the checks that keep it alive.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "backend/core/startup/init_queue.h"
#include "backend/core/startup/retry_schedule.h"
#include "backend/core/tokens/token_data.h"
#include "engine/scene/component.h"

namespace Brackenhold::Pelm::Core {

class Session final : public Component {
 public:
  /// It looks at the wall clock in the frames that run: a clock set while nothing else happens is seen with the next.
  Session() { TickOnlyInFramesThatRun(); }

  /// Once, before the first attempt.
  void StartInstance();
  /// Reports a failure through the event, and throws only the caller's cancellation.
  Task<> InitializeOnMainThreadAsync(CancellationToken cancellation);

  bool Ready() { return BasicReady() && IsAuthenticationCurrentlyValid(); }
  bool BasicReady() const;
  const InitQueue& Queue() const { return _queue; }

 private:
  void Tick() override;
  void OnAppPaused(bool isPaused) override;
  void OnDestroyed() override;
  void OnUserChanged(bool userChanged);
  void OnUserRegistered(const TokenData& tokens);
  /// How far the wall clock moved apart from the passing time since the last look, when that is a setting.
  std::optional<double> WallClockJump();
  void CheckAgainSoon();

  Task<> Initialize(CancellationToken cancellation);
  Task<> WaitOutCooldown(CancellationToken cancellation);
  void RequireNetworkOrCachedSignIn();
  Task<> PerformAuthentication(bool forceRefresh);
  Task<> AttachInitializationSuccessCallback(Task<> signIn);
  bool IsAuthenticationCurrentlyValid();

  void OnInitializationSuccess();
  void BroadcastReady();
  Task<> DelayedBroadcastCheck();
  void HandleInitializationFailure(const std::exception_ptr& failure);
  Task<> RaiseInitializationFailed(std::exception_ptr failure);

  double BackoffSeconds(std::optional<double> retryAfter = std::nullopt) const;
  void ClearRetries();
  void ScheduleRetry(double seconds);
  void ScheduleAfterStop(const std::exception_ptr& stop);
  void ScheduleRefreshCheck();
  void ScheduleNextCheck(double seconds);
  Task<> CheckAfter(double seconds, CancellationToken replaced);
  void RunScheduledCheck();
  Task<> PerformAuthenticationBackground();
  double SecondsUntilRefresh();

  /// How long a token that just ran out still counts, while its refresh is on the way.
  static constexpr TimeSpan _authGracePeriod = TimeSpan::FromSeconds(15);
  /// A ready client looks at its token at least this often.
  static constexpr TimeSpan _idleCheckInterval = TimeSpan::FromMinutes(10);

  Task<> _initTask;
  InitQueue _queue;
  /// The last attempt succeeded, and the player is still the same.
  bool _initSucceeded = false;
  /// Some attempt has succeeded.
  bool _sessionAuthSuccess = false;
  bool _readyBroadcasted = false;
  std::optional<DateTime> _lastAuthValidTime;
  std::optional<DateTime> _pausedAt;
  /// The wall clock less the passing time, in seconds; it stays put unless the device's clock is set.
  std::optional<double> _wallClockLead;

  int _retryAttempts = 0;
  RetrySchedule _retrySchedule;
  CancellationSource _pendingCheck;
  /// Many callers report one failure, and many attempts one stop; each counts once.
  std::exception_ptr _lastInitFailureException;
  std::exception_ptr _stopScheduled;

  /// One draw for each token, so that asking again does not move its refresh.
  std::string _refreshJitterToken;
  double _refreshJitter = 0;
};

}  // namespace Brackenhold::Pelm::Core
