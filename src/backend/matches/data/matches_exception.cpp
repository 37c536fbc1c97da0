/*
 * Translates the failures of the matches layer into the backend's shared error codes, and sorts
 * them by whether the same request may be tried again.
 */
#include "backend/matches/data/matches_exception.h"

namespace Brackenhold::Pelm::Matches::Data {

Core::PelmExceptionErrorCode MatchesException::CodeOf(Logic::MatchesFailure failure) {
  using Code = Core::PelmExceptionErrorCode;
  using enum Logic::MatchesFailure;
  switch (failure) {
    case NotReady: return Code::NotReady;
    case InvalidRequest: return Code::InvalidRequest;
    case NoConnection: return Code::TransportError;
    case Timeout: return Code::Timeout;
    case Unauthorized: return Code::InvalidToken;
    case FeatureOff: return Code::Forbidden;
    case NotFound: return Code::NotFound;
    case TooManyRequests: return Code::TooManyRequests;
    case ServiceUnavailable: return Code::ServiceUnavailable;
    case InvalidResponse: return Code::InvalidResponse;
    case AccountChanged: return Code::Canceled;
    // Catches each failure without a case of its own, so a newly added one reads as Unknown until
    // it is mapped.
    default: return Code::Unknown;
  }
}

bool MatchesException::IsTransient() const {
  using enum Logic::MatchesFailure;
  return Failure == NoConnection || Failure == Timeout || Failure == ServiceUnavailable;
}

bool MatchesException::IsResendable() const {
  // Wider than IsTransient: an InvalidResponse that came with status 502 is not transient, yet it
  // may be resent because of its status.
  return IsTransient() || Failure == Logic::MatchesFailure::TooManyRequests || (HttpStatus >= 500 && HttpStatus <= 599);
}

}  // namespace Brackenhold::Pelm::Matches::Data
