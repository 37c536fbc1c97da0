// The one failure type of the matches facade: a request failure with the operation that met it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/core/errors/pelm_exception.h"
#include "backend/matches/logic/matches_results.h"

namespace Brackenhold::Pelm::Matches::Data {

/// Its text form names the operation in the duel layer's log lines.
enum class MatchesOperation {
  Unknown = 0,
  List = 1,
  Summary = 2,
  Create = 3,
  AcceptInvite = 4,
  Get = 5,
  CommitTurn = 6,
  Move = 7,
  Seen = 9,
  Nudge = 10,
  Decline = 11,
  Report = 12,
  Delete = 13,
  Invite = 14,
  JoinCode = 15,
  Resign = 16,
  Rematch = 17,
};
LURBIN_ENUM_NAMES(MatchesOperation, Unknown, List, Summary, Create, AcceptInvite, Get, CommitTurn, Move, Seen, Nudge,
                  Decline, Report, Delete, Invite, JoinCode, Resign, Rematch);

class MatchesException : public Core::PelmException {
 public:
  MatchesException(const std::string& message, MatchesOperation operation, Logic::MatchesFailure failure,
                   std::int64_t httpStatus, std::optional<int> retryAfterSeconds, std::exception_ptr inner = nullptr)
      : Core::PelmException(message, CodeOf(failure), std::move(inner)),
        Operation(operation),
        Failure(failure),
        HttpStatus(httpStatus),
        RetryAfterSeconds(retryAfterSeconds) {}

  static Core::PelmExceptionErrorCode CodeOf(Logic::MatchesFailure failure);

  bool IsTransient() const;
  bool IsResendable() const;

  MatchesOperation Operation;
  Logic::MatchesFailure Failure;
  std::int64_t HttpStatus;
  std::optional<int> RetryAfterSeconds;
};

}  // namespace Brackenhold::Pelm::Matches::Data
