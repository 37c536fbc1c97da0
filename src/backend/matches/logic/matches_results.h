// What the matches client hands its transport and gets back, the records an answer is read into, and the one
// failure that an unreadable or missing answer raises.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/matches/logic/match.h"
#include "engine/core/cancellation.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::Matches::Logic {

struct MatchesHttpRequest {
  std::string Method;
  /// Under the API's base, starting with "matches/v1/".
  std::string Path;
  /// None: no body at all.
  std::optional<std::string> Body;
  std::optional<std::string> IfNoneMatch;
  /// Entries with an empty value are not sent.
  std::map<std::string, std::string> Headers;

  std::string ToString() const { return Method + " " + Path; }
};

struct MatchesHttpResponse {
  /// 0 when no answer came.
  std::int64_t Status = 0;
  std::optional<std::string> Body;
  std::optional<std::string> RetryAfter;
  std::optional<std::string> ETag;
  std::optional<std::string> OpponentPresence;
  std::optional<std::string> SeatPresence;
  bool TimedOut = false;
  std::optional<std::string> Error;
};

/// Moves the bytes. Every HTTP status comes back as a response; no answer is status 0.
class IMatchesTransport {
 public:
  virtual ~IMatchesTransport() = default;
  virtual Task<MatchesHttpResponse> SendAsync(MatchesHttpRequest request, CancellationToken cancellation) = 0;
};

/// The numbers are shared with the facade's error codes.
enum class MatchesFailure {
  Unknown = 0,
  NotReady = 1,
  InvalidRequest = 2,
  NoConnection = 3,
  Timeout = 4,
  Unauthorized = 5,
  FeatureOff = 6,
  NotFound = 7,
  TooManyRequests = 8,
  ServiceUnavailable = 9,
  InvalidResponse = 10,
  AccountChanged = 11,
};
LURBIN_ENUM_NAMES(MatchesFailure, Unknown, NotReady, InvalidRequest, NoConnection, Timeout, Unauthorized, FeatureOff,
                  NotFound, TooManyRequests, ServiceUnavailable, InvalidResponse, AccountChanged);

/// A bad argument, naming the parameter at fault.
class ArgumentError : public std::invalid_argument {
 public:
  ArgumentError(const std::string& message, std::string parameter)
      : std::invalid_argument(message), Parameter(std::move(parameter)) {}

  std::string Parameter;
};

class MatchesRequestException : public std::runtime_error {
 public:
  MatchesRequestException(const std::string& message, MatchesFailure failure, std::int64_t httpStatus = 0,
                          std::optional<int> retryAfterSeconds = std::nullopt, std::exception_ptr inner = nullptr)
      : std::runtime_error(message),
        Failure(failure),
        HttpStatus(httpStatus),
        RetryAfterSeconds(retryAfterSeconds),
        InnerException(std::move(inner)) {}

  bool IsTransient() const;
  bool IsResendable() const;

  MatchesFailure Failure;
  std::int64_t HttpStatus;
  std::optional<int> RetryAfterSeconds;
  std::exception_ptr InnerException;
};

struct MatchesDetail {
  int code = 0;
  std::string message;

  void ReadFrom(const Json& object);
};

/// Every answer of the service, success or refusal, holds a "detail".
struct MatchesResult {
  std::optional<MatchesDetail> detail;
  std::string limit;
  std::optional<std::int64_t> max_bytes;
  std::int64_t HttpStatus = 0;
  std::optional<int> RetryAfterSeconds;
  /// The whole answer.
  Json Raw;

  void ReadFrom(const Json& object);

  MatchCode Code() const;
  std::optional<std::string> Message() const;
  bool Succeeded() const { return HttpStatus >= 200 && HttpStatus <= 299; }
  /// Sending the same request again may succeed: a throttled 429, or a server error with its envelope.
  bool IsResendable() const;
};

struct MatchResult : MatchesResult {
  /// Once the client has accepted it, the very object it stores.
  std::shared_ptr<Match> match;
  std::vector<std::string> cannot_play;
  std::optional<int> currency;
  std::optional<int> amount;
  std::vector<std::string> cannot_pay;
  bool NotModified = false;
  std::optional<MatchPresence> OpponentPresence;
  std::map<int, MatchPresence> SeatPresence;

  void ReadFrom(const Json& object);
};

struct MatchMoveResult : MatchResult {
  /// Every top-level member but "detail" and "match".
  Json Extras = Json::Object();
  std::string ClientMoveId;
  int Attempts = 0;
  bool Replayed = false;
};

struct MatchListResult : MatchesResult {
  std::vector<std::shared_ptr<Match>> matches;
  int your_turn_count = 0;
  std::string etag;
  bool NotModified = false;
  /// Elements of the list that could not be read.
  int SkippedMatches = 0;

  void ReadFrom(const Json& object);
};

struct MatchSummaryResult : MatchesResult {
  int your_turn_count = 0;

  void ReadFrom(const Json& object);
};

struct MatchInviteResult : MatchesResult {
  std::string token;
  std::string expires_at;
  std::string Link;

  void ReadFrom(const Json& object);
  std::optional<DateTime> ExpiresAt() const { return MatchesProtocol::ParseTime(expires_at); }
};

struct JoinCodeResult : MatchesResult {
  std::string code;
  std::string expires_at;
  std::optional<int> max_joins;
  std::string Link;

  void ReadFrom(const Json& object);
  std::optional<DateTime> ExpiresAt() const { return MatchesProtocol::ParseTime(expires_at); }
};

struct JoinCodePreviewResult : MatchesResult {
  std::optional<JoinCodeInvite> invite;

  void ReadFrom(const Json& object);
};

struct MatchNudgeResult : MatchesResult {
  std::string next_at;

  void ReadFrom(const Json& object);
  std::optional<DateTime> NextAt() const { return MatchesProtocol::ParseTime(next_at); }
};

template <class T>
concept MatchesResultType = std::derived_from<T, MatchesResult>;

template <class T>
concept MoveResultType = std::derived_from<T, MatchMoveResult>;

}  // namespace Brackenhold::Pelm::Matches::Logic
