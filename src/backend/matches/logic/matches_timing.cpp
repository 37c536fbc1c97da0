/*
 * Works out how long a resend waits and whether one more send is allowed, for the loop in
 * SendAsync. A judge turns an answer or an error into a ResendAdvice, MayResend weighs that
 * against the options, and Wait merges the backoff with any Retry-After into one delay. The shared
 * state is the random generator behind its lock and a flow-local flag that tells nested calls they
 * run inside a loop.
 */
#include "backend/matches/logic/matches_timing.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/random.h"
#include "engine/core/waits.h"

namespace Brackenhold::Pelm::Matches::Logic {
namespace {

/// Pollers and loops on any thread may draw from the shared generator.
std::mutex sharedLock;

const FlowLocal<bool> oneTry;

// NaN has to be caught before the clamp, which would let it through; 0.5 is the draw at which both
// jitters leave the wait unchanged.
double Pick(const RandomFunc& random) {
  const double a = random ? random() : MatchesTiming::NextRandom();
  if (std::isnan(a)) return 0.5;
  return std::clamp(a, 0.0, 1.0);
}

Task<> PlainDelay(double seconds, CancellationToken cancellation) { return DelayRealtime(seconds, cancellation); }

}  // namespace

double MatchesTiming::NextRandom() {
  const std::scoped_lock lock(sharedLock);
  return Random::Fraction();
}

double MatchesTiming::Jitter(double seconds, const RandomFunc& random) {
  return seconds * (1 + Spread * (2 * Pick(random) - 1));
}

// Folding the draw around 0.5 keeps the factor from falling below 1: for 10 s, draws of 0 and 1
// both give 12 s, and 0.5 gives 10 s.
double MatchesTiming::JitterUp(double seconds, const RandomFunc& random) {
  return seconds * (1 + Spread * std::abs(2 * Pick(random) - 1));
}

double MatchesTiming::Wait(double delaySeconds, std::optional<int> retryAfterSeconds, double capSeconds,
                           const RandomFunc& random) {
  double delay = std::max(0.0, delaySeconds);
  std::optional<double> retryAfter;
  if (retryAfterSeconds && *retryAfterSeconds >= 1) retryAfter = *retryAfterSeconds;
  if (capSeconds > 0) {
    delay = std::min(delay, capSeconds);
    if (retryAfter && *retryAfter > capSeconds) retryAfter = capSeconds;
  }
  // With a delay of 2 s and a Retry-After of 5 s, the backoff reaches at most 2.4 s, so the result
  // lies between 5 and 6 s.
  const double wait = Jitter(delay, random);
  return retryAfter ? std::max(wait, JitterUp(*retryAfter, random)) : wait;
}

ResendOptions ResendOptions::InCall() {
  return {.MaxAttempts = 4, .GiveUpRetryAfterSeconds = 10, .OneTryInside = false};
}

ResendOptions ResendOptions::UntilAnswered(std::function<bool()> wanted, std::function<void(bool)> sending) {
  return {.FirstDelaySeconds = 2, .MaxDelaySeconds = 15, .Wanted = std::move(wanted), .Sending = std::move(sending)};
}

// Attempts count from 1: a first delay of 2 s and a maximum of 15 s give 2, 4, 8, 15. Cutting the
// attempt at 30 bounds the power in a loop without a send limit.
double ResendOptions::Backoff(int attempt) const {
  const int exponent = std::max(0, std::min(attempt, 30) - 1);
  return std::max(0.0, std::min(MaxDelaySeconds, FirstDelaySeconds * std::pow(2.0, exponent)));
}

bool MatchResend::InsideResendLoop() {
  const bool* inside = oneTry.Get();
  return inside && *inside;
}

void MatchResend::Detail::SetInside(bool inside) { oneTry.Set(inside); }

ResendAdvice MatchResend::Judge(const MatchesResult& result) {
  if (!result.IsResendable()) return ResendAdvice::Answered();
  return ResendAdvice::SendAgain(Honoured(result.HttpStatus, result.RetryAfterSeconds));
}

// Rethrows the error to sort it by type. Without a verdict SendAsync stops and passes the error to
// its caller.
std::optional<ResendAdvice> MatchResend::Judge(const std::exception_ptr& error, bool waitForReady) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const MatchesRequestException& failure) {
    if (failure.IsResendable()) return ResendAdvice::SendAgain(Honoured(failure.HttpStatus, failure.RetryAfterSeconds));
    if (failure.Failure == MatchesFailure::NotReady && waitForReady) return ResendAdvice::SendAgain(std::nullopt);
  } catch (...) {
  }
  return std::nullopt;
}

std::optional<int> MatchResend::Honoured(std::int64_t httpStatus, std::optional<int> retryAfterSeconds) {
  return httpStatus == 503 || httpStatus == 429 ? retryAfterSeconds : std::nullopt;
}

bool MatchResend::Detail::MayResend(int attempt, const ResendAdvice& advice, const ResendOptions& options,
                                    const CancellationToken& cancellation) {
  if (options.MaxAttempts && attempt >= *options.MaxAttempts) return false;
  if (options.GiveUpRetryAfterSeconds && advice.RetryAfterSeconds() &&
      *advice.RetryAfterSeconds() >= *options.GiveUpRetryAfterSeconds) {
    return false;
  }
  if (options.Wanted && !options.Wanted()) return false;
  // A token that has fired by now ends the loop with the last answer or error, not with a
  // cancellation.
  return !cancellation.IsCanceled();
}

Task<> MatchResend::Detail::Wait(const ResendOptions& options, int attempt, const ResendAdvice& advice,
                                 CancellationToken cancellation) {
  const double seconds =
      MatchesTiming::Wait(options.Backoff(attempt), advice.RetryAfterSeconds(), options.MaxWaitSeconds, options.Random);
  return options.Delay ? options.Delay(seconds, cancellation) : PlainDelay(seconds, cancellation);
}

// The pointer must not be null. SendAsync also checks its own token, so an OperationCanceled from
// elsewhere is judged like any other error.
bool MatchResend::Detail::IsCancellation(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceled&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace Brackenhold::Pelm::Matches::Logic
