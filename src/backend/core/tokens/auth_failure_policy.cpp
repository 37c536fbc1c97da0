/*
 * Decides whether a failed registration or refresh is retried, answered with a new registration or
 * followed by an hour's stop, and works out the waits between tries. AuthFailure classifies an
 * answer by endpoint, status and error body, and AuthFailurePolicy combines that with what it
 * remembers of earlier failures. A stop has no timer: it expires when IsStopped is next asked,
 * which the other time-dependent methods do first.
 */
#include "backend/core/tokens/auth_failure_policy.h"

#include <algorithm>
#include <cmath>

#include "backend/core/errors/error_body.h"
#include "engine/core/text.h"

namespace Brackenhold::Pelm::Core {
namespace {

constexpr std::string_view UserDeletedCode = "USER_DELETED";
constexpr std::string_view InaccessibleAppDetail = "Inaccessible app";

}  // namespace

bool AuthFailure::IsRefusal() const {
  const std::optional<ErrorBody> error = ErrorBody::Read(ContentType, Body);
  if (!error) return false;
  if (Endpoint == AuthEndpoint::Refresh) return Status == 401;
  return Status == 403 || (Status == 401 && error->detail != InaccessibleAppDetail);
}

bool AuthFailure::IsUserDeleted() const {
  const std::optional<ErrorBody> error = ErrorBody::Read(ContentType, Body);
  return Endpoint == AuthEndpoint::Refresh && Status == 401 && error && error->code == UserDeletedCode;
}

AuthFailureAction AuthFailurePolicy::OnFailure(const AuthFailure& failure, double now) {
  if (IsStopped(now)) return AuthFailureAction::AlreadyStopped;
  // The exchange grants one re-registration until Reset. A second deleted user falls through and
  // stops, since a refresh 401 with an error body is a refusal.
  if (failure.IsUserDeleted() && !std::exchange(_reRegistered, true)) return AuthFailureAction::ReRegister;

  bool stop = failure.IsRefusal();
  if (failure.Endpoint == AuthEndpoint::Register) {
    // The count outlasts the stop, so that one more bad request after it stops again.
    _registerBadRequests = failure.Status == 400 ? _registerBadRequests + 1 : 0;
    // Bad requests at 1 and 2 give RetryLater and the third gives Stop. Any other failed
    // registration in between, even one without an answer, sets the count back to 0.
    stop |= _registerBadRequests >= MaxRegisterBadRequests;
  }
  if (!stop) return AuthFailureAction::RetryLater;
  StopAt(now);
  return AuthFailureAction::Stop;
}

void AuthFailurePolicy::OnSucceeded(AuthEndpoint endpoint) {
  if (endpoint == AuthEndpoint::Register) _registerBadRequests = 0;
}

bool AuthFailurePolicy::OnResume(double pausedSeconds, double now) {
  // A stop that has already run out does not count as lifted, so the result is false even after a
  // long pause.
  if (!IsStopped(now) || pausedSeconds < ResumeAfterPauseSeconds) return false;
  _stoppedAt.reset();
  return true;
}

void AuthFailurePolicy::StopAt(double now) {
  _stoppedAt = now;
  _stopAnnounced = false;
}

bool AuthFailurePolicy::IsStopped(double now) {
  // Stopped at 5000, it holds at 8599 and ends at 8600. A time before the stop also ends it, as
  // the wait could otherwise far exceed an hour.
  if (_stoppedAt && (now < *_stoppedAt || now - *_stoppedAt >= StopSeconds)) _stoppedAt.reset();
  return _stoppedAt.has_value();
}

double AuthFailurePolicy::SecondsUntilRetry(double now) { return IsStopped(now) ? *_stoppedAt + StopSeconds - now : 0; }

bool AuthFailurePolicy::TakeStopAnnouncement(double now) {
  return IsStopped(now) && !std::exchange(_stopAnnounced, true);
}

double AuthBackoff::CeilingSeconds(int failures) {
  // 1 failure gives 1 second, 4 give 8, and 10 give 512, cut to 300. The clamp treats 0 as 1 and
  // bounds the exponent.
  return std::min(CapSeconds, std::ldexp(BaseSeconds, std::clamp(failures, 1, 31) - 1));
}

double AuthBackoff::DelaySeconds(int failures, double random01, std::optional<double> retryAfterSeconds) {
  const double fraction = random01 > 0 ? std::min(random01, 1.0) : 0;
  // With 4 failures and a random value of 0.25 the wait is 2 seconds; a Retry-After of 30 raises
  // it to 30, and one of 9000 counts as 3600.
  return std::max(
      {MinSeconds, fraction * CeilingSeconds(failures), std::min(retryAfterSeconds.value_or(0), MaxRetryAfterSeconds)});
}

std::optional<double> AuthBackoff::ParseRetryAfter(std::string_view header, DateTime now) {
  const std::string text = Text::Trim(header);
  if (const auto seconds = Text::ParseDouble(text)) return *seconds >= 0 ? seconds : std::nullopt;
  std::optional<DateTime> date = DateTime::ParseHttpDate(text);
  if (!date) date = DateTime::Parse(text, TimeKind::Utc);
  // A date that has passed gives 0, not nullopt, which is left for a header that cannot be read or
  // holds a negative number.
  return date ? std::optional(std::max(0.0, (*date - now).TotalSeconds())) : std::nullopt;
}

}  // namespace Brackenhold::Pelm::Core
