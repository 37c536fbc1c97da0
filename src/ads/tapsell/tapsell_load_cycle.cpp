/*
 * Keeps the request state of one ad: a start or a success resets the waits, while a failure takes
 * the next wait and leaves a single retry waiting on the ad manager.
 */
#include "ads/tapsell/tapsell_load_cycle.h"

#include <algorithm>
#include <utility>

#include "ads/ad_manager.h"
#include "engine/core/random.h"
#include "engine/core/waits.h"

namespace Brackenhold::Ads {

void TapsellLoadCycle::Begin() {
  ResetRetry();
  _lastSuccess = DateTime::Now();
  loading = false;
}

void TapsellLoadCycle::Succeed() {
  loading = false;
  _lastSuccess = DateTime::Now();
  ResetRetry();
}

void TapsellLoadCycle::ResetRetry() {
  Component::StopRoutine(_retry);
  _retry = {};
  _retryDelay = RetryInitialSeconds;
}

std::optional<double> TapsellLoadCycle::TakeRetryWait() {
  if (_lastSuccess == DateTime()) _lastSuccess = DateTime::Now();
  if ((DateTime::Now() - _lastSuccess).TotalHours() > MaxRetryHours) return std::nullopt;
  const double delay = _retryDelay;
  // Maps the fraction from 0..1 to -1..1. At a nominal 4 s the jitter is at most 0.8 s, giving a
  // wait of 3.2 to 4.8 s.
  const double jitter = (2 * Random::Fraction() - 1) * RetryJitterRatio * delay;
  _retryDelay = std::min(2 * delay, RetryMaxSeconds);
  // The clamp also cuts the upper jitter at the top: a nominal 64 s gives 51.2 to 64 s.
  return std::clamp(delay + jitter, RetryMinSeconds, RetryMaxSeconds);
}

void TapsellLoadCycle::RetryAfter(AdManager& manager, double seconds, Callback retry) {
  Component::StopRoutine(_retry);
  _retry = manager.StartRoutine(CallAfter(seconds, std::move(retry)));
}

Routine TapsellLoadCycle::CallAfter(double seconds, Callback retry) {
  co_await Delay(seconds);
  retry();
}

}  // namespace Brackenhold::Ads
