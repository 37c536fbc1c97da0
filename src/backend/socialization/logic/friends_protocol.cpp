/*
 * Turns the friends and referrals API's raw answers into typed results and builds its paths and
 * small JSON bodies. Parsing has two modes: lists and referral info exist only for a 2xx answer,
 * while action results are kept for failures too, carrying the HTTP status and retry delay. In
 * both, an answer without a detail yields nullopt. The result types' Status() and Succeeded() then
 * read the stored HTTP status, so it must be filled in first, as WithResponse does.
 */
#include "backend/socialization/logic/friends_protocol.h"

#include "engine/core/retry_after.h"
#include "engine/core/text.h"

namespace Brackenhold::Pelm::Socialization::Logic {
namespace {

bool IsSuccess(std::int64_t httpStatus) { return httpStatus >= 200 && httpStatus <= 299; }

/// Without a detail, or with one that lacks its code on a failed answer, the answer reads as an error: a failure
/// must never pass for "already friends".
FriendStatus StatusOf(const std::optional<FriendStatusDetail>& detail, std::int64_t httpStatus) {
  // A 500 whose detail has no code gives FriendshipError, whereas a 200 with the same detail takes
  // the value of detail->Status().
  if (!detail || (!detail->code && !IsSuccess(httpStatus))) return FriendStatus::FriendshipError;
  return detail->Status();
}

std::string OneMember(const char* name, const Json& value) { return Json::Object({{name, value}}).Dump(); }

// Shared by the action parsers. A record without a detail is dropped; any other is kept whatever
// the status, so callers can read the reason for a refusal and how long to wait.
template <class T>
std::optional<T> WithResponse(std::optional<T> record, std::int64_t httpStatus,
                              const std::optional<std::string>& retryAfter) {
  if (!record || !record->detail) return std::nullopt;
  record->HttpStatus = httpStatus;
  record->RetryAfterSeconds = FriendsProtocol::RetryAfter(retryAfter);
  return record;
}

}  // namespace

std::optional<DateTime> FriendEntry::NudgeAt() const { return FriendsProtocol::ParseTime(nudge_at); }

// A negative count is treated as unknown, while 0 is a real value: seen just now.
std::optional<TimeSpan> FriendEntry::LastSeen() const {
  if (!last_seen_seconds || *last_seen_seconds < 0) return std::nullopt;
  return TimeSpan::FromSeconds(*last_seen_seconds);
}

// No time, or one that cannot be read, means no wait. The exact moment already counts as open. A
// local time is converted first, because NudgeAt is in UTC.
bool FriendEntry::CanNudge(DateTime utcNow) const {
  const std::optional<DateTime> next = NudgeAt();
  return !next || *next <= (utcNow.Kind() == TimeKind::Local ? utcNow.ToUtc() : utcNow);
}

// The playing flag counts only while the next nudge time lies ahead; with playing set but no
// nudge_at, the answer is false.
bool FriendEntry::IsPlaying(DateTime utcNow) const { return playing && !CanNudge(utcNow); }

// Same rule as the friends' StatusOf, but the caller says whether the answer succeeded.
ReferralStatus ReferralInvite::StatusFor(bool answerSucceeded) const {
  if (!detail || (!detail->code && !answerSucceeded)) return ReferralStatus::ReferralError;
  return detail->Status();
}

FriendStatus FriendActionResult::Status() const { return StatusOf(detail, HttpStatus); }

FriendStatus NudgeResult::Status() const { return StatusOf(detail, HttpStatus); }
std::optional<DateTime> NudgeResult::NextAt() const { return FriendsProtocol::ParseTime(next_at); }
// Needs both a 2xx answer and the matching code; either alone is not enough.
bool NudgeResult::Succeeded() const { return IsSuccess(HttpStatus) && detail && Status() == FriendStatus::NudgeSent; }

FriendStatus PresenceResult::Status() const { return StatusOf(detail, HttpStatus); }
bool PresenceResult::Succeeded() const { return IsSuccess(HttpStatus) && detail && Status() == FriendStatus::Presence; }

std::optional<DateTime> ReferralInfo::RedeemUntilUtc() const { return FriendsProtocol::ParseTime(redeem_until); }

namespace FriendsProtocol {

std::string ListQuery(FriendListKind kind) {
  switch (kind) {
    case FriendListKind::Incoming: return "incoming";
    case FriendListKind::Outgoing: return "outgoing";
    case FriendListKind::Blocked: return "blocked";
    // Friends and any unlisted value share this branch.
    default: return "friends";
  }
}

std::string ListPath(FriendListKind kind) { return std::string(ListPathPrefix) + ListQuery(kind); }
std::string ActionPath(std::string_view action) { return std::string(BasePath) + std::string(action) + "/"; }
std::string ByUuid(const std::string& uuid) { return OneMember("uuid", uuid); }
std::string ByPublicId(const std::string& publicId) { return OneMember("public_id", publicId); }
std::string Hidden(bool hidden) { return OneMember("hidden", hidden); }

// Unlike the action parsers, this drops failed answers altogether; StatusOf can still read the
// reason from their body.
std::optional<FriendList> ParseList(std::int64_t httpStatus, const std::optional<std::string>& body) {
  if (!IsSuccess(httpStatus)) return std::nullopt;
  std::optional<FriendList> list = Parse<FriendList>(body);
  if (!list || !list->detail) return std::nullopt;
  // Filled with defaults, so a returned list has counts even if the answer left them out.
  if (!list->counts) list->counts = FriendCounts{};
  return list;
}

std::optional<FriendActionResult> ParseAction(std::int64_t httpStatus, const std::optional<std::string>& body,
                                              const std::optional<std::string>& retryAfter) {
  return WithResponse(Parse<FriendActionResult>(body), httpStatus, retryAfter);
}

std::optional<NudgeResult> ParseNudge(std::int64_t httpStatus, const std::optional<std::string>& body,
                                      const std::optional<std::string>& retryAfter) {
  return WithResponse(Parse<NudgeResult>(body), httpStatus, retryAfter);
}

std::optional<PresenceResult> ParsePresence(std::int64_t httpStatus, const std::optional<std::string>& body,
                                            const std::optional<std::string>& retryAfter) {
  return WithResponse(Parse<PresenceResult>(body), httpStatus, retryAfter);
}

// Judges by the body alone, so a detail without a code is not turned into an error here, as it
// would be on a failed answer with a known HTTP status.
std::optional<FriendStatus> StatusOf(const std::optional<std::string>& body) {
  const std::optional<FriendActionResult> result = Parse<FriendActionResult>(body);
  if (!result || !result->detail) return std::nullopt;
  return result->detail->Status();
}

// The result is in UTC, which CanNudge depends on for its comparison. Missing and unreadable texts
// both give nullopt.
std::optional<DateTime> ParseTime(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::optional<DateTime> time = DateTime::Parse(Text::Trim(*text), TimeKind::Utc);
  if (!time) return std::nullopt;
  return time->ToUtc();
}

std::optional<int> RetryAfter(const std::optional<std::string>& header) {
  return header ? RetryAfterSeconds(*header) : std::nullopt;
}

}  // namespace FriendsProtocol

namespace ReferralsProtocol {

std::string RedeemBody(const std::string& code) { return OneMember("code", code); }

// Follows ParseList: only a 2xx answer with a detail gives a value.
std::optional<ReferralInfo> ParseInfo(std::int64_t httpStatus, const std::optional<std::string>& body) {
  if (!IsSuccess(httpStatus)) return std::nullopt;
  std::optional<ReferralInfo> info = FriendsProtocol::Parse<ReferralInfo>(body);
  if (!info || !info->detail) return std::nullopt;
  return info;
}

std::optional<ReferralRedeemResult> ParseRedeem(std::int64_t httpStatus, const std::optional<std::string>& body,
                                                const std::optional<std::string>& retryAfter) {
  return WithResponse(FriendsProtocol::Parse<ReferralRedeemResult>(body), httpStatus, retryAfter);
}

// Reads just the detail, through ReferralInvite; as with the friends' version, the HTTP status
// plays no part.
std::optional<ReferralStatus> StatusOf(const std::optional<std::string>& body) {
  const std::optional<ReferralInvite> result = FriendsProtocol::Parse<ReferralInvite>(body);
  if (!result || !result->detail) return std::nullopt;
  return result->detail->Status();
}

}  // namespace ReferralsProtocol

}  // namespace Brackenhold::Pelm::Socialization::Logic
