// What players tell the makers: free feedback, ratings and word suggestions, each a channel with its own rules.

#include <fmt/format.h>

#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/core/unicode.h"
#include "local_backend/route_group.h"

namespace Brackenhold::LocalBackend {
namespace {

// The answer codes that the game reads.
enum Code {
  // These numbers leave in the "code" of each reply's "detail", so an existing one must keep its
  // meaning. The HTTP status is chosen separately: a switched-off channel and an unknown one both
  // answer 404 and differ only here.
  kSent = 0,
  kAlreadyReceived = 1,
  kListed = 2,
  kChannelsListed = 3,
  kChannelNotFound = 4,
  kInvalidRequest = 5,
  kRatingRequired = 6,
  kRatingNotAllowed = 7,
  kInvalidRating = 8,
  kMessageRequired = 9,
  kMessageTooLong = 10,
  kTargetTooLong = 11,
  kDataTooLarge = 12,
  kDailyLimitReached = 13,
  kThrottled = 14,
  kServerError = 15,
  kTargetRequired = 16,
  kTooManyTargets = 17,
  kChannelDisabled = 18,
};

// None refuses a post that carries a rating, Optional takes it either way, and Required refuses a
// post without one.
enum class Rating { None, Optional, Required };

struct Channel {
  // Stored with each entry and in the table of switched-off channels. Renaming a key cuts the
  // channel off from its earlier entries, from today's count and from its switch.
  std::string_view key;
  std::string_view name;
  Rating rating;
  // False does not make an empty message acceptable everywhere: an ungrouped post without a rating
  // still needs one, as Validate checks.
  bool messageRequired;
  // Counted in UTF-16 units after trimming. With 0, as for word suggestions, a post with any
  // message text is refused.
  int maxMessageLength;
  /// Entries a player may post in a UTC day; for a grouped channel, targets.
  int dailyLimit;
  bool groupByTarget;
  bool oncePerTarget;
  // Limits the "targets" list of one post, whereas dailyLimit counts the entries stored over the
  // day.
  int maxTargetsPerSend;
  /// The targets allowed, when the channel has a fixed list.
  std::vector<std::string_view> targets;
};

// Find hands out pointers into this list and Post keeps one, so it must stay a constant that is
// built once and never resized.
const std::vector<Channel>& Channels() {
  static const std::vector<Channel> channels = {
      {"feedback", "Feedback", Rating::None, true, 500, 10, false, false, 1, {"settings", "pause"}},
      {"rate_app", "Rating", Rating::Required, false, 500, 5, false, false, 1, {}},
      {"word_suggestion", "Word suggestions", Rating::None, false, 0, 50, true, true, 5, {}},
  };
  return channels;
}

// In UTF-16 units. Validate holds the client id to the same length.
constexpr int kMaxTargetLength = 100;
// Measured in bytes on the data as it is written out again for storage, so spacing in the request
// does not count.
constexpr std::size_t kMaxDataBytes = 8 * 1024;
constexpr int kSecondsPerDay = 24 * 60 * 60;

// target keeps the player's spelling for display, and target_key the folded form by which repeats
// are found. A channel is off while it has a row in feedback_channels_off, so a new channel starts
// switched on. created_at holds Unix seconds, which the daily count compares with the start of the
// day.
constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS feedback (
    id INTEGER PRIMARY KEY,
    player TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    channel TEXT NOT NULL,
    target TEXT NOT NULL,
    target_key TEXT NOT NULL,
    rating INTEGER,
    message TEXT NOT NULL,
    data TEXT NOT NULL,
    client_id TEXT NOT NULL,
    created_at INTEGER NOT NULL);
  CREATE INDEX IF NOT EXISTS feedback_by_player ON feedback (player, channel, created_at);
  CREATE TABLE IF NOT EXISTS feedback_channels_off (channel TEXT PRIMARY KEY);
)";

Json Detail(int code, std::string_view message) { return Json::Object({{"code", code}, {"message", message}}); }

// Refusals are returned through here and not thrown, so that they carry the same "detail" object
// as successes. The members of more stand beside "detail", not inside it, and retryAfter is in
// seconds.
HttpReply Answer(int status, int code, std::string_view message, Json more = Json::Object(),
                 std::optional<int> retryAfter = std::nullopt) {
  Json body = Json::Object({{"detail", Detail(code, message)}});
  for (const auto& [name, value] : more.Members()) body.Set(name, value);
  HttpReply reply = JsonReply(body, status);
  if (retryAfter) reply.headers.Set("Retry-After", std::to_string(*retryAfter));
  return reply;
}

/// The same text for targets that differ only in case, composition or spacing.
std::string KeyOf(std::string_view target) {
  // Composing comes first, so that a letter with a separate accent and its single-character form
  // give the same key. "  Blue   SKY " becomes "blue sky".
  const std::u32string characters = Text::ToUtf32(Unicode::Normalize(Text::Trim(target), Unicode::Form::C));
  std::u32string key;
  bool blank = false;
  for (const char32_t character : characters) {
    if (Unicode::IsWhiteSpace(character)) {
      blank = true;
      continue;
    }
    // A blank is only remembered until the next visible character. A run of blanks thus adds one
    // space, and blanks at either end add none.
    if (blank && !key.empty()) key += U' ';
    blank = false;
    key += Unicode::ToLower(character);
  }
  return Text::ToUtf8(key);
}

bool IsOff(const Context& context, std::string_view channel) {
  return !context.db.Row("SELECT channel FROM feedback_channels_off WHERE channel = ?", {channel}).IsNull();
}

// The key must match exactly, case included. Null means that there is no such channel.
const Channel* Find(std::string_view key) {
  for (const Channel& channel : Channels()) {
    if (channel.key == key) return &channel;
  }
  return nullptr;
}

// Unix time counts 86400 seconds to each UTC day, so the remainder is the time since midnight. For
// 90000 the day started at 86400 and 82800 seconds are left. Exactly at midnight a whole day is
// left, so a retry time is never 0.
std::int64_t DayStart(std::int64_t now) { return now - now % kSecondsPerDay; }
int SecondsToMidnight(std::int64_t now) { return static_cast<int>(DayStart(now) + kSecondsPerDay - now); }

// Only stored entries count, so refused and repeated posts use nothing up. A list of targets adds
// one for each target stored.
int UsedToday(const Context& context, const std::string& player, std::string_view channel) {
  return context.db
      .Row("SELECT COUNT(*) AS used FROM feedback WHERE player = ? AND channel = ? AND created_at >= ?",
           {player, channel, DayStart(context.now)})["used"]
      .AsInt()
      .value_or(0);
}

std::string_view RatingText(Rating rating) {
  return rating == Rating::None ? "none" : rating == Rating::Required ? "required" : "optional";
}

// What remains is held at 0, so that a limit set below what a player has already posted today does
// not show as a negative number.
Json ChannelJson(const Context& context, const std::string& player, const Channel& channel) {
  return Json::Object({{"key", channel.key},
                       {"name", channel.name},
                       {"rating", RatingText(channel.rating)},
                       {"message_required", channel.messageRequired},
                       {"max_message_length", channel.maxMessageLength},
                       {"daily_limit", channel.dailyLimit},
                       {"remaining_today", std::max(0, channel.dailyLimit - UsedToday(context, player, channel.key))},
                       {"group_by_target", channel.groupByTarget},
                       {"once_per_target", channel.oncePerTarget},
                       {"max_targets_per_send", channel.maxTargetsPerSend}});
}

// The id goes out as text and the stored seconds are turned into ticks for the date. Status and
// seen are constants here, not columns. Data that does not parse is shown as an empty object, so
// one bad row does not fail a whole listing.
Json EntryJson(const Json& row) {
  return Json::Object(
      {{"id", std::to_string(row["id"].AsInt64().value_or(0))},
       {"channel", row["channel"]},
       {"target", row["target"]},
       {"rating", row["rating"]},
       {"message", row["message"]},
       {"data", Json::TryParse(row["data"].ToString()).value_or(Json::Object())},
       {"client_id", row["client_id"]},
       {"status", "new"},
       {"seen", false},
       {"created_at", DateTime::FromTicks(DateTime::UnixEpoch().Ticks() +
                                              row["created_at"].AsInt64().value_or(0) * TimeSpan::kTicksPerSecond,
                                          TimeKind::Utc)
                          .ToString()}});
}

/// A refusal of the whole post, in the order the game's own check uses.
struct Refused {
  int status;
  int code;
  std::string message;
};

// Validate fills this in as it checks, so the values are complete only when it returns no refusal.
struct Post {
  const Channel* channel = nullptr;
  std::string clientId;
  std::string target;
  // Present when the post used the list form, which is what sends it to PostTargets. A single
  // target stays in the field above.
  std::optional<std::vector<std::string>> targets;
  std::optional<int> rating;
  std::string message;
  std::string data;
};

// The first failing check decides the answer, so moving one changes the code for a post with
// several faults. Nothing is stored here, and a refused post leaves no trace.
std::optional<Refused> Validate(const Context& context, const Json& body, Post& post) {
  post.channel = Find(body["channel"].AsString().value_or(""));
  if (!post.channel) return Refused{404, kChannelNotFound, "No such channel"};
  if (IsOff(context, post.channel->key)) return Refused{404, kChannelDisabled, "This channel is switched off"};
  const Channel& channel = *post.channel;

  post.clientId = body["client_id"].AsString().value_or("");
  const Json& targets = body["targets"];
  // Optional fields may be left out, but one that is present must have the right type. Only the
  // client id must be there, as the repeat check depends on it.
  const bool badShape = post.clientId.empty() || Text::Utf16Length(post.clientId) > kMaxTargetLength ||
                        (body.Has("target") && !body["target"].IsString()) ||
                        (body.Has("rating") && !body["rating"].IsInteger()) ||
                        (body.Has("message") && !body["message"].IsString()) ||
                        (body.Has("data") && !body["data"].IsObject()) || (body.Has("targets") && !targets.IsArray());
  if (badShape) return Refused{400, kInvalidRequest, "The entry is not well formed"};
  post.target = Text::Trim(body["target"].AsString().value_or(""));
  if (targets.IsArray()) {
    // A post uses one form or the other, and the list form only on grouped channels. A blank
    // "target" beside a list counts as none.
    if (!post.target.empty() || !channel.groupByTarget) return Refused{400, kInvalidRequest, "Targets are not allowed"};
    post.targets.emplace();
    for (const Json& target : targets.Items()) {
      if (!target.IsString()) return Refused{400, kInvalidRequest, "Each target must be a text"};
      post.targets->push_back(Text::Trim(target.ToString()));
    }
    if (static_cast<int>(post.targets->size()) > channel.maxTargetsPerSend) {
      return Refused{400, kTooManyTargets, "Too many targets"};
    }
    if (post.targets->empty()) return Refused{400, kTargetRequired, "A target is required"};
  }
  // A single target is checked as a list of one, so both forms obey the same rules. One bad target
  // refuses the whole list before any of it is stored. An empty target passes only where there is
  // neither grouping nor a fixed list, as for rate_app.
  for (const std::string& target : post.targets.value_or(std::vector{post.target})) {
    if (target.empty() && (channel.groupByTarget || !channel.targets.empty())) {
      return Refused{400, kTargetRequired, "A target is required"};
    }
    if (Text::Utf16Length(target) > kMaxTargetLength) return Refused{400, kTargetTooLong, "The target is too long"};
    // Fixed targets are compared as sent, without the folding of KeyOf, so "Settings" does not
    // match "settings".
    if (!channel.targets.empty() && std::ranges::find(channel.targets, target) == channel.targets.end()) {
      return Refused{400, kInvalidRequest, "No such target"};
    }
  }

  post.rating = body["rating"].AsInt();
  // The range comes before the channel's rule: a rating of 9 on a channel without ratings answers
  // kInvalidRating, while a 4 there answers kRatingNotAllowed.
  if (post.rating && (*post.rating < 1 || *post.rating > 5)) return Refused{400, kInvalidRating, "Ratings are 1 to 5"};
  if (post.rating && channel.rating == Rating::None) return Refused{400, kRatingNotAllowed, "No rating here"};
  if (!post.rating && channel.rating == Rating::Required) return Refused{400, kRatingRequired, "A rating is required"};

  post.message = Text::Trim(body["message"].AsString().value_or(""));
  // An ungrouped post must say something: a rating of 4 alone is enough for rate_app. On a grouped
  // channel the targets are the content, so the message may be empty.
  if (post.message.empty() && (channel.messageRequired || (!post.rating && !channel.groupByTarget))) {
    return Refused{400, kMessageRequired, "A message is required"};
  }
  if (Text::Utf16Length(post.message) > channel.maxMessageLength) {
    return Refused{400, kMessageTooLong, "The message is too long"};
  }
  post.data = body.Has("data") ? body["data"].Dump() : "{}";
  if (post.data.size() > kMaxDataBytes) return Refused{400, kDataTooLarge, "The data is too large"};
  return std::nullopt;
}

Json Insert(const Context& context, const std::string& player, const Post& post, const std::string& target) {
  context.db.Execute(
      "INSERT INTO feedback (player, channel, target, target_key, rating, message, data, client_id, created_at) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {player, post.channel->key, target, KeyOf(target), post.rating, post.message, post.data, post.clientId,
       context.now});
  // Reads back the row just inserted, so no other insert on this connection may come between the
  // two statements.
  return EntryJson(context.db.Row("SELECT * FROM feedback WHERE rowid = last_insert_rowid()"));
}

// A placeholder cannot stand for a column name, so the column is written into the statement and
// must be a literal of this code, as both callers pass. The value stays a parameter. Of several
// matches the oldest is returned.
Json Existing(const Context& context, const std::string& player, std::string_view channel, const char* column,
              const std::string& value) {
  const std::string sql =
      fmt::format("SELECT * FROM feedback WHERE player = ? AND channel = ? AND {} = ? ORDER BY id LIMIT 1", column);
  return context.db.Row(sql.c_str(), {player, channel, value});
}

HttpReply PostTargets(const Call& call, const std::string& player, const Post& post) {
  // Counted once and then lowered with each insert, which keeps it in step with the table without
  // a new count for each target.
  int remaining = std::max(0, post.channel->dailyLimit - UsedToday(call, player, post.channel->key));
  Json results = Json::Array();
  int sent = 0;
  int limited = 0;
  std::vector<std::string> keys;
  for (const std::string& target : *post.targets) {
    const std::string key = KeyOf(target);
    Json result = Json::Object({{"target", target}});
    const Json before = Existing(call, player, post.channel->key, "target_key", key);
    // Repeats are settled before the limit: a target received earlier is reported as such even
    // when nothing remains today, and it uses up none of the allowance.
    if (!before.IsNull() || std::ranges::find(keys, key) != keys.end()) {
      result.Set("detail", Detail(kAlreadyReceived, "Already received"));
      if (!before.IsNull()) result.Set("feedback", EntryJson(before));
    } else if (remaining < 1) {
      result.Set("detail", Detail(kDailyLimitReached, "Try again tomorrow"));
      result.Set("retry_after", SecondsToMidnight(call.now));
      ++limited;
    } else {
      result.Set("detail", Detail(kSent, "Thank you"));
      result.Set("feedback", Insert(call, player, post, target));
      --remaining;
      ++sent;
    }
    keys.push_back(key);
    results.Push(std::move(result));
  }
  const Json more = Json::Object({{"targets", results}});
  // Only a list stopped by the limit as a whole answers 429. With one entry left and three new
  // targets, the first is stored, two are limited and the answer is 201. One repeat and two
  // limited ones answer 200, and each target's own detail tells them apart.
  if (limited == static_cast<int>(post.targets->size())) {
    return Answer(429, kDailyLimitReached, "Try again tomorrow", more, SecondsToMidnight(call.now));
  }
  if (sent == 0) return Answer(200, kAlreadyReceived, "Already received", more);
  return Answer(201, kSent, "Thank you", more);
}

HttpReply PostEntry(const Call& call) {
  const std::string player = call.Player();
  const Json body = call.Body();
  Post post;
  if (const std::optional<Refused> refused = Validate(call, body, post)) {
    return Answer(refused->status, refused->code, refused->message);
  }
  // A client that lost the reply can send the same id again and gets the stored entry back. This
  // comes before the daily limit, so repeating the day's last entry answers 200 and not 429. The
  // rows of one list share their client id, and the first of them stands for all.
  const Json repeat = Existing(call, player, post.channel->key, "client_id", post.clientId);
  if (!repeat.IsNull()) {
    return Answer(200, kAlreadyReceived, "Already received", Json::Object({{"feedback", EntryJson(repeat)}}));
  }
  if (post.targets) return PostTargets(call, player, post);
  if (UsedToday(call, player, post.channel->key) >= post.channel->dailyLimit) {
    return Answer(429, kDailyLimitReached, "Try again tomorrow", Json::Object(), SecondsToMidnight(call.now));
  }
  return Answer(201, kSent, "Thank you", Json::Object({{"feedback", Insert(call, player, post, post.target)}}));
}

HttpReply ListChannels(const Call& call) {
  const std::string player = call.Player();
  Json channels = Json::Array();
  for (const Channel& channel : Channels()) {
    // Switched-off channels are left out of this list, though their earlier entries still appear
    // in ListEntries.
    if (!IsOff(call, channel.key)) channels.Push(ChannelJson(call, player, channel));
  }
  return Answer(200, kChannelsListed, "Channels", Json::Object({{"channels", channels}}));
}

HttpReply ListEntries(const Call& call) {
  const std::string player = call.Player();
  const std::string channel = call.url.QueryValue("channel").value_or("");
  Json entries = Json::Array();
  // The channel is bound twice: an empty one makes the first test true and lets all of the
  // player's entries through, and another must match. An unknown channel gives an empty list, not
  // a refusal.
  for (const Json& row : call.db.Rows("SELECT * FROM feedback WHERE player = ? AND (? = '' OR channel = ?) ORDER BY id",
                                      {player, channel, channel})) {
    entries.Push(EntryJson(row));
  }
  return Answer(200, kListed, "Feedback", Json::Object({{"feedback", entries}}));
}

std::string SwitchChannel(const Context& context, const std::vector<std::string>& arguments) {
  if (!Find(arguments[0])) throw Refusal(404, "NOT_FOUND", "No such channel");
  // Either direction can be repeated without harm: a second "off" is ignored and an "on" without a
  // row deletes nothing. The reply reads the state back from the table.
  if (arguments[1] == "off") {
    context.db.Execute("INSERT OR IGNORE INTO feedback_channels_off VALUES (?)", {arguments[0]});
  } else {
    context.db.Execute("DELETE FROM feedback_channels_off WHERE channel = ?", {arguments[0]});
  }
  return arguments[0] + " " + (IsOff(context, arguments[0]) ? "off" : "on") + "\n";
}

std::string ListAll(const Context& context, const std::vector<std::string>& /*arguments*/) {
  std::string out;
  for (const Json& row : context.db.Rows("SELECT * FROM feedback ORDER BY id")) out += EntryJson(row).Dump() + "\n";
  return out;
}

}  // namespace

RouteGroup FeedbackRoutes() {
  return {
      .schema = kSchema,
      .routes = {{"GET", "/api/feedback/channels/", ListChannels},
                 {"GET", "/api/feedback/", ListEntries},
                 {"POST", "/api/feedback/", PostEntry}},
      .commands = {{"feedback-channel", "Switches a feedback channel on or off", {"channel", "on|off"}, SwitchChannel},
                   {"list-feedback", "Prints every feedback entry, one a line", {}, ListAll}}};
}

}  // namespace Brackenhold::LocalBackend
