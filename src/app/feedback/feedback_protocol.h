// What the backend's feedback service is sent and answers, and a local mirror of its rules. Nothing here talks to the
// network, so the rules are tested on their own.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/core/errors/pelm_exception.h"
#include "engine/core/enum_names.h"
#include "engine/core/json_tree.h"

namespace Brackenhold::App {

/// The service's detail codes.
enum class FeedbackStatus {
  FeedbackSent = 0,
  AlreadyReceived = 1,
  FeedbackListed = 2,
  ChannelsListed = 3,
  ChannelNotFound = 4,
  InvalidRequest = 5,
  RatingRequired = 6,
  RatingNotAllowed = 7,
  InvalidRating = 8,
  MessageRequired = 9,
  MessageTooLong = 10,
  TargetTooLong = 11,
  DataTooLarge = 12,
  DailyLimitReached = 13,
  Throttled = 14,
  FeedbackError = 15,
  TargetRequired = 16,
  TooManyTargets = 17,
  ChannelDisabled = 18,
};
LURBIN_ENUM_NAMES(FeedbackStatus, FeedbackSent, AlreadyReceived, FeedbackListed, ChannelsListed, ChannelNotFound,
                  InvalidRequest, RatingRequired, RatingNotAllowed, InvalidRating, MessageRequired, MessageTooLong,
                  TargetTooLong, DataTooLarge, DailyLimitReached, Throttled, FeedbackError, TargetRequired,
                  TooManyTargets, ChannelDisabled);

enum class FeedbackOperation { Unknown = 0, GetChannels = 1, Send = 2, GetMyFeedback = 3 };
LURBIN_ENUM_NAMES(FeedbackOperation, Unknown, GetChannels, Send, GetMyFeedback);

enum class RatingMode { None = 0, Optional = 1, Required = 2 };
enum class FeedbackReviewStatus { New = 0, Planned = 1, Applied = 2, Declined = 3 };

/// What a player sends: one entry of a channel, about a target or several.
struct FeedbackSubmission {
  /// An empty or missing client id is replaced by a new random one.
  FeedbackSubmission(std::string channel, std::optional<std::string> clientId = std::nullopt);

  std::string Channel;
  std::optional<std::string> Target;
  /// Only for channels grouped by target.
  std::optional<std::vector<std::optional<std::string>>> Targets;
  std::optional<int> Rating;
  std::optional<std::string> Message;
  std::optional<std::map<std::string, Json>> Data;
  /// Makes a resend recognisable to the service.
  std::string ClientId;
};

struct FeedbackStatusDetail {
  int code = 0;
  std::string message;

  FeedbackStatus Status() const { return static_cast<FeedbackStatus>(code); }
};

struct FeedbackChannelInfo {
  std::string key;
  std::string name;
  /// "none", "required", anything else optional.
  std::string rating;
  bool message_required = false;
  int max_message_length = 0;
  int daily_limit = 0;
  /// Posts left today.
  int remaining_today = 0;
  bool group_by_target = false;
  bool once_per_target = false;
  int max_targets_per_send = 1;

  RatingMode Rating() const;
};

struct FeedbackChannelList {
  std::optional<FeedbackStatusDetail> detail;
  std::vector<FeedbackChannelInfo> channels;

  const FeedbackChannelInfo* Find(std::string_view key) const;
};

struct FeedbackEntry {
  std::string id;
  std::string channel;
  std::string target;
  std::optional<int> rating;
  std::string message;
  Json data;
  std::string client_id;
  std::string status;
  bool seen = false;
  std::string created_at;

  FeedbackReviewStatus ReviewStatus() const;
};

struct FeedbackList {
  std::optional<FeedbackStatusDetail> detail;
  std::vector<FeedbackEntry> feedback;
};

struct FeedbackTargetResult {
  std::string target;
  std::optional<FeedbackStatusDetail> detail;
  std::optional<FeedbackEntry> feedback;
  /// Seconds before this target may be sent again.
  std::optional<int> retry_after;

  FeedbackStatus Status() const { return detail ? detail->Status() : FeedbackStatus::FeedbackError; }
  bool Accepted() const;
};

struct FeedbackSendResult {
  std::optional<FeedbackStatusDetail> detail;
  std::optional<FeedbackEntry> feedback;
  std::vector<std::optional<FeedbackTargetResult>> targets;
  int64_t HttpStatus = 0;
  /// From the "Retry-After" header.
  std::optional<int> RetryAfterSeconds;

  FeedbackStatus Status() const { return detail ? detail->Status() : FeedbackStatus::FeedbackError; }
  bool Succeeded() const { return HttpStatus >= 200 && HttpStatus <= 299; }
};

/// A failure to reach the service or to read its answer; a readable refusal is a `FeedbackSendResult` instead.
class FeedbackException : public Pelm::Core::PelmException {
 public:
  FeedbackException(const std::string& message, Pelm::Core::PelmExceptionErrorCode code, FeedbackOperation operation)
      : PelmException(message, code), Operation(operation) {}

  FeedbackOperation Operation;
};

namespace FeedbackProtocol {

inline constexpr std::string_view BasePath = "feedback/";
inline constexpr std::string_view ChannelsPath = "feedback/channels/";
inline constexpr int MinRating = 1;
inline constexpr int MaxRating = 5;
inline constexpr int MaxTargetLength = 100;

std::string ListPath(std::string_view channel);
std::string ToJson(const FeedbackSubmission& submission);

std::optional<FeedbackChannelList> ParseChannels(int status, std::string_view body);
std::optional<FeedbackList> ParseList(int status, std::string_view body);
/// Any status: a refusal with a readable detail is an answer. A detail without a code is not readable.
std::optional<FeedbackSendResult> ParseSend(int status, std::string_view body, std::string_view retryAfter);

/// What the service would refuse the submission with, or none.
std::optional<FeedbackStatus> Check(const FeedbackChannelInfo* channel, const FeedbackSubmission& submission);

/// Control characters other than tab and line feed go, then white space at both ends.
std::string Clean(std::string_view text);
/// UTF-16 units, a surrogate pair counted once.
int CountCharacters(std::string_view text);
/// The comparable form of a target: cleaned, composed, blanks folded and case-folded.
std::string TargetKey(std::string_view target);

}  // namespace FeedbackProtocol
}  // namespace Brackenhold::App
