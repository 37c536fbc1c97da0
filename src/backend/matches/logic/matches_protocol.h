// The wire format of the matches service: every request's path and body, and how an answer becomes a result or a
// failure. Bodies are compact JSON with their members in a fixed order and non-ASCII text unescaped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/matches/logic/matches_results.h"

namespace Brackenhold::Pelm::Matches::Logic::MatchesProtocol {

inline constexpr std::string_view BasePath = "matches/v1/";
inline constexpr std::string_view SummaryPath = "matches/v1/summary/";
inline constexpr std::string_view InvitesPath = "matches/v1/invites/";
inline constexpr std::string_view AcceptInvitePath = "matches/v1/invites/accept/";
inline constexpr std::string_view CodesPath = "matches/v1/codes/";
inline constexpr std::string_view Get = "GET";
inline constexpr std::string_view Post = "POST";
inline constexpr std::string_view Delete = "DELETE";
inline constexpr std::string_view SdkVersionHeader = "X-Pelm-SDK-Version";
inline constexpr std::string_view SdkVersion = "2.13.1";
inline constexpr std::string_view GameBuildHeader = "X-Game-Build";
inline constexpr std::string_view OpponentPresenceHeader = "X-Opponent-Presence";
inline constexpr std::string_view SeatPresenceHeader = "X-Seat-Presence";
inline constexpr int MaxSeats = 8;
inline constexpr int MaxClientIdLength = 64;
inline constexpr int MaxRulesVersionLength = 32;
inline constexpr std::string_view EmptyBody = "{}";

// Paths. Ids and codes are escaped as URI data. A match id "." or ".." is refused, since clients and servers fold
// such a segment and the request would reach another route.
std::string MatchPath(std::string_view matchId);
std::string ActionPath(std::string_view matchId, std::string_view action);
std::string CodePath(std::string_view code);
std::string CodeJoinPath(std::string_view code);
std::string ListPath(std::string_view ruleset, std::string_view pool);
std::string SummaryPathFor(std::string_view ruleset, std::string_view language, std::string_view pool);
std::string GetPath(std::string_view matchId, std::optional<int> knownVersion, MatchPresence presence);

/// The fields that every way of creating a match begins with.
struct CreationFields {
  std::string ruleset;
  /// Sent whenever given, an empty text included.
  std::optional<std::string> language;
  std::optional<int> seats;
  std::string pool;
  std::string rulesVersion;
};
Json Creation(const CreationFields& fields);

std::string CreateWithFriendBody(std::string_view friendId, const CreationFields& fields);
std::string CreateWithFriendsBody(const std::vector<std::string>& friends, const CreationFields& fields);
std::string CreateRandomBody(const CreationFields& fields, bool allowBots);
/// A room's code without a match id holds the creation fields; with one, only "match".
std::string JoinCodeBody(const CreationFields& fields, std::string_view matchId, std::optional<int> maxJoins);
/// Exactly "{}" without a match id.
std::string InviteBody(std::string_view matchId);
std::string RematchBody(std::string_view matchId, std::string_view rulesVersion);
std::string AcceptInviteBody(std::string_view inviterPublicId, std::string_view ruleset,
                             const std::optional<std::string>& language, std::string_view matchId,
                             std::string_view token, std::string_view rulesVersion);
std::string SeenBody(int version);
std::string ReportBody(std::string_view reason, const std::optional<std::string>& note, std::string_view player);
std::string ReportBody(MatchReportReason reason, const std::optional<std::string>& note, std::string_view player);
/// The fields' own members first, then "expected_version", "type" and "client_move_id" (when not empty).
std::string MoveBody(int expectedVersion, std::string_view type, const std::optional<Json>& fields,
                     std::string_view clientMoveId);
std::string TurnBody(int expectedVersion, const TurnCommit& commit, std::string_view clientTurnId);
/// The very same text with neither flag.
std::string WithFee(const std::string& body, bool feePaid, bool feeSettled);

struct FeeLists {
  std::vector<std::string> paid;
  std::vector<std::string> settled;
};
std::string FeesText(const std::vector<std::string>& paid, const std::vector<std::string>& settled);
/// Accepts any text: what cannot be read gives two empty lists.
FeeLists ParseFees(std::string_view text);

std::string Dump(const Json& object);
/// None for blank text, text that is not JSON, or JSON that is not an object.
std::optional<Json> ReadObject(std::string_view text);

bool IsValidPool(std::string_view pool);
bool IsValidRulesVersion(std::string_view rulesVersion);

/// Plain decimal digits that fit 32 bits, blanks around allowed; anything else is none.
std::optional<int> RetryAfter(const std::optional<std::string>& header);
/// "0=playing,1=online": seat number to lower-case presence text; malformed parts are passed over.
std::map<int, std::string> ParseSeatPresence(const std::optional<std::string>& header);

/// A bare match, or none when unreadable.
std::shared_ptr<Match> ParseMatch(const Json& json);
/// The failure for an answer that could not be read, or for no answer at all.
MatchesRequestException Failure(const MatchesHttpResponse* response, std::string_view what);

namespace Detail {
Json ExtrasOf(const Json& object);
}  // namespace Detail

/// The record an answer holds, or none when it has no "detail" envelope or a member of the wrong kind.
template <MatchesResultType T>
std::optional<T> Parse(std::int64_t httpStatus, const std::optional<std::string>& body,
                       const std::optional<std::string>& retryAfter) {
  std::optional<Json> object = ReadObject(body.value_or(""));
  if (!object) return std::nullopt;
  const Json* detail = object->Find("detail");
  if (!detail || !detail->IsObject()) return std::nullopt;
  T result;
  try {
    result.ReadFrom(*object);
  } catch (const JsonError&) {
    return std::nullopt;
  }
  result.HttpStatus = httpStatus;
  result.RetryAfterSeconds = RetryAfter(retryAfter);
  if constexpr (std::derived_from<T, MatchMoveResult>) result.Extras = Detail::ExtrasOf(*object);
  result.Raw = std::move(*object);
  return result;
}

}  // namespace Brackenhold::Pelm::Matches::Logic::MatchesProtocol
