// Devices registered for push, the pushes sent to them, and the outbox from which each device's messaging service
// takes its pushes. The friends and matches routes send through `SendPush` when their events happen.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/core/crypto.h"
#include "engine/core/encoding.h"
#include "engine/core/text.h"
#include "local_backend/players.h"
#include "local_backend/push_sender.h"
#include "local_backend/route_group.h"

namespace Brackenhold::LocalBackend {
namespace {

// Registers a player's devices, queues pushes for them in the database and hands the queue out by
// device token. Register keeps one row per token in push_devices; SendPush reads those rows, picks
// the devices whose groups allow the kind and writes one undelivered row to push_messages for
// each. Outbox takes the rows of a token in the order they were queued and marks them delivered,
// and Opened later marks one by its message id. The switch in push_settings stops Register,
// Unregister and Opened; Outbox and SendPush do not read it.
constexpr int kMaxTokenLength = 4096;
constexpr int kMaxShortText = 32;
/// More registrations of one token in a minute are throttled.
constexpr int kRegistrationsPerMinute = 30;
/// The longest that an empty outbox is held: a device that went away meanwhile holds a thread of the server no longer.
constexpr double kLongestHoldSeconds = 60;

// The muted and groups columns hold JSON arrays as text. push_registrations has no key because it
// takes a row for every registration, which Register counts. push_messages does not reference
// push_devices, so a queued push outlives its device's registration.
constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS push_devices (
    token TEXT PRIMARY KEY,
    player TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    platform TEXT NOT NULL,
    language TEXT NOT NULL,
    muted TEXT NOT NULL,
    groups TEXT NOT NULL,
    time INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS push_registrations (token TEXT NOT NULL, time INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS push_messages (
    message_id TEXT PRIMARY KEY,
    player TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    token TEXT NOT NULL,
    kind TEXT NOT NULL,
    title TEXT NOT NULL,
    body TEXT NOT NULL,
    data TEXT NOT NULL,
    delivered INTEGER NOT NULL DEFAULT 0,
    opened INTEGER NOT NULL DEFAULT 0);
  CREATE TABLE IF NOT EXISTS push_settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);
)";

// A kind's group must be one of these: Groups refuses other names, so no device could ever ask for
// a group that is missing here.
constexpr std::array<std::string_view, 5> kGroups = {"friends", "rewards", "competition", "news", "matches"};

struct Kind {
  std::string_view name;
  /// None: sent to every device whatever its groups.
  std::string_view group;
  // The Fa texts go to devices whose language is exactly "fa", the En texts to the rest, also when
  // no language was given.
  std::string_view titleEn, textEn, titleFa, textFa;
};

// The stand-in's own words for each kind of push.
constexpr std::array<Kind, 12> kKinds{{
    {"test", "", "Test", "A test notification from Lurbin.", "آزمایش", "یک اعلان آزمایشی از لوربین."},
    {"friend_request", "friends", "Friend request", "A player wants to be your friend.", "درخواست دوستی",
     "بازیکنی می‌خواهد با تو دوست شود."},
    {"friend_accepted", "friends", "New friend", "Your friend request was accepted.", "دوست تازه",
     "درخواست دوستی‌ات پذیرفته شد."},
    {"nudge", "friends", "Nudge", "A friend is waiting for you to play.", "تلنگر", "دوستت منتظر است که بازی کنی."},
    {"leaderboard_prize", "rewards", "Prize waiting", "Your weekly board prize is waiting.", "جایزه منتظر توست",
     "جایزه‌ی جدول هفتگی منتظر توست."},
    {"referral_reward", "rewards", "Invite reward", "A friend you invited has joined. Come and get your coins!",
     "جایزه‌ی دعوت", "دوستی که دعوت کردی آمد. بیا سکه‌هایت را بگیر!"},
    {"reward", "rewards", "A gift for you", "Open Lurbin to collect your reward.", "هدیه‌ای برای تو",
     "لوربین را باز کن و جایزه‌ات را بگیر."},
    {"tier_drop", "competition", "Don't lose your place", "You have dropped out of the prize places.",
     "جایگاهت را از دست نده", "از رتبه‌های جایزه‌دار بیرون افتادی."},
    {"broadcast", "news", "Lurbin news", "Something new is waiting for you in Lurbin.", "خبر لوربین",
     "چیز تازه‌ای در لوربین منتظر توست."},
    {"match_turn", "matches", "Your turn", "Your opponent has played. It's your move!", "نوبت توست",
     "حریفت بازی کرد. حالا نوبت توست!"},
    {"match_nudge", "matches", "Your opponent is waiting", "Take your turn in the duel.", "حریفت منتظر است",
     "نوبتت را در دوئل بازی کن."},
    {"match_invite", "matches", "Duel invite", "A friend has challenged you to a duel.", "دعوت به دوئل",
     "دوستی تو را به دوئل دعوت کرد."},
}};

/// The push routes' own answer form: {"detail": {"code", "message"}}.
HttpReply Detail(int status, int code, std::string_view message, Json more = Json::Object()) {
  more.Set("detail", Json::Object({{"code", code}, {"message", message}}));
  return JsonReply(more, status);
}

[[noreturn]] void Invalid(const std::string& message) { throw Refusal(Detail(400, 2, message)); }

// A missing row counts as on, so a new database has push on until FeatureCommand stores "off".
bool FeatureOn(const Context& context) {
  const Json row = context.db.Row("SELECT value FROM push_settings WHERE name = 'feature'");
  return row.IsNull() || row["value"].ToString() != "off";
}

void RequireFeature(const Context& context) {
  if (!FeatureOn(context)) throw Refusal(403, "PUSH_DISABLED", "Push is switched off for this game");
}

// Missing and null give none, while a wrong type or a text over the limit refuses the whole
// request. The length is counted in UTF-16 units: 32 pass, 33 do not.
std::optional<std::string> ShortText(const Json& body, std::string_view name) {
  const Json* value = body.Find(name);
  if (!value || value->IsNull()) return std::nullopt;
  if (!value->IsString() || Text::Utf16Length(value->ToString()) > kMaxShortText) {
    Invalid(fmt::format("\"{}\" must be a short text", name));
  }
  return value->ToString();
}

/// An array of the groups' wire names, each once, or an empty one when the member is missing.
Json Groups(const Json& body, std::string_view name) {
  const Json* value = body.Find(name);
  Json groups = Json::Array();
  if (!value || value->IsNull()) return groups;
  if (!value->IsArray()) Invalid(fmt::format("\"{}\" must be a list of groups", name));
  for (const Json& item : value->Items()) {
    const std::string group = item.IsString() ? item.ToString() : "";
    if (std::ranges::find(kGroups, group) == kGroups.end()) Invalid(fmt::format("\"{}\" names an unknown group", name));
    // A repeated name is dropped: ["news", "news"] is stored as ["news"].
    if (std::ranges::find(groups.Items(), item) == groups.Items().end()) groups.Push(item);
  }
  return groups;
}

std::string Token(const Json& body) {
  const Json* token = body.Find("token");
  if (!token || !token->IsString() || token->ToString().empty() ||
      Text::Utf16Length(token->ToString()) > kMaxTokenLength) {
    Invalid("\"token\" must be a text of 1 to 4096 characters");
  }
  return token->ToString();
}

Json BodyOrInvalid(const Call& call) {
  const auto body = Json::TryParse(call.request.body);
  if (!body || !body->IsObject()) Invalid("The body must be a JSON object");
  return *body;
}

// All checks of the body come before the first write, so a refused body neither counts towards the
// throttle nor touches the device's row. A repeated registration replaces the row whole: a group
// that the new body leaves out is gone.
HttpReply Register(const Call& call) {
  RequireFeature(call);
  const std::string player = call.Player();
  const Json body = BodyOrInvalid(call);
  const std::string token = Token(body);
  const std::string platform = ShortText(body, "platform").value_or("");
  const std::string language = ShortText(body, "language").value_or("");
  const Json muted = Groups(body, "muted");
  const Json groups = Groups(body, "groups");

  // Rows of all tokens go once they are 60 seconds old, so the count below needs no condition on
  // time. At time 1000 a row from 940 is dropped and one from 941 still counts.
  call.db.Execute("DELETE FROM push_registrations WHERE time <= ?", {call.now - 60});
  const int recent =
      call.db.Row("SELECT count(*) AS n FROM push_registrations WHERE token = ?", {token})["n"].AsInt().value_or(0);
  // With 30 rows in the window the next call is refused, before its own row is added: refused
  // tries do not prolong the wait.
  if (recent >= kRegistrationsPerMinute) throw Refusal(Detail(429, 3, "Too many registrations"));
  call.db.Execute("INSERT INTO push_registrations VALUES (?, ?)", {token, call.now});

  // A token that another player registered moves to this one.
  call.db.Execute("INSERT OR REPLACE INTO push_devices VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {token, player, platform, language, muted, groups, call.now});
  // The game registers again as soon as its language changes: the house ads follow it from then on.
  if (!language.empty()) Players::NoteLanguage(call, player, language);
  return Detail(200, 0, "Registered", Json::Object({{"push_enabled", true}, {"groups", groups}}));
}

// Removes the device's row alone. Pushes queued for the token stay in push_messages, where Outbox
// still finds them.
HttpReply Unregister(const Call& call) {
  RequireFeature(call);
  const std::string player = call.Player();
  const std::string token = Token(BodyOrInvalid(call));
  // Another player's device stays; the answer is the same, so the client stops asking.
  call.db.Execute("DELETE FROM push_devices WHERE token = ? AND player = ?", {token, player});
  return Detail(200, 1, "Unregistered");
}

HttpReply Opened(const Call& call) {
  RequireFeature(call);
  const std::string player = call.Player();
  const Json body = call.Body();
  const std::string id = body["message_id"].AsString().value_or("");
  // The player in the condition keeps one player from marking another's push. SQLite counts a
  // matched row as changed even when it held the same value, so a second report of one push
  // succeeds too.
  const int changed =
      call.db.Execute("UPDATE push_messages SET opened = 1 WHERE message_id = ? AND player = ?", {id, player});
  if (changed == 0) throw Refusal(400, "UNKNOWN_MESSAGE", "No such message was sent to this player");
  return JsonReply(Json::Object({{"detail", "Recorded"}}));
}

/// The seconds that the body's "wait" asks an empty outbox to be held, a minute at most.
double HoldOf(const Json& body) {
  const std::optional<double> wait = body["wait"].AsDouble();
  // A wait of 25 gives 25, 300 gives 60 and -5 gives 0. The test for a finite number comes first
  // because std::clamp would let NaN through.
  return wait && std::isfinite(*wait) ? std::clamp(*wait, 0.0, kLongestHoldSeconds) : 0;
}

/// The device's messaging service takes what waits for its token, each push once. With nothing waiting, the answer
/// may be held until a push comes, as the body's "wait" asks.
HttpReply Outbox(const Call& call) {
  const Json body = BodyOrInvalid(call);
  const std::string token = Token(body);
  const std::vector<Json> rows = call.db.Rows(
      "SELECT message_id, title, body, data FROM push_messages WHERE token = ? AND NOT delivered ORDER BY rowid",
      {token});
  // This must follow the SELECT, which would find nothing once the rows are marked. Marking the
  // token's earlier rows again changes nothing.
  call.db.Execute("UPDATE push_messages SET delivered = 1 WHERE token = ?", {token});
  Json messages = Json::Array();
  for (const Json& row : rows) {
    messages.Push(Json::Object({{"message_id", row["message_id"]},
                                {"title", row["title"]},
                                {"body", row["body"]},
                                {"data", Json::Parse(row["data"].ToString())}}));
  }
  HttpReply reply = JsonReply(Json::Object({{"messages", messages}}));
  if (rows.empty()) reply.holdSeconds = HoldOf(body);
  return reply;
}

bool HasGroup(const Json& list, std::string_view group) {
  return std::ranges::any_of(list.Items(), [&](const Json& item) { return item.ToString() == group; });
}

std::string PushCommand(const Context& context, const std::vector<std::string>& arguments) {
  const std::string player = Players::Find(context, arguments.at(0));
  const std::vector<std::string> ids =
      SendPush(context, player, arguments.at(1), arguments.size() > 2 ? arguments[2] : "");
  return Text::Join(ids, "\n");
}

// The state is kept in the database, where the next request reads it. The name is the table's key,
// so replacing leaves a single row.
std::string FeatureCommand(const Context& context, const std::vector<std::string>& arguments) {
  const std::string& state = arguments.at(0);
  if (state != "on" && state != "off") throw Refusal(400, "INVALID", "Say on or off");
  context.db.Execute("INSERT OR REPLACE INTO push_settings VALUES ('feature', ?)", {state});
  return "Push is " + state;
}

}  // namespace

// Queues one message per suitable device and returns their ids, in the order of the devices; with
// no device the list is empty and nothing is refused. An unknown kind is a refusal even for a
// player without devices, because it is looked up first.
std::vector<std::string> SendPush(const Context& context, const std::string& player, std::string_view kindName,
                                  const std::string& ref, const Json& more) {
  const auto* kind = std::ranges::find(kKinds, kindName, &Kind::name);
  if (kind == kKinds.end()) throw Refusal(400, "INVALID", fmt::format("Unknown kind of push: {}", kindName));
  // Only the match kinds get a group key: for ref "42" it is "matches:42".
  const bool forMatch = kind->group == "matches";
  std::vector<std::string> ids;
  for (const Json& device :
       context.db.Rows("SELECT token, language, muted, groups FROM push_devices WHERE player = ?", {player})) {
    const Json muted = Json::Parse(device["muted"].ToString());
    const Json groups = Json::Parse(device["groups"].ToString());
    // A device must have asked for the kind's group and not muted it; muting wins. With groups
    // ["friends", "news"] and muted ["news"], "nudge" goes out and "broadcast" does not. A kind
    // without a group skips both tests.
    if (!kind->group.empty() && (!HasGroup(groups, kind->group) || HasGroup(muted, kind->group))) continue;
    const bool persian = device["language"].ToString() == "fa";
    // Twelve random bytes make an id of 24 hex digits. Each device gets its own, kept in the row
    // and in the data, so Opened can tell which device's push was opened.
    const std::string id = ToHex(SecureRandomBytes(12));
    Json data = Json::Object({{"pelm", "1"},
                              {"kind", kind->name},
                              {"message_id", id},
                              {"group_key", forMatch ? "matches:" + ref : ""},
                              {"ref", ref},
                              {"source", "operator"}});
    // The caller's members go in last and so replace those above that have the same name. A caller
    // must leave "message_id" alone, or the client would report an id that no row has.
    for (const auto& [name, value] : more.Members()) data.Set(name, value);
    context.db.Execute(
        "INSERT INTO push_messages (message_id, player, token, kind, title, body, data) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {id, player, device["token"], kind->name, persian ? kind->titleFa : kind->titleEn,
         persian ? kind->textFa : kind->textEn, data.Dump()});
    ids.push_back(id);
  }
  return ids;
}

RouteGroup PushRoutes() {
  return {.schema = kSchema,
          .routes = {{"POST", "/api/push/devices/", Register},
                     {"DELETE", "/api/push/devices/", Unregister},
                     {"POST", "/api/push/opened/", Opened},
                     {"POST", "/messaging/outbox/", Outbox}},
          .commands = {{"push",
                        "Send a push of a kind to a player's devices, about what ref names, and print its ids",
                        {"player", "kind", "ref?"},
                        PushCommand},
                       {"push-feature", "Switch push for the game on or off", {"state"}, FeatureCommand}}};
}

}  // namespace Brackenhold::LocalBackend
