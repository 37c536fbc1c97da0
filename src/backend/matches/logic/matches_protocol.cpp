/*
 * Turns match requests into URL paths and JSON texts, and turns the service's JSON answers back
 * into typed records. Nothing here sends anything or keeps state between calls; the path and body
 * functions only build strings from their arguments. An answer travels through ReadObject into a
 * record's ReadFrom, where the derived records first let MatchesResult read the members they
 * share. HttpStatus is not part of that JSON and has to be filled in afterwards, before
 * IsResendable can judge a result. When no record can be made, Failure builds an exception from
 * the status or from the lack of one, and that exception answers the same resend question by its
 * own rules.
 */
#include "backend/matches/logic/matches_protocol.h"

#include <fmt/format.h>

#include <algorithm>

#include "backend/core/errors/error_body.h"
#include "engine/core/retry_after.h"
#include "engine/core/text.h"
#include "engine/net/url.h"

namespace Brackenhold::Pelm::Matches::Logic {
namespace {

using Wire::Read;

/// Most characters of a failure body that a message quotes.
constexpr int kMaxQuoted = 300;

// Leaves the whole pair out when the value is empty, so callers can pass optional filters without
// checking them. Only the value is escaped; the name goes in as it is and must already be fit for
// a URL.
void AddQueryPair(std::string& query, std::string_view name, std::string_view value) {
  if (value.empty()) return;
  if (!query.empty()) query += '&';
  query.append(name).append("=").append(EscapeUrlData(value));
}

// An empty query adds no "?", so a request without filters keeps the bare path.
std::string WithQuery(std::string path, const std::string& query) { return query.empty() ? path : path + "?" + query; }

Json TextArray(const std::vector<std::string>& texts) {
  Json array = Json::Array();
  for (const std::string& text : texts) array.Push(text);
  return array;
}

void SetUnlessEmpty(Json& object, std::string_view name, std::string_view value) {
  if (!value.empty()) object.Set(name, std::string(value));
}

// True for an empty text, so both validity checks below accept "" and leave only length and
// characters to judge.
bool AllOf(std::string_view text, bool (*allowed)(char)) { return std::ranges::all_of(text, allowed); }

// Upper-case letters are refused here, while the rules version check below takes them and the dot
// as well. The ranges are spelled out so that the result does not depend on the locale.
bool IsPoolCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'; }

bool IsRulesVersionCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

// Keeps the first occurrence of each text in its original order and passes over empty texts and
// items that are not strings. The search is linear for each item, which suits short lists.
std::vector<std::string> UniqueTexts(const Json& array) {
  std::vector<std::string> texts;
  for (const Json& item : array.Items()) {
    if (!item.IsString() || item.ToString().empty()) continue;
    if (std::ranges::find(texts, item.ToString()) == texts.end()) texts.push_back(item.ToString());
  }
  return texts;
}

std::string Quoted(const std::optional<std::string>& body) {
  // Redaction has to see the whole body. If the cut came first, it could split a value and leave a
  // piece that Redact no longer recognises.
  std::string text = Core::ErrorBody::Redact(body.value_or(""));
  if (Text::Utf16Length(text) <= kMaxQuoted) return text;
  // The ellipsis comes on top of the limit, so a cut text can reach 301 UTF-16 units.
  return Text::Utf16Prefix(text, kMaxQuoted) + "…";
}

// The default also takes in 400, 500 and even 200, because Failure is used for successful answers
// whose body could not be read.
MatchesFailure FailureOfStatus(std::int64_t status) {
  switch (status) {
    case 401: return MatchesFailure::Unauthorized;
    case 403: return MatchesFailure::FeatureOff;
    case 404: return MatchesFailure::NotFound;
    case 429: return MatchesFailure::TooManyRequests;
    case 502:
    case 503:
    case 504: return MatchesFailure::ServiceUnavailable;
    default: return MatchesFailure::InvalidResponse;
  }
}

}  // namespace

// The exception and the records.

bool MatchesRequestException::IsTransient() const {
  return Failure == MatchesFailure::ServiceUnavailable || Failure == MatchesFailure::NoConnection ||
         Failure == MatchesFailure::Timeout;
}

bool MatchesRequestException::IsResendable() const {
  // Wider than IsTransient. A 500, for example, is mapped to InvalidResponse and is not transient,
  // yet the status range makes it resendable; a 429 qualifies through its failure kind.
  return IsTransient() || Failure == MatchesFailure::TooManyRequests || (HttpStatus >= 500 && HttpStatus <= 599);
}

void MatchesDetail::ReadFrom(const Json& object) {
  Read(object, "code", code);
  Read(object, "message", message);
}

// Fills only what the JSON carries. HttpStatus, RetryAfterSeconds and Raw are set by Parse after
// this returns, so code in any ReadFrom must not rely on them.
void MatchesResult::ReadFrom(const Json& object) {
  Read(object, "detail", detail);
  Read(object, "limit", limit);
  Read(object, "max_bytes", max_bytes);
}

// An answer without a detail reads as Unknown, so callers can switch on the code without checking
// for the detail first.
MatchCode MatchesResult::Code() const { return detail ? MatchesNames::Code(detail->code) : MatchCode::Unknown; }

std::optional<std::string> MatchesResult::Message() const {
  return detail ? std::optional(detail->message) : std::nullopt;
}

// The code and the status must agree: Throttled with 429 is resendable, but Throttled with 503 or
// MatchError with 400 is not. Without a detail the answer is no, whatever the status.
bool MatchesResult::IsResendable() const {
  if (!detail) return false;
  const MatchCode code = Code();
  return (code == MatchCode::Throttled && HttpStatus == 429) ||
         (code == MatchCode::MatchError && HttpStatus >= 500 && HttpStatus <= 599);
}

void MatchResult::ReadFrom(const Json& object) {
  // The base call fills detail; a derived record that left it out would report Unknown from Code()
  // and never be resendable.
  MatchesResult::ReadFrom(object);
  Read(object, "match", match);
  Read(object, "cannot_play", cannot_play);
  Read(object, "currency", currency);
  Read(object, "amount", amount);
  Read(object, "cannot_pay", cannot_pay);
}

void MatchListResult::ReadFrom(const Json& object) {
  MatchesResult::ReadFrom(object);
  Read(object, "your_turn_count", your_turn_count);
  Read(object, "etag", etag);
  const Json* list = Wire::Member(object, "matches");
  // Without a list the record stays valid with no matches, since an answer may carry only the
  // detail and the other members.
  if (!list) return;
  // A list of the wrong kind spoils the whole answer: Parse catches this error and returns none,
  // whereas a bad item inside a proper array is merely counted.
  if (!list->IsArray()) throw JsonError("matches is not an array");
  // One unreadable match costs only itself.
  matches.reserve(list->Items().size());
  for (const Json& item : list->Items()) {
    if (std::shared_ptr<Match> match = MatchesProtocol::ParseMatch(item)) {
      matches.push_back(std::move(match));
    } else {
      // Lets a caller tell a short list from a partly unreadable one. Three items of which one is
      // a number give two matches and one skipped.
      ++SkippedMatches;
    }
  }
}

void MatchSummaryResult::ReadFrom(const Json& object) {
  MatchesResult::ReadFrom(object);
  Read(object, "your_turn_count", your_turn_count);
}

void MatchInviteResult::ReadFrom(const Json& object) {
  MatchesResult::ReadFrom(object);
  Read(object, "token", token);
  Read(object, "expires_at", expires_at);
}

void JoinCodeResult::ReadFrom(const Json& object) {
  MatchesResult::ReadFrom(object);
  Read(object, "code", code);
  Read(object, "expires_at", expires_at);
  Read(object, "max_joins", max_joins);
}

void JoinCodePreviewResult::ReadFrom(const Json& object) {
  MatchesResult::ReadFrom(object);
  Read(object, "invite", invite);
}

void MatchNudgeResult::ReadFrom(const Json& object) {
  MatchesResult::ReadFrom(object);
  Read(object, "next_at", next_at);
}

// Paths.

std::string MatchesProtocol::MatchPath(std::string_view matchId) {
  // Percent-escaping leaves dots as they are, so EscapeUrlData could not defuse these two ids.
  // ActionPath and GetPath build on this function and throw in the same cases.
  if (matchId == "." || matchId == "..") {
    throw MatchesRequestException(fmt::format("\"{}\" is not a match id", matchId), MatchesFailure::InvalidRequest);
  }
  return std::string(BasePath) + EscapeUrlData(matchId) + "/";
}

std::string MatchesProtocol::ActionPath(std::string_view matchId, std::string_view action) {
  return MatchPath(matchId) + std::string(action) + "/";
}

std::string MatchesProtocol::CodePath(std::string_view code) {
  return std::string(CodesPath) + EscapeUrlData(code) + "/";
}

std::string MatchesProtocol::CodeJoinPath(std::string_view code) { return CodePath(code) + "join/"; }

// With ruleset "classic" and pool "ranked" this gives "matches/v1/?ruleset=classic&pool=ranked";
// with both empty it is just the base path.
std::string MatchesProtocol::ListPath(std::string_view ruleset, std::string_view pool) {
  std::string query;
  AddQueryPair(query, "ruleset", ruleset);
  AddQueryPair(query, "pool", pool);
  return WithQuery(std::string(BasePath), query);
}

std::string MatchesProtocol::SummaryPathFor(std::string_view ruleset, std::string_view language,
                                            std::string_view pool) {
  std::string query;
  AddQueryPair(query, "ruleset", ruleset);
  AddQueryPair(query, "language", language);
  AddQueryPair(query, "pool", pool);
  return WithQuery(std::string(SummaryPath), query);
}

std::string MatchesProtocol::GetPath(std::string_view matchId, std::optional<int> knownVersion,
                                     MatchPresence presence) {
  std::string query;
  // The optional decides, not the number: a known version of 0 is sent as "version=0".
  if (knownVersion) AddQueryPair(query, "version", std::to_string(*knownVersion));
  // A presence without a query text becomes "" here, and AddQueryPair then drops the pair.
  AddQueryPair(query, "presence", MatchesNames::PresenceQuery(presence).value_or(""));
  return WithQuery(MatchPath(matchId), query);
}

// Bodies.

Json MatchesProtocol::Creation(const CreationFields& fields) {
  Json body = Json::Object();
  // The ruleset member is present in every creation body, as null when none is given, unlike pool
  // and rules_version, which vanish when empty. Fields with nothing set give {"ruleset":null}.
  body.Set("ruleset", fields.ruleset.empty() ? Json() : Json(fields.ruleset));
  if (fields.language) body.Set("language", *fields.language);
  if (fields.seats) body.Set("seats", *fields.seats);
  SetUnlessEmpty(body, "pool", fields.pool);
  SetUnlessEmpty(body, "rules_version", fields.rulesVersion);
  return body;
}

std::string MatchesProtocol::CreateWithFriendBody(std::string_view friendId, const CreationFields& fields) {
  Json body = Creation(fields);
  // Added after the shared fields, because the order of the Set calls gives the members their
  // order on the wire.
  body.Set("friend", std::string(friendId));
  return Dump(body);
}

std::string MatchesProtocol::CreateWithFriendsBody(const std::vector<std::string>& friends,
                                                   const CreationFields& fields) {
  Json body = Creation(fields);
  body.Set("friends", TextArray(friends));
  return Dump(body);
}

std::string MatchesProtocol::CreateRandomBody(const CreationFields& fields, bool allowBots) {
  Json body = Creation(fields);
  body.Set("random", true);
  // Written only to refuse bots; when they are allowed the body has no "bots" member at all.
  if (!allowBots) body.Set("bots", false);
  return Dump(body);
}

std::string MatchesProtocol::JoinCodeBody(const CreationFields& fields, std::string_view matchId,
                                          std::optional<int> maxJoins) {
  // A match id makes the creation fields irrelevant, but max_joins applies either way: id "m1"
  // with 3 joins gives {"match":"m1","max_joins":3}.
  Json body = matchId.empty() ? Creation(fields) : Json::Object({{"match", std::string(matchId)}});
  if (maxJoins) body.Set("max_joins", *maxJoins);
  return Dump(body);
}

std::string MatchesProtocol::InviteBody(std::string_view matchId) {
  if (matchId.empty()) return std::string(EmptyBody);
  return Dump(Json::Object({{"match", std::string(matchId)}}));
}

std::string MatchesProtocol::RematchBody(std::string_view matchId, std::string_view rulesVersion) {
  Json body = Json::Object({{"rematch", std::string(matchId)}});
  SetUnlessEmpty(body, "rules_version", rulesVersion);
  return Dump(body);
}

std::string MatchesProtocol::AcceptInviteBody(std::string_view inviterPublicId, std::string_view ruleset,
                                              const std::optional<std::string>& language, std::string_view matchId,
                                              std::string_view token, std::string_view rulesVersion) {
  Json body = Json::Object({{"inviter", std::string(inviterPublicId)}});
  SetUnlessEmpty(body, "token", token);
  // Follows Creation's convention: null stands for no ruleset, and a given language is sent even
  // if empty.
  body.Set("ruleset", ruleset.empty() ? Json() : Json(std::string(ruleset)));
  if (language) body.Set("language", *language);
  SetUnlessEmpty(body, "rules_version", rulesVersion);
  SetUnlessEmpty(body, "match", matchId);
  return Dump(body);
}

std::string MatchesProtocol::SeenBody(int version) { return Dump(Json::Object({{"version", version}})); }

std::string MatchesProtocol::ReportBody(std::string_view reason, const std::optional<std::string>& note,
                                        std::string_view player) {
  // The note is sent in every report, as "" when there is none, whereas a blank player is left
  // out. A player that is not blank goes out untrimmed.
  Json body = Json::Object({{"reason", std::string(reason)}, {"note", note.value_or("")}});
  if (!Text::IsBlank(player)) body.Set("player", std::string(player));
  return Dump(body);
}

std::string MatchesProtocol::ReportBody(MatchReportReason reason, const std::optional<std::string>& note,
                                        std::string_view player) {
  return ReportBody(MatchesNames::ReportReasonName(reason), note, player);
}

std::string MatchesProtocol::MoveBody(int expectedVersion, std::string_view type, const std::optional<Json>& fields,
                                      std::string_view clientMoveId) {
  // Works on a copy of the caller's fields, and anything other than an object counts as no fields.
  Json body = fields && fields->IsObject() ? *fields : Json::Object();
  // Set after the copy so that the arguments win over members of the same name. Fields
  // {"x":3,"type":"a"} with version 7 and type "b" are sent with type "b", expected_version 7 and
  // x still 3.
  body.Set("expected_version", expectedVersion);
  body.Set("type", std::string(type));
  if (clientMoveId.empty()) {
    // The caller's fields may hold a client_move_id of their own; removing it keeps an empty
    // argument meaning that no id is sent.
    body.Remove("client_move_id");
  } else {
    body.Set("client_move_id", std::string(clientMoveId));
  }
  return Dump(body);
}

std::string MatchesProtocol::TurnBody(int expectedVersion, const TurnCommit& commit, std::string_view clientTurnId) {
  Json body = Json::Object({{"expected_version", expectedVersion}});
  SetUnlessEmpty(body, "client_turn_id", clientTurnId);
  if (commit.PublicState) body.Set("public_state", *commit.PublicState);
  if (commit.PrivateState) body.Set("private_state", *commit.PrivateState);
  if (commit.NextSeat) body.Set("next_seat", *commit.NextSeat);
  if (commit.Phase) body.Set("phase", *commit.Phase);
  // Stricter than the checks above, which only ask whether a value was given: scores, round_result
  // and end also stay out when they hold a JSON null.
  const auto setPresent = [&body](std::string_view name, const std::optional<Json>& value) {
    if (value && !value->IsNull()) body.Set(name, *value);
  };
  setPresent("scores", commit.Scores);
  setPresent("round_result", commit.RoundResult);
  setPresent("end", commit.End);
  return Dump(body);
}

std::string MatchesProtocol::WithFee(const std::string& body, bool feePaid, bool feeSettled) {
  // Returning early avoids a parse and a new dump, so a body without flags keeps its exact bytes.
  if (!feePaid && !feeSettled) return body;
  // A body that ReadObject refuses gives way to an object holding just the flags. A false flag
  // writes nothing and does not remove a member that is already there.
  Json object = ReadObject(body).value_or(Json::Object());
  if (feePaid) object.Set("fee_paid", true);
  if (feeSettled) object.Set("fee_settled", true);
  return Dump(object);
}

// Writes both lists even when they are empty, and keeps duplicates; ParseFees drops those on the
// way back.
std::string MatchesProtocol::FeesText(const std::vector<std::string>& paid, const std::vector<std::string>& settled) {
  return Dump(Json::Object({{"paid", TextArray(paid)}, {"settled", TextArray(settled)}}));
}

MatchesProtocol::FeeLists MatchesProtocol::ParseFees(std::string_view text) {
  const std::optional<Json> object = ReadObject(text);
  if (!object) return {};
  // {"paid":["a","a",""],"settled":["b"]} gives "a" once as paid and "b" as settled.
  return {.paid = UniqueTexts((*object)["paid"]), .settled = UniqueTexts((*object)["settled"])};
}

std::string MatchesProtocol::Dump(const Json& object) { return object.Dump(); }

// Parse, ParseFees and WithFee all read through here, so they can look up or set members without
// checking the kind of the value again.
std::optional<Json> MatchesProtocol::ReadObject(std::string_view text) {
  if (Text::IsBlank(text)) return std::nullopt;
  std::optional<Json> json = Json::TryParse(text);
  if (!json || !json->IsObject()) return std::nullopt;
  return json;
}

// The size counts bytes, which equals characters here because each allowed character takes one
// byte. An empty pool passes, in line with the bodies and queries that leave it out.
bool MatchesProtocol::IsValidPool(std::string_view pool) { return pool.size() <= 32 && AllOf(pool, &IsPoolCharacter); }

bool MatchesProtocol::IsValidRulesVersion(std::string_view rulesVersion) {
  return rulesVersion.size() <= MaxRulesVersionLength && AllOf(rulesVersion, &IsRulesVersionCharacter);
}

// Answers.

std::optional<int> MatchesProtocol::RetryAfter(const std::optional<std::string>& header) {
  return header ? RetryAfterSeconds(*header) : std::nullopt;
}

// Each part is judged alone, so a bad one costs only its own seat: "0=Playing, x=online" gives
// seat 0 as "playing" and nothing else.
std::map<int, std::string> MatchesProtocol::ParseSeatPresence(const std::optional<std::string>& header) {
  std::map<int, std::string> seats;
  if (!header || Text::IsBlank(*header)) return seats;
  for (const std::string& part : Text::Split(*header, ",")) {
    const std::vector<std::string> pieces = Text::Split(part, "=");
    // A part with no "=" or with several, such as "1=a=b", is passed over rather than guessed at.
    if (pieces.size() != 2) continue;
    const std::string seat = Text::Trim(pieces[0]);
    const std::string presence = Text::ToLower(Text::Trim(pieces[1]));
    // The digit test refuses signs, so "-1" and "+1" never become seats.
    if (seat.empty() || presence.empty() || !std::ranges::all_of(seat, [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    // Digits that ParseInt cannot turn into an int are dropped. When a seat is named twice the
    // later part wins, and "00" counts as seat 0.
    if (const std::optional<int> number = Text::ParseInt(seat)) seats[*number] = presence;
  }
  return seats;
}

// Turns a read error into null so that MatchListResult can carry on with its next item. A match
// that failed halfway is discarded, never handed out partly filled. Only JsonError is caught;
// other exceptions pass through.
std::shared_ptr<Match> MatchesProtocol::ParseMatch(const Json& json) {
  if (!json.IsObject()) return nullptr;
  try {
    auto match = std::make_shared<Match>();
    match->ReadFrom(json);
    return match;
  } catch (const JsonError&) {
    return nullptr;
  }
}

MatchesRequestException MatchesProtocol::Failure(const MatchesHttpResponse* response, std::string_view what) {
  // Status 0 stands for no HTTP answer, whether the response pointer is null or the response
  // carries no status.
  const std::int64_t status = response ? response->Status : 0;
  const std::optional<int> retryAfter = response ? RetryAfter(response->RetryAfter) : std::nullopt;
  if (status != 0) {
    // The kind comes from the status alone. A 503 becomes ServiceUnavailable, while a 200 with an
    // unreadable body reads as "failed (200)" and becomes InvalidResponse, which is not
    // resendable.
    return {fmt::format("{} failed ({}): {}", what, status, Quoted(response->Body)), FailureOfStatus(status), status,
            retryAfter};
  }
  const bool timedOut = response && response->TimedOut;
  const std::string error = response && response->Error ? *response->Error : "no connection";
  // With status 0 the 5xx range in IsResendable cannot apply, but Timeout and NoConnection are
  // both transient, so these failures are resendable anyway.
  return {fmt::format("{}: {} ({})", what, timedOut ? "timed out" : "no answer", error),
          timedOut ? MatchesFailure::Timeout : MatchesFailure::NoConnection, 0, retryAfter};
}

// Only "detail" and "match" are held back; members that a record also reads into fields, such as
// "limit" or "amount", still appear here. Parse must call this before it moves the object into
// Raw.
Json MatchesProtocol::Detail::ExtrasOf(const Json& object) {
  Json extras = Json::Object();
  for (const JsonMember& member : object.Members()) {
    if (member.name != "detail" && member.name != "match") extras.Set(member.name, member.value);
  }
  return extras;
}

}  // namespace Brackenhold::Pelm::Matches::Logic
