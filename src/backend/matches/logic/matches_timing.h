// The waits between polls and between resends, computed in one place, and the one loop through which every matches
// call that may be sent again runs.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "backend/matches/logic/matches_results.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::Matches::Logic {

/// A number in [0, 1).
using RandomFunc = std::function<double()>;

/// Waits the seconds, or less when its owner so decides; ends with OperationCanceled when the token fires.
using MatchesDelay = std::function<Task<>(double seconds, CancellationToken cancellation)>;

namespace MatchesTiming {

/// A wait varies by up to 20 %.
inline constexpr double Spread = 0.2;
inline constexpr double MaxWaitSeconds = 300.0;

/// One draw from the shared generator, under its lock.
double NextRandom();
/// Between 0.8 and 1.2 times the seconds.
double Jitter(double seconds, const RandomFunc& random);
/// Between 1.0 and 1.2 times the seconds.
double JitterUp(double seconds, const RandomFunc& random);
/// A positive Retry-After is a floor that jitter only lengthens; with a cap, at most 1.2 times the cap.
double Wait(double delaySeconds, std::optional<int> retryAfterSeconds, double capSeconds, const RandomFunc& random);

}  // namespace MatchesTiming

/// A judge's verdict on one attempt.
class ResendAdvice {
 public:
  static ResendAdvice Answered() { return {false, std::nullopt}; }
  static ResendAdvice SendAgain(std::optional<int> retryAfterSeconds) { return {true, retryAfterSeconds}; }

  bool Again() const { return _again; }
  std::optional<int> RetryAfterSeconds() const { return _retryAfterSeconds; }

 private:
  ResendAdvice(bool again, std::optional<int> retryAfterSeconds)
      : _again(again), _retryAfterSeconds(retryAfterSeconds) {}

  bool _again;
  std::optional<int> _retryAfterSeconds;
};

struct ResendOptions {
  /// None: no limit.
  std::optional<int> MaxAttempts;
  double FirstDelaySeconds = 0.5;
  double MaxDelaySeconds = 8;
  /// A Retry-After this long ends the loop instead of being waited out.
  std::optional<double> GiveUpRetryAfterSeconds;
  /// The cap of each single wait, not of the whole loop.
  double MaxWaitSeconds = 300;
  /// Asked before every resend and after every wait.
  std::function<bool()> Wanted;
  /// True once before the first wait of a run, false once when that run ends.
  std::function<void(bool)> Sending;
  MatchesDelay Delay;
  RandomFunc Random;
  /// What everything the loop's send function calls sees as InsideResendLoop.
  bool OneTryInside = true;

  /// Within one call: 4 sends, waits of 0.5 to 8 s, a Retry-After of 10 s or more is not waited for.
  static ResendOptions InCall();
  /// Until the server answers: no limit on sends, waits of 2 to 15 s.
  static ResendOptions UntilAnswered(std::function<bool()> wanted, std::function<void(bool)> sending);

  double Backoff(int attempt) const;
};

namespace MatchResend {

template <class T>
using SendFunc = std::function<Task<T>(CancellationToken)>;
template <class T>
using ResultJudge = std::function<ResendAdvice(const T&)>;
using ErrorJudge = std::function<std::optional<ResendAdvice>(const std::exception_ptr&)>;

/// True inside the send function of a loop whose options say so, across awaits; its callers never see it.
bool InsideResendLoop();

ResendAdvice Judge(const MatchesResult& result);
/// Advice for a resendable request failure, or for a not-ready one when `waitForReady`; none for any other error.
std::optional<ResendAdvice> Judge(const std::exception_ptr& error, bool waitForReady);
/// A Retry-After is waited for only on 429 and 503.
std::optional<int> Honoured(std::int64_t httpStatus, std::optional<int> retryAfterSeconds);

namespace Detail {
void SetInside(bool inside);
bool MayResend(int attempt, const ResendAdvice& advice, const ResendOptions& options,
               const CancellationToken& cancellation);
Task<> Wait(const ResendOptions& options, int attempt, const ResendAdvice& advice, CancellationToken cancellation);
bool IsCancellation(const std::exception_ptr& error);
}  // namespace Detail

/// Sends, judges and sends again as the options allow. Gives the last answer and the number of sends, or rethrows
/// the last error.
template <class T>
Task<std::pair<T, int>> SendAsync(SendFunc<T> send, ResultJudge<T> judge, ErrorJudge judgeError,
                                  std::shared_ptr<ResendOptions> options, CancellationToken cancellation) {
  if (!send) throw ArgumentError("send is required", "send");
  if (!options) options = std::make_shared<ResendOptions>(ResendOptions::InCall());
  Detail::SetInside(options->OneTryInside);
  bool waited = false;
  int attempt = 1;
  std::optional<T> result;
  std::exception_ptr error;
  std::exception_ptr ending;
  try {
    while (true) {
      cancellation.ThrowIfCanceled();
      result.reset();
      error = nullptr;
      ResendAdvice advice = ResendAdvice::Answered();
      try {
        result.emplace(co_await send(cancellation));
        if (judge) advice = judge(*result);
      } catch (...) {
        if (Detail::IsCancellation(std::current_exception()) && cancellation.IsCanceled()) throw;
        error = std::current_exception();
        const std::optional<ResendAdvice> verdict = judgeError ? judgeError(error) : std::nullopt;
        advice = verdict.value_or(ResendAdvice::Answered());
      }
      if (!advice.Again() || !Detail::MayResend(attempt, advice, *options, cancellation)) break;
      if (!std::exchange(waited, true) && options->Sending) options->Sending(true);
      co_await Detail::Wait(*options, attempt, advice, cancellation);
      if (options->Wanted && !options->Wanted()) break;
      ++attempt;
    }
  } catch (...) {
    ending = std::current_exception();
  }
  if (waited && options->Sending) options->Sending(false);
  if (ending) std::rethrow_exception(ending);
  if (error) std::rethrow_exception(error);
  co_return std::pair<T, int>(std::move(*result), attempt);
}

}  // namespace MatchResend
}  // namespace Brackenhold::Pelm::Matches::Logic
