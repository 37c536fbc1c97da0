// The wire of the friend-requests and referrals API: its paths and bodies, its answer records with their status codes,
// and the parsers that turn an HTTP status, a body and a Retry-After header into a record. It sends nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/enum_names.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Socialization::Logic {

/// The `code` of a friend-requests answer's `detail`.
enum class FriendStatus {
  FriendshipExists = 0,
  FriendshipCreated = 1,
  FriendshipDeleted = 2,
  FriendNotFound = 3,
  FriendshipIllegalSelf = 4,
  FriendshipError = 5,
  Throttled = 6,
  RequestSent = 7,
  RequestDeclined = 8,
  RequestCancelled = 9,
  RequestNotFound = 10,
  UserBlocked = 11,
  UserUnblocked = 12,
  FriendBlocked = 13,
  FriendLimitReached = 14,
  RequestLimitReached = 15,
  InvalidRequest = 16,
  FriendsListed = 17,
  BlockLimitReached = 18,
  SocializationRestricted = 19,
  RequestCooldown = 20,
  NudgeSent = 21,
  NotFriends = 22,
  Presence = 23,
};
LURBIN_ENUM_NAMES(FriendStatus, FriendshipExists, FriendshipCreated, FriendshipDeleted, FriendNotFound,
                  FriendshipIllegalSelf, FriendshipError, Throttled, RequestSent, RequestDeclined, RequestCancelled,
                  RequestNotFound, UserBlocked, UserUnblocked, FriendBlocked, FriendLimitReached, RequestLimitReached,
                  InvalidRequest, FriendsListed, BlockLimitReached, SocializationRestricted, RequestCooldown, NudgeSent,
                  NotFriends, Presence);

/// The `code` of a referrals answer's `detail`.
enum class ReferralStatus {
  Invited = 0,
  CodeNotFound = 1,
  OwnCode = 2,
  AlreadyInvited = 3,
  WindowClosed = 4,
  MutualInvite = 5,
  InvalidRequest = 6,
  ReferralError = 7,
  Throttled = 8,
  ReferralInfo = 9,
};
LURBIN_ENUM_NAMES(ReferralStatus, Invited, CodeNotFound, OwnCode, AlreadyInvited, WindowClosed, MutualInvite,
                  InvalidRequest, ReferralError, Throttled, ReferralInfo);

enum class FriendListKind { Friends = 0, Incoming = 1, Outgoing = 2, Blocked = 3 };
LURBIN_ENUM_NAMES(FriendListKind, Friends, Incoming, Outgoing, Blocked);

/// A detail object without `code` reads as code 0; the answers below read it as a failure on a failed status.
struct FriendStatusDetail {
  std::optional<int> code;
  std::string message;

  FriendStatus Status() const { return static_cast<FriendStatus>(code.value_or(0)); }

  LURBIN_JSON(code, message)
};

struct ReferralStatusDetail {
  std::optional<int> code;
  std::string message;

  ReferralStatus Status() const { return static_cast<ReferralStatus>(code.value_or(0)); }

  LURBIN_JSON(code, message)
};

/// Public fields only.
struct FriendProfile {
  std::string uuid;
  std::string public_id;
  std::string name;
  std::string username;
  std::string avatar_asset;

  bool operator==(const FriendProfile&) const = default;

  LURBIN_JSON(uuid, public_id, name, username, avatar_asset)
};

struct FriendEntry : FriendProfile {
  /// When the request was made; in the friends list, when the friendship began.
  std::string since;
  /// When this player may nudge them again.
  std::string nudge_at;
  bool playing = false;
  bool online = false;
  std::optional<int> last_seen_seconds;
  std::optional<bool> can_play_matches;

  std::optional<DateTime> NudgeAt() const;
  /// None when missing or negative.
  std::optional<TimeSpan> LastSeen() const;
  /// No nudge time, or one that has passed.
  bool CanNudge(DateTime utcNow) const;
  /// Playing counts only while the server's nudge time lies ahead.
  bool IsPlaying(DateTime utcNow) const;

  bool operator==(const FriendEntry&) const = default;

  LURBIN_JSON_DERIVED(FriendProfile, since, nudge_at, playing, online, last_seen_seconds, can_play_matches)
};

struct FriendCounts {
  int friends = 0;
  int incoming = 0;
  int outgoing = 0;
  int blocked = 0;

  bool operator==(const FriendCounts&) const = default;

  LURBIN_JSON(friends, incoming, outgoing, blocked)
};

struct FriendList {
  std::optional<FriendStatusDetail> detail;
  std::string list;
  std::vector<FriendEntry> users;
  /// Every list answer carries the counts of all four lists.
  std::optional<FriendCounts> counts = FriendCounts{};
  /// Whether the answer carries online presence at all.
  bool presence = false;

  LURBIN_JSON(detail, list, users, counts, presence)
};

struct ReferralReward {
  std::string currency;
  int amount = 0;

  LURBIN_JSON(currency, amount)
};

struct ReferralInvite {
  std::optional<ReferralStatusDetail> detail;
  std::optional<ReferralReward> reward;

  /// `ReferralError` without a detail.
  ReferralStatus Status() const { return StatusFor(true); }
  /// Counts by its code alone.
  bool Succeeded() const { return Status() == ReferralStatus::Invited; }

  LURBIN_JSON(detail, reward)

 protected:
  /// A detail without a code on an answer that failed reads as `ReferralError`, never as invited.
  ReferralStatus StatusFor(bool answerSucceeded) const;
};

/// `HttpStatus` and `RetryAfterSeconds` of the answers below come from the response, never from the body.
struct FriendActionResult {
  std::optional<FriendStatusDetail> detail;
  std::optional<FriendProfile> user;
  std::optional<ReferralInvite> invite;
  std::int64_t HttpStatus = 0;
  std::optional<int> RetryAfterSeconds;

  FriendStatus Status() const;
  bool Succeeded() const { return HttpStatus >= 200 && HttpStatus <= 299; }

  LURBIN_JSON(detail, user, invite)
};

struct NudgeResult {
  std::optional<FriendStatusDetail> detail;
  std::string next_at;
  bool playing = false;
  std::int64_t HttpStatus = 0;
  std::optional<int> RetryAfterSeconds;

  FriendStatus Status() const;
  std::optional<DateTime> NextAt() const;
  bool Succeeded() const;

  LURBIN_JSON(detail, next_at, playing)
};

struct PresenceResult {
  std::optional<FriendStatusDetail> detail;
  bool hidden = false;
  bool enabled = false;
  std::int64_t HttpStatus = 0;
  std::optional<int> RetryAfterSeconds;

  FriendStatus Status() const;
  bool Succeeded() const;

  LURBIN_JSON(detail, hidden, enabled)
};

struct ReferralInfo {
  std::optional<ReferralStatusDetail> detail;
  bool invited = false;
  std::optional<FriendProfile> invited_by;
  bool can_redeem = false;
  std::string redeem_until;
  int invited_count = 0;

  std::optional<DateTime> RedeemUntilUtc() const;

  LURBIN_JSON(detail, invited, invited_by, can_redeem, redeem_until, invited_count)
};

struct ReferralRedeemResult : ReferralInvite {
  std::optional<FriendProfile> inviter;
  std::int64_t HttpStatus = 0;
  std::optional<int> RetryAfterSeconds;

  ReferralStatus Status() const { return StatusFor(HttpStatus >= 200 && HttpStatus <= 299); }
  /// A code of 0 succeeds whatever the HTTP status.
  bool Succeeded() const { return Status() == ReferralStatus::Invited; }

  LURBIN_JSON_DERIVED(ReferralInvite, inviter)
};

namespace FriendsProtocol {

inline constexpr std::string_view BasePath = "socialization/friend-requests/";
inline constexpr std::string_view ListPathPrefix = "socialization/friend-requests/?list=";
inline constexpr std::string_view NudgePath = "socialization/friend-requests/nudge/";
inline constexpr std::string_view PresencePath = "socialization/friend-requests/presence/";
inline constexpr std::string_view Request = "request";
inline constexpr std::string_view Accept = "accept";
inline constexpr std::string_view Decline = "decline";
inline constexpr std::string_view Cancel = "cancel";
inline constexpr std::string_view Remove = "remove";
inline constexpr std::string_view Block = "block";
inline constexpr std::string_view Unblock = "unblock";

/// Any kind but Incoming, Outgoing and Blocked asks for "friends".
std::string ListQuery(FriendListKind kind);
/// The path of one list, with its query.
std::string ListPath(FriendListKind kind);
std::string ActionPath(std::string_view action);
std::string ByUuid(const std::string& uuid);
std::string ByPublicId(const std::string& publicId);
std::string Hidden(bool hidden);

/// Only a 2xx answer is a list.
std::optional<FriendList> ParseList(std::int64_t httpStatus, const std::optional<std::string>& body);
/// Any status with a detail object is an answer; none means the answer is a failure of the transport.
std::optional<FriendActionResult> ParseAction(std::int64_t httpStatus, const std::optional<std::string>& body,
                                              const std::optional<std::string>& retryAfter);
std::optional<NudgeResult> ParseNudge(std::int64_t httpStatus, const std::optional<std::string>& body,
                                      const std::optional<std::string>& retryAfter);
std::optional<PresenceResult> ParsePresence(std::int64_t httpStatus, const std::optional<std::string>& body,
                                            const std::optional<std::string>& retryAfter);
/// The `detail.code` of a body read as an action's answer.
std::optional<FriendStatus> StatusOf(const std::optional<std::string>& body);

/// A time with an optional offset; one without is taken as UTC. Gives UTC.
std::optional<DateTime> ParseTime(const std::optional<std::string>& text);
/// Whole seconds only: no sign, fraction, separators or HTTP date.
std::optional<int> RetryAfter(const std::optional<std::string>& header);

/// The shared body reader: none for a blank body, anything but a JSON object, one without a "detail" object, or one
/// that does not fit `T`.
template <class T>
std::optional<T> Parse(const std::optional<std::string>& body) {
  if (!body) return std::nullopt;
  const std::optional<Json> json = Json::TryParse(*body);
  const Json* detail = json && json->IsObject() ? json->Find("detail") : nullptr;
  if (!detail || !detail->IsObject()) return std::nullopt;
  return TryFromJson<T>(*json);
}

}  // namespace FriendsProtocol

namespace ReferralsProtocol {

inline constexpr std::string_view BasePath = "socialization/referrals/";
inline constexpr std::string_view RedeemPath = "socialization/referrals/redeem/";

std::string RedeemBody(const std::string& code);
std::optional<ReferralInfo> ParseInfo(std::int64_t httpStatus, const std::optional<std::string>& body);
std::optional<ReferralRedeemResult> ParseRedeem(std::int64_t httpStatus, const std::optional<std::string>& body,
                                                const std::optional<std::string>& retryAfter);
std::optional<ReferralStatus> StatusOf(const std::optional<std::string>& body);

}  // namespace ReferralsProtocol

}  // namespace Brackenhold::Pelm::Socialization::Logic
