/*
 * Builds the paths and JSON for feedback requests, reads the answers, and tests a submission
 * against a channel's rules without a request. Each parser goes through `ParseEnvelope` and
 * `ReadDetail`, so an answer without a "detail" object and its code yields nothing. The list
 * parsers also demand a 2xx status, while `ParseSend` accepts refusals. `Check` works on a channel
 * read earlier by `ParseChannels` and measures text after `Clean`.
 */
#include "app/feedback/feedback_protocol.h"

#include "engine/core/random.h"
#include "engine/core/retry_after.h"
#include "engine/core/text.h"
#include "engine/core/unicode.h"
#include "engine/net/url.h"

namespace Brackenhold::App {
namespace {

// Only the code is required; a missing message reads as empty text.
std::optional<FeedbackStatusDetail> ReadDetail(const Json& json) {
  const Json* detail = json.Find("detail");
  if (!detail || !detail->IsObject()) return std::nullopt;
  const std::optional<int> code = (*detail)["code"].AsInt();
  if (!code) return std::nullopt;
  return FeedbackStatusDetail{.code = *code, .message = (*detail)["message"].AsString().value_or("")};
}

// Absent and empty text look the same to the callers.
std::string TextOf(const Json& json, std::string_view name) { return json[name].AsString().value_or(""); }

// Missing limits fall back to strict values: with `max_message_length` 0 `Check` refuses any
// non-empty message, and with `remaining_today` 0 it reports `DailyLimitReached`.
FeedbackChannelInfo ReadChannel(const Json& json) {
  return {.key = TextOf(json, "key"),
          .name = TextOf(json, "name"),
          .rating = TextOf(json, "rating"),
          .message_required = json["message_required"].AsBool().value_or(false),
          .max_message_length = json["max_message_length"].AsInt().value_or(0),
          .daily_limit = json["daily_limit"].AsInt().value_or(0),
          .remaining_today = json["remaining_today"].AsInt().value_or(0),
          .group_by_target = json["group_by_target"].AsBool().value_or(false),
          .once_per_target = json["once_per_target"].AsBool().value_or(false),
          .max_targets_per_send = json["max_targets_per_send"].AsInt().value_or(1)};
}

// Anything but an object gives no entry, which is how an answer without "feedback" is told from
// one with an empty entry. `rating` stays optional so that an unrated entry does not read as 0.
std::optional<FeedbackEntry> ReadEntry(const Json& json) {
  if (!json.IsObject()) return std::nullopt;
  return FeedbackEntry{.id = TextOf(json, "id"),
                       .channel = TextOf(json, "channel"),
                       .target = TextOf(json, "target"),
                       .rating = json["rating"].AsInt(),
                       .message = TextOf(json, "message"),
                       .data = json["data"],
                       .client_id = TextOf(json, "client_id"),
                       .status = TextOf(json, "status"),
                       .seen = json["seen"].AsBool().value_or(false),
                       .created_at = TextOf(json, "created_at")};
}

// The detail may be missing here without losing the result; `Status` then reports `FeedbackError`
// and `Accepted` is false.
std::optional<FeedbackTargetResult> ReadTargetResult(const Json& json) {
  if (!json.IsObject()) return std::nullopt;
  return FeedbackTargetResult{.target = TextOf(json, "target"),
                              .detail = ReadDetail(json),
                              .feedback = ReadEntry(json["feedback"]),
                              .retry_after = json["retry_after"].AsInt()};
}

/// The body as an object with an object "detail", or none.
std::optional<Json> ParseEnvelope(std::string_view body) {
  if (Text::IsBlank(body)) return std::nullopt;
  std::optional<Json> json = Json::TryParse(body);
  if (!json || !json->IsObject() || !(*json)["detail"].IsObject()) return std::nullopt;
  return json;
}

bool IsSuccess(int status) { return status >= 200 && status <= 299; }

// Handles characters whose case fold is not their plain lower case, some of which become several
// characters. "Straße" and "STRASSE" both end as "strasse"; lower-casing alone would leave the ß
// and keep them apart.
void AppendFolded(std::u32string& out, char32_t character) {
  switch (character) {
    case U'\u00B5': out += U'\u03BC'; return;
    case U'\u00DF':
    case U'\u1E9E': out += U"ss"; return;
    case U'\u0130': out += U"i\u0307"; return;
    case U'\u017F': out += U's'; return;
    case U'\u0390': out += U"\u03B9\u0308\u0301"; return;
    case U'\u03B0': out += U"\u03C5\u0308\u0301"; return;
    // The final sigma joins the ordinary one, so a Greek word matches whether it was typed in
    // capitals or in small letters.
    case U'\u03C2': out += U'\u03C3'; return;
    case U'\uFB00': out += U"ff"; return;
    case U'\uFB01': out += U"fi"; return;
    case U'\uFB02': out += U"fl"; return;
    case U'\uFB03': out += U"ffi"; return;
    case U'\uFB04': out += U"ffl"; return;
    case U'\uFB05':
    case U'\uFB06': out += U"st"; return;
    default: out += Unicode::ToLower(character);
  }
}

}  // namespace

FeedbackSubmission::FeedbackSubmission(std::string channel, std::optional<std::string> clientId)
    : Channel(std::move(channel)), ClientId(clientId && !clientId->empty() ? std::move(*clientId) : Random::Uuid()) {}

// The comparison is exact, and a missing or unknown text means a rating is allowed but not
// demanded.
RatingMode FeedbackChannelInfo::Rating() const {
  if (rating == "none") return RatingMode::None;
  if (rating == "required") return RatingMode::Required;
  return RatingMode::Optional;
}

// The pointer refers into `channels`, so it is valid only while the list lives and the vector is
// unchanged. The null for an unknown key can go straight to `Check`, which answers
// `ChannelNotFound`.
const FeedbackChannelInfo* FeedbackChannelList::Find(std::string_view key) const {
  for (const FeedbackChannelInfo& channel : channels) {
    if (channel.key == key) return &channel;
  }
  return nullptr;
}

// An unknown status text reads as `New`.
FeedbackReviewStatus FeedbackEntry::ReviewStatus() const {
  if (status == "planned") return FeedbackReviewStatus::Planned;
  if (status == "applied") return FeedbackReviewStatus::Applied;
  if (status == "declined") return FeedbackReviewStatus::Declined;
  return FeedbackReviewStatus::New;
}

// `AlreadyReceived` counts as accepted, so resending an entry that had arrived is not shown as a
// failure.
bool FeedbackTargetResult::Accepted() const {
  return detail &&
         (detail->Status() == FeedbackStatus::FeedbackSent || detail->Status() == FeedbackStatus::AlreadyReceived);
}

namespace FeedbackProtocol {

std::string ListPath(std::string_view channel) {
  if (channel.empty()) return std::string(BasePath);
  // Escaping keeps a character such as & inside the channel value instead of starting another
  // parameter.
  return "feedback/?channel=" + EscapeUrlData(channel);
}

// The channel and client id are always written; empty optional texts and empty data are left out.
// Nothing is cleaned or checked on the way.
std::string ToJson(const FeedbackSubmission& submission) {
  Json body = Json::Object({{"channel", submission.Channel}, {"client_id", submission.ClientId}});
  if (submission.Target && !submission.Target->empty()) body.Set("target", *submission.Target);
  if (submission.Targets) {
    Json targets = Json::Array();
    // An unset target still takes its place in the array, so positions match the submission.
    for (const auto& target : *submission.Targets) targets.Push(target ? Json(*target) : Json());
    body.Set("targets", std::move(targets));
  }
  if (submission.Rating) body.Set("rating", *submission.Rating);
  if (submission.Message && !submission.Message->empty()) body.Set("message", *submission.Message);
  if (submission.Data && !submission.Data->empty()) {
    Json data = Json::Object();
    for (const auto& [name, value] : *submission.Data) data.Set(name, value);
    body.Set("data", std::move(data));
  }
  return body.Dump();
}

std::optional<FeedbackChannelList> ParseChannels(int status, std::string_view body) {
  // A refusal is not read here even if its detail is readable; the caller turns the empty result
  // into an exception.
  if (!IsSuccess(status)) return std::nullopt;
  const std::optional<Json> json = ParseEnvelope(body);
  if (!json) return std::nullopt;
  FeedbackChannelList list{.detail = ReadDetail(*json)};
  if (!list.detail) return std::nullopt;
  for (const Json& channel : (*json)["channels"].Items()) list.channels.push_back(ReadChannel(channel));
  return list;
}

std::optional<FeedbackList> ParseList(int status, std::string_view body) {
  if (!IsSuccess(status)) return std::nullopt;
  const std::optional<Json> json = ParseEnvelope(body);
  if (!json) return std::nullopt;
  FeedbackList list{.detail = ReadDetail(*json)};
  if (!list.detail) return std::nullopt;
  for (const Json& entry : (*json)["feedback"].Items()) {
    // Items that are not objects are dropped, so the list may be shorter than the array received.
    if (auto read = ReadEntry(entry)) list.feedback.push_back(std::move(*read));
  }
  return list;
}

std::optional<FeedbackSendResult> ParseSend(int status, std::string_view body, std::string_view retryAfter) {
  const std::optional<Json> json = ParseEnvelope(body);
  if (!json) return std::nullopt;
  FeedbackSendResult result{.detail = ReadDetail(*json), .feedback = ReadEntry((*json)["feedback"])};
  // A detail without its code would read as FeedbackSent, and a refusal would thank the player.
  if (!result.detail) return std::nullopt;
  // Unlike in `ParseList`, an unreadable item is kept as an empty optional, so positions still
  // match the answer.
  for (const Json& target : (*json)["targets"].Items()) result.targets.push_back(ReadTargetResult(target));
  // `Succeeded` judges by this status and `Status` by the detail code: a 400 with code 6 gives
  // false and `RatingRequired`.
  result.HttpStatus = status;
  result.RetryAfterSeconds = RetryAfterSeconds(retryAfter);
  return result;
}

// The first broken rule wins, in the order channel, targets, rating, message, daily limit. No
// result is not a promise of acceptance: `DataTooLarge`, `Throttled` and `ChannelDisabled` are
// never returned, and `once_per_target` is not consulted.
std::optional<FeedbackStatus> Check(const FeedbackChannelInfo* channel, const FeedbackSubmission& submission) {
  using enum FeedbackStatus;
  if (!channel) return ChannelNotFound;

  std::vector<std::optional<std::string>> targets;
  if (submission.Targets) {
    // `Target` and `Targets` exclude each other, though an empty `Target` counts as unset.
    if ((submission.Target && !submission.Target->empty()) || !channel->group_by_target) return InvalidRequest;
    if (static_cast<int>(submission.Targets->size()) > channel->max_targets_per_send) return TooManyTargets;
    if (submission.Targets->empty()) return TargetRequired;
    for (const auto& target : *submission.Targets) {
      if (!target) return InvalidRequest;
    }
    targets = *submission.Targets;
  } else {
    // A single target, even a missing one, takes the same loop as a list; missing is fine unless
    // the channel groups by target.
    targets.push_back(submission.Target);
  }
  for (const auto& target : targets) {
    // Length and emptiness are judged after cleaning, so a target of spaces counts as missing.
    const std::string cleaned = Clean(target.value_or(""));
    if (CountCharacters(cleaned) > MaxTargetLength) return TargetTooLong;
    if (cleaned.empty() && channel->group_by_target) return TargetRequired;
  }

  if (submission.Rating) {
    // The range comes before the channel's mode: a 6 on a channel without ratings is
    // `InvalidRating`, not `RatingNotAllowed`.
    if (*submission.Rating < MinRating || *submission.Rating > MaxRating) return InvalidRating;
    if (channel->Rating() == RatingMode::None) return RatingNotAllowed;
  } else if (channel->Rating() == RatingMode::Required) {
    return RatingRequired;
  }

  const std::string message = Clean(submission.Message.value_or(""));
  // A rating or a channel grouped by target can stand in for the text: a rating of 4 without a
  // message passes unless `message_required` is set.
  if (message.empty() && (channel->message_required || (!submission.Rating && !channel->group_by_target))) {
    return MessageRequired;
  }
  if (CountCharacters(message) > channel->max_message_length) return MessageTooLong;
  if (channel->remaining_today < 1) return DailyLimitReached;
  return std::nullopt;
}

std::string Clean(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (const char character : text) {
    // Without the cast, a signed `char` would make the bytes of multi-byte UTF-8 characters
    // negative, and the test for values below 32 would drop them.
    const auto byte = static_cast<unsigned char>(character);
    if ((byte < 32 && character != '\t' && character != '\n') || byte == 127) continue;
    kept += character;
  }
  // Trimming comes last because removing a control character can expose white space at an end.
  return Text::Trim(kept);
}

// U+1F600 counts as 1 here but as 2 in `FeedbackRules::Remaining`.
int CountCharacters(std::string_view text) { return static_cast<int>(Text::ToUtf32(text).size()); }

// Composing first makes a letter followed by a combining accent equal to the single accented
// character. "  Foo \t BAR " becomes "foo bar".
std::string TargetKey(std::string_view target) {
  const std::u32string composed = Text::ToUtf32(Unicode::Normalize(Clean(target), Unicode::Form::C));
  std::u32string key;
  bool blankPending = false;
  for (const char32_t character : composed) {
    if (Unicode::IsWhiteSpace(character)) {
      blankPending = true;
      continue;
    }
    // A blank is written only when another character follows, so the key neither starts nor ends
    // with one.
    if (blankPending && !key.empty()) key += U' ';
    blankPending = false;
    AppendFolded(key, character);
  }
  return Text::ToUtf8(key);
}

}  // namespace FeedbackProtocol
}  // namespace Brackenhold::App
