// Friends: requests, friendships, blocks, nudges, presence and referrals. The friendship table is shared: the matches
// routes read it, and set `can_play_matches`.

#include <fmt/format.h>

#include <functional>

#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/storage/files.h"
#include "local_backend/friendships.h"
#include "local_backend/players.h"
#include "local_backend/push_sender.h"
#include "local_backend/route_group.h"

namespace Brackenhold::LocalBackend {

/// The boards' page, of the players that `among` keeps (the leaderboards' routes).
Json LeaderboardPage(const Call& call, const Json& body, const std::function<bool(const std::string&)>& among);

namespace {

// The codes of an answer's detail.
enum Code {
  // The numbers go out in the answers, so they must stay as they are. This one is also sent by
  // OldList when there are friends to list.
  kFriendshipExists = 0,
  kFriendshipCreated = 1,
  kFriendshipDeleted = 2,
  // Serves for an unknown player, for one who is no friend, for an Unblock without a block and for
  // an empty list in OldList.
  kFriendNotFound = 3,
  kIllegalSelf = 4,
  // OldAdd sends this with status 202 when a request waits, not for a failure.
  kFriendshipError = 5,
  kThrottled = 6,
  kRequestSent = 7,
  kRequestDeclined = 8,
  kRequestCancelled = 9,
  kRequestNotFound = 10,
  kUserBlocked = 11,
  kUserUnblocked = 12,
  kFriendBlocked = 13,
  kFriendLimit = 14,
  kRequestLimit = 15,
  kInvalidRequest = 16,
  kFriendsListed = 17,
  kBlockLimit = 18,
  kRequestCooldown = 20,
  kNudgeSent = 21,
  kNotFriends = 22,
  kPresence = 23,
};

enum ReferralCode {
  // These numbers overlap with those of Code: 0 is an invitation redeemed here and an existing
  // friendship there. Which list applies follows from the route, or from the "invite" member in
  // Request's answer.
  kInvited = 0,
  kCodeNotFound = 1,
  kOwnCode = 2,
  kAlreadyInvited = 3,
  kWindowClosed = 4,
  kMutualInvite = 5,
  kReferralInvalid = 6,
  kReferralThrottled = 8,
  kReferralInfo = 9,
};

constexpr int kMaxFriends = 500;
// Requests that never reached their receiver count too.
constexpr int kMaxOutgoing = 100;
constexpr int kMaxBlocks = 200;
constexpr std::int64_t kPlayingSeconds = 120;
constexpr std::int64_t kOnlineSeconds = 300;
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kNudgeCooldown = kDay;
constexpr std::int64_t kNudgeCooldownWhilePlaying = 15 * 60;
constexpr std::int64_t kReferralWindow = 7 * kDay;
constexpr int kWelcomeCoins = 100;
constexpr int kDefaultReferralReward = 300;
constexpr int kMaxIdLength = 64;
constexpr int kMaxNameLength = 64;

struct Throttle {
  std::string_view kind;
  int calls;
  std::int64_t seconds;
};
// The three windows must be equal: ThrottledFor clears old rows of all kinds by the window it is
// given, so a shorter one would cut the counts of the others.
constexpr Throttle kActionThrottle{"action", 30, 60};
constexpr Throttle kNudgeThrottle{"nudge", 10, 60};
constexpr Throttle kRedeemThrottle{"redeem", 10, 60};

// A friendship is two rows, one from each side, so that a player's friends are found by the player
// column alone. A request with delivered = 0 was sent to someone who had blocked the sender. The
// keys enforce the rules of one request for each sender and receiver, one invitation for each
// invitee and one row in code_requests for each player, which records that the first request by
// code was made.
constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS friendships (
    player TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    friend TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    since INTEGER NOT NULL,
    can_play_matches INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player, friend));
  CREATE TABLE IF NOT EXISTS friend_requests (
    sender TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    receiver TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    since INTEGER NOT NULL,
    delivered INTEGER NOT NULL,
    PRIMARY KEY (sender, receiver));
  CREATE TABLE IF NOT EXISTS friend_blocks (
    blocker TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    blocked TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    since INTEGER NOT NULL,
    PRIMARY KEY (blocker, blocked));
  CREATE TABLE IF NOT EXISTS friend_declines (
    decliner TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    requester TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    at INTEGER NOT NULL,
    PRIMARY KEY (decliner, requester));
  CREATE TABLE IF NOT EXISTS nudges (
    sender TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    receiver TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    next_at INTEGER NOT NULL,
    PRIMARY KEY (sender, receiver));
  CREATE TABLE IF NOT EXISTS socialization_calls (
    player TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    kind TEXT NOT NULL,
    at INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS player_presence (
    player TEXT PRIMARY KEY REFERENCES players ON DELETE CASCADE,
    last_request INTEGER NOT NULL DEFAULT 0,
    hidden INTEGER NOT NULL DEFAULT 0);
  CREATE TABLE IF NOT EXISTS referrals (
    invitee TEXT PRIMARY KEY REFERENCES players ON DELETE CASCADE,
    inviter TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    at INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS code_requests (player TEXT PRIMARY KEY REFERENCES players ON DELETE CASCADE);
)";

std::string IsoTime(std::int64_t unixSeconds) { return DateTime::FromUnixSeconds(unixSeconds).ToString(); }

Json Detail(int code, std::string_view message) { return Json::Object({{"code", code}, {"message", message}}); }

HttpReply Answer(int status, int code, std::string_view message, Json more = Json::Object(),
                 std::optional<std::int64_t> retryAfter = std::nullopt) {
  more.Set("detail", Detail(code, message));
  HttpReply reply = JsonReply(more, status);
  if (retryAfter) reply.headers.Set("Retry-After", std::to_string(*retryAfter));
  return reply;
}

bool Exists(const Context& context, const char* sql, const std::string& first, const std::string& second) {
  return !context.db.Row(sql, {first, second}).IsNull();
}

using Friendships::AreFriends;
using Friendships::Befriend;
using Friendships::DropRequests;
using Friendships::HasBlocked;

// Requests with delivered = 0 do not count, so a player who had blocked the sender cannot accept
// or meet a request that they were never shown.
bool HasAsked(const Context& context, const std::string& sender, const std::string& receiver) {
  return Exists(context, "SELECT 1 FROM friend_requests WHERE sender = ? AND receiver = ? AND delivered = 1", sender,
                receiver);
}

int CountOf(const Context& context, const char* sql, const std::string& player) {
  return static_cast<int>(context.db.Row(sql, {player})["n"].AsInt64().value_or(0));
}
int FriendCount(const Context& context, const std::string& player) {
  return CountOf(context, "SELECT COUNT(*) AS n FROM friendships WHERE player = ?", player);
}

// Deletes both rows of the friendship, whichever side asks, and tells whether there was one.
bool Unfriend(const Context& context, const std::string& first, const std::string& second) {
  return context.db.Execute(
             "DELETE FROM friendships WHERE (player = ?1 AND friend = ?2) OR (player = ?2 AND friend = ?1)",
             {first, second}) > 0;
}

/// Whether the player has made more than the throttle's calls in its window; counts this call otherwise.
std::optional<std::int64_t> ThrottledFor(const Context& context, const std::string& player, const Throttle& throttle) {
  // Rows that have left the window go first, so the count below covers the window alone.
  context.db.Execute("DELETE FROM socialization_calls WHERE at <= ?", {context.now - throttle.seconds});
  const Json calls = context.db.Row(
      "SELECT COUNT(*) AS n, MIN(at) AS first FROM socialization_calls "
      "WHERE player = ? AND kind = ?",
      {player, throttle.kind});
  if (calls["n"].AsInt64().value_or(0) >= throttle.calls) {
    // The oldest call in the window decides: made at 100 with a window of 60, at time 130 it
    // leaves in 30 seconds. The wait is never below 1.
    return std::max<std::int64_t>(1, calls["first"].AsInt64().value_or(context.now) + throttle.seconds - context.now);
  }
  // Only a call that is let through is recorded, so trying again while throttled does not prolong
  // the wait.
  context.db.Execute("INSERT INTO socialization_calls VALUES (?, ?, ?)", {player, throttle.kind, context.now});
  return std::nullopt;
}

/// A player's public fields.
Json Profile(const Json& row) {
  // The row must hold the five fields by these names; a null one is sent as a text, so that the
  // client never meets null.
  Json profile;
  for (const char* field : {"uuid", "public_id", "name", "username", "avatar_asset"}) {
    profile.Set(field, row[field].IsNull() ? Json("") : row[field]);
  }
  return profile;
}

Json ProfileOf(const Context& context, const std::string& uuid) {
  return Profile(
      context.db.Row("SELECT uuid, public_id, name, username, avatar_asset FROM players WHERE uuid = ?", {uuid}));
}

/// The uuid of the player with that uuid or public id, or none.
std::optional<std::string> Lookup(const Context& context, const std::string& id) {
  // One parameter serves both columns, so callers need not say which kind of id they hold.
  const Json row = context.db.Row("SELECT uuid FROM players WHERE uuid = ?1 OR public_id = ?1", {id});
  return row.IsNull() ? std::nullopt : std::optional(row["uuid"].ToString());
}

// Without lastSeen nothing is known, or the player hides it; Entry then sends null.
struct Presence {
  bool playing = false;
  bool online = false;
  std::optional<std::int64_t> lastSeen;
};

/// A hidden player is never online or playing for others.
Presence PresenceOf(const Context& context, const std::string& player) {
  const Json row = context.db.Row("SELECT last_request, hidden FROM player_presence WHERE player = ?", {player});
  // No row and a hidden one give the same result, so others cannot tell a hidden player from one
  // who was never seen.
  if (row.IsNull() || row["hidden"] == 1) return {};
  const std::int64_t ago = context.now - row["last_request"].AsInt64().value_or(0);
  // 90 seconds ago is playing and online, 200 is online only, and 400 is neither, last seen 400
  // seconds ago. A request time later than now would make ago negative, so lastSeen stops at 0.
  return {
      .playing = ago <= kPlayingSeconds, .online = ago <= kOnlineSeconds, .lastSeen = std::max<std::int64_t>(0, ago)};
}

// Takes a row of any of kListQueries. The caller matters for nudge_at alone, because a nudge's
// waiting time belongs to the pair and its direction.
Json Entry(const Context& context, const std::string& caller, const Json& row) {
  Json entry = Profile(row);
  const std::string uuid = row["uuid"].ToString();
  const Presence presence = PresenceOf(context, uuid);
  // A waiting time that has run out is not selected, so nudge_at is null once the caller need not
  // wait.
  const Json nudge = context.db.Row("SELECT next_at FROM nudges WHERE sender = ? AND receiver = ? AND next_at > ?",
                                    {caller, uuid, context.now});
  entry.Set("since", IsoTime(row["since"].AsInt64().value_or(0)));
  entry.Set("nudge_at", nudge.IsNull() ? Json() : Json(IsoTime(nudge["next_at"].AsInt64().value_or(0))));
  entry.Set("playing", presence.playing);
  entry.Set("online", presence.online);
  entry.Set("last_seen_seconds", presence.lastSeen ? Json(*presence.lastSeen) : Json());
  entry.Set("can_play_matches", row["can_play_matches"] == 1);
  return entry;
}

// The order is that of kListNames, and OldFriends relies on the friends being first. All four give
// the same columns, with 0 for can_play_matches where there is no friendship, so Entry reads them
// alike. Incoming leaves out undelivered requests, while outgoing shows them: the sender sees no
// difference when the receiver has blocked them. The rowid puts rows of the same second in order,
// newest first.
constexpr std::string_view kListQueries[] = {
    "SELECT p.uuid, p.public_id, p.name, p.username, p.avatar_asset, f.since, f.can_play_matches "
    "FROM friendships f JOIN players p ON p.uuid = f.friend WHERE f.player = ? ORDER BY f.since DESC, f.rowid DESC",
    "SELECT p.uuid, p.public_id, p.name, p.username, p.avatar_asset, r.since, 0 AS can_play_matches "
    "FROM friend_requests r JOIN players p ON p.uuid = r.sender WHERE r.receiver = ? AND r.delivered = 1 "
    "ORDER BY r.since DESC, r.rowid DESC",
    "SELECT p.uuid, p.public_id, p.name, p.username, p.avatar_asset, r.since, 0 AS can_play_matches "
    "FROM friend_requests r JOIN players p ON p.uuid = r.receiver WHERE r.sender = ? ORDER BY r.since DESC, r.rowid "
    "DESC",
    "SELECT p.uuid, p.public_id, p.name, p.username, p.avatar_asset, b.since, 0 AS can_play_matches "
    "FROM friend_blocks b JOIN players p ON p.uuid = b.blocked WHERE b.blocker = ? ORDER BY b.since DESC, b.rowid DESC",
};
constexpr std::string_view kListNames[] = {"friends", "incoming", "outgoing", "blocked"};

Json Counts(const Context& context, const std::string& player) {
  return Json::Object(
      {{"friends", FriendCount(context, player)},
       {"incoming",
        CountOf(context, "SELECT COUNT(*) AS n FROM friend_requests WHERE receiver = ? AND delivered = 1", player)},
       {"outgoing", CountOf(context, "SELECT COUNT(*) AS n FROM friend_requests WHERE sender = ?", player)},
       {"blocked", CountOf(context, "SELECT COUNT(*) AS n FROM friend_blocks WHERE blocker = ?", player)}});
}

HttpReply List(const Call& call) {
  const std::string caller = call.Player();
  const std::string wanted = call.url.QueryValue("list").value_or("friends");
  const auto* name = std::ranges::find(kListNames, wanted);
  if (name == std::end(kListNames))
    return Answer(400, kInvalidRequest, "Ask for friends, incoming, outgoing or blocked");
  // The place of the name in kListNames picks the query at the same place. The std::string gives
  // c_str its closing zero, which a string_view does not promise.
  const std::string query(kListQueries[name - std::begin(kListNames)]);
  Json users = Json::Array();
  for (const Json& row : call.db.Rows(query.c_str(), {caller})) users.Push(Entry(call, caller, row));
  return Answer(
      200, kFriendsListed, "Listed",
      Json::Object({{"list", *name}, {"users", users}, {"counts", Counts(call, caller)}, {"presence", true}}));
}

/// The body's "uuid", or refuses with the code for a bad request.
std::string UuidOf(const Call& call) {
  const std::optional<Json> body = Json::TryParse(call.request.body);
  // Bad JSON, a body that is no object and a missing or wrongly typed uuid all end in the one
  // refusal below.
  const std::string uuid = body && body->IsObject() ? (*body)["uuid"].AsString().value_or("") : "";
  if (uuid.empty() || Text::Utf16Length(uuid) > kMaxIdLength) {
    throw Refusal(Answer(400, kInvalidRequest, "The body must hold a \"uuid\""));
  }
  return uuid;
}

Json WithUser(const Context& context, const std::string& uuid) {
  return Json::Object({{"user", ProfileOf(context, uuid)}});
}

// Reads the shipped file at each call. A missing file, bad JSON and a missing entry all lead to
// the default of 300.
int ReferralReward() {
  const Json config =
      Json::TryParse(Files::TryRead(Files::Shipped("local_backend/remote_config.json")).value_or("")).value_or(Json());
  return config["remote_configs"]["economy"]["referralRewardAmount"].AsInt().value_or(kDefaultReferralReward);
}

// The first credit makes the row and later ones add to it: 300 and then 300 leave 600. This needs
// player and identifier to be unique together in balances.
void Credit(const Context& context, const std::string& player, std::string_view currency, int amount) {
  context.db.Execute(
      "INSERT INTO balances VALUES (?1, ?2, ?3) "
      "ON CONFLICT (player, identifier) DO UPDATE SET balance = balance + ?3",
      {player, currency, amount});
}

/// Why the player cannot redeem the code's owner's invitation, or none.
std::optional<int> ReferralRefusal(const Context& context, const std::string& player, const std::string& owner) {
  if (owner == player) return kOwnCode;
  if (!context.db.Row("SELECT 1 FROM referrals WHERE invitee = ?", {player}).IsNull()) return kAlreadyInvited;
  const auto created = DateTime::Parse(
      context.db.Row("SELECT created_at FROM players WHERE uuid = ?", {player})["created_at"].ToString(),
      TimeKind::Utc);
  // A time of registration that cannot be read closes the window too. Exactly 604800 seconds after
  // registering is still in time, one second more is not.
  if (!created || context.now - created->ToUnixSeconds() > kReferralWindow) return kWindowClosed;
  if (!context.db.Row("SELECT 1 FROM referrals WHERE invitee = ? AND inviter = ?", {owner, player}).IsNull()) {
    return kMutualInvite;
  }
  return std::nullopt;
}

/// The invitation that the newcomer redeems: the owner's referral coins and the newcomer's welcome coins.
Json Redeem(const Context& context, const std::string& player, const std::string& owner) {
  // Checks nothing itself: both callers ask ReferralRefusal first. The invitee is the key of
  // referrals, so a player can be entered there once.
  context.db.Execute("INSERT INTO referrals VALUES (?, ?, ?)", {player, owner, context.now});
  Credit(context, owner, "ReferralCoin", ReferralReward());
  Credit(context, player, "ReferralWelcomeCoin", kWelcomeCoins);
  // The answer goes to the newcomer, so it names the welcome coins and not what the owner got.
  return Json::Object({{"detail", Detail(kInvited, "Invited")},
                       {"reward", Json::Object({{"currency", "ReferralWelcomeCoin"}, {"amount", kWelcomeCoins}})}});
}

/// A player's first request by code within a week of registering redeems that code.
std::optional<Json> RedeemWithFirstCode(const Context& context, const std::string& player, const std::string& owner) {
  // One statement both tests and marks the first time, as it changes no row when the player is
  // already there. The chance is used up even when ReferralRefusal then says no, for instance
  // because the week is over.
  if (context.db.Execute("INSERT OR IGNORE INTO code_requests VALUES (?)", {player}) == 0) return std::nullopt;
  if (ReferralRefusal(context, player, owner)) return std::nullopt;
  return Redeem(context, player, owner);
}

HttpReply Request(const Call& call) {
  const std::string caller = call.Player();
  const std::optional<Json> body = Json::TryParse(call.request.body);
  // A "public_id" that is a text wins over "uuid", and in this route it alone can redeem an
  // invitation.
  const bool byCode = body && body->IsObject() && (*body)["public_id"].AsString();
  const std::string id = body && body->IsObject() ? (*body)[byCode ? "public_id" : "uuid"].AsString().value_or("") : "";
  if (Text::IsBlank(id) || Text::Utf16Length(id) > kMaxIdLength) {
    return Answer(400, kInvalidRequest, "The body must hold a \"uuid\" or a \"public_id\"");
  }
  // Counted after the body is checked and before the lookup, so a malformed body is free and an
  // unknown id is not.
  if (const auto wait = ThrottledFor(call, caller, kActionThrottle))
    return Answer(429, kThrottled, "Too many requests", Json::Object(), wait);
  const std::optional<std::string> target = Lookup(call, Text::Trim(id));
  if (!target) return Answer(404, kFriendNotFound, "No such player");
  Json more = WithUser(call, *target);
  if (*target == caller) return Answer(400, kIllegalSelf, "That is your own code", more);
  // This comes after the test for one's own code, which would otherwise use up the one chance, and
  // before the tests of the friendship, so the invitation is tried even when the request itself is
  // then refused.
  if (byCode) {
    if (const std::optional<Json> invite = RedeemWithFirstCode(call, caller, *target)) more.Set("invite", *invite);
  }
  if (HasBlocked(call, caller, *target)) return Answer(409, kFriendBlocked, "Unblock them first", more);
  if (AreFriends(call, caller, *target)) return Answer(200, kFriendshipExists, "Already friends", more);
  // They have asked already, so this request is taken as a yes. Both sides need room, because the
  // friendship counts for each.
  if (HasAsked(call, *target, caller)) {
    if (FriendCount(call, caller) >= kMaxFriends || FriendCount(call, *target) >= kMaxFriends) {
      return Answer(409, kFriendLimit, "Too many friends", more);
    }
    Befriend(call, caller, *target);
    SendPush(call, *target, "friend_accepted", caller);
    return Answer(200, kFriendshipCreated, "Now friends", more);
  }
  // A decline holds for a day and for this direction alone: the one who declined may still ask the
  // other.
  if (!call.db
           .Row("SELECT 1 FROM friend_declines WHERE decliner = ? AND requester = ? AND at > ?",
                {*target, caller, call.now - kDay})
           .IsNull()) {
    return Answer(429, kRequestCooldown, "They declined a request lately", more);
  }
  if (FriendCount(call, caller) >= kMaxFriends) return Answer(409, kFriendLimit, "Too many friends", more);
  // Looks at undelivered requests too. A repeat answers 200 instead of 201 and sends no second
  // push.
  const bool known =
      !call.db.Row("SELECT 1 FROM friend_requests WHERE sender = ? AND receiver = ?", {caller, *target}).IsNull();
  if (known) return Answer(200, kRequestSent, "Request sent", more);
  if (CountOf(call, "SELECT COUNT(*) AS n FROM friend_requests WHERE sender = ?", caller) >= kMaxOutgoing) {
    return Answer(409, kRequestLimit, "Too many requests waiting", more);
  }
  // One who blocked the caller never hears of it.
  const bool arrives = !HasBlocked(call, *target, caller);
  // A blocked sender's request is stored with delivered = 0 and no push goes out. It appears in
  // their outgoing list, and the answer is the same 201.
  call.db.Execute("INSERT INTO friend_requests VALUES (?, ?, ?, ?)", {caller, *target, call.now, arrives ? 1 : 0});
  if (arrives) SendPush(call, *target, "friend_request", caller);
  return Answer(201, kRequestSent, "Request sent", more);
}

HttpReply Accept(const Call& call) {
  const std::string caller = call.Player();
  const std::string other = UuidOf(call);
  if (!HasAsked(call, other, caller)) return Answer(404, kRequestNotFound, "No such request");
  Json more = WithUser(call, other);
  // The request stays when there is no room, so it can be accepted later.
  if (FriendCount(call, caller) >= kMaxFriends || FriendCount(call, other) >= kMaxFriends) {
    return Answer(409, kFriendLimit, "Too many friends", more);
  }
  Befriend(call, caller, other);
  SendPush(call, other, "friend_accepted", caller);
  return Answer(200, kFriendshipCreated, "Now friends", more);
}

HttpReply Decline(const Call& call) {
  const std::string caller = call.Player();
  const std::string other = UuidOf(call);
  // The number of deleted rows doubles as the test that there was a request. One that was not
  // delivered is not touched, and the answer is 404.
  if (call.db.Execute("DELETE FROM friend_requests WHERE sender = ? AND receiver = ? AND delivered = 1",
                      {other, caller}) == 0) {
    return Answer(404, kRequestNotFound, "No such request");
  }
  // Request reads this time to hold the sender off for a day; a later decline replaces it and
  // starts the day again. The sender gets no push about it.
  call.db.Execute("INSERT OR REPLACE INTO friend_declines VALUES (?, ?, ?)", {caller, other, call.now});
  return Answer(200, kRequestDeclined, "Declined", WithUser(call, other));
}

HttpReply Cancel(const Call& call) {
  const std::string caller = call.Player();
  const std::string other = UuidOf(call);
  // Undelivered requests are deleted as well, so a sender who is blocked gets the same answer as
  // any other.
  if (call.db.Execute("DELETE FROM friend_requests WHERE sender = ? AND receiver = ?", {caller, other}) == 0) {
    return Answer(404, kRequestNotFound, "No such request");
  }
  return Answer(200, kRequestCancelled, "Cancelled", WithUser(call, other));
}

HttpReply Remove(const Call& call) {
  const std::string caller = call.Player();
  const std::string other = UuidOf(call);
  if (!Unfriend(call, caller, other)) return Answer(404, kFriendNotFound, "Not friends");
  return Answer(200, kFriendshipDeleted, "Removed", WithUser(call, other));
}

HttpReply Block(const Call& call) {
  const std::string caller = call.Player();
  const std::string other = UuidOf(call);
  if (!Players::Exists(call, other)) return Answer(404, kFriendNotFound, "No such player");
  if (other == caller) return Answer(400, kIllegalSelf, "You cannot block yourself");
  // The limit applies to a new block; repeating one succeeds even with 200 in the list.
  if (!HasBlocked(call, caller, other) &&
      CountOf(call, "SELECT COUNT(*) AS n FROM friend_blocks WHERE blocker = ?", caller) >= kMaxBlocks) {
    return Answer(409, kBlockLimit, "Too many blocked players");
  }
  Unfriend(call, caller, other);
  DropRequests(call, caller, other);
  // Repeating a block keeps the time of the first one.
  call.db.Execute("INSERT OR IGNORE INTO friend_blocks VALUES (?, ?, ?)", {caller, other, call.now});
  return Answer(200, kUserBlocked, "Blocked", WithUser(call, other));
}

// Deletes the block and nothing else: the friendship that Block ended does not come back by
// itself.
HttpReply Unblock(const Call& call) {
  const std::string caller = call.Player();
  const std::string other = UuidOf(call);
  if (call.db.Execute("DELETE FROM friend_blocks WHERE blocker = ? AND blocked = ?", {caller, other}) == 0) {
    return Answer(404, kFriendNotFound, "Not blocked");
  }
  return Answer(200, kUserUnblocked, "Unblocked", WithUser(call, other));
}

HttpReply Nudge(const Call& call) {
  const std::string caller = call.Player();
  const std::optional<Json> body = Json::TryParse(call.request.body);
  const std::string id = body && body->IsObject() ? (*body)["public_id"].AsString().value_or("") : "";
  if (Text::IsBlank(id)) return Answer(400, kInvalidRequest, "The body must hold a \"public_id\"");
  if (const auto wait = ThrottledFor(call, caller, kNudgeThrottle)) {
    return Answer(429, kThrottled, "Too many nudges", Json::Object(), wait);
  }
  const Json row = call.db.Row("SELECT uuid FROM players WHERE public_id = ?", {Text::Trim(id)});
  const std::string other = row["uuid"].ToString();
  // An unknown code and a player who is no friend get the same answer. The null row is tested
  // first, so AreFriends is not asked about a player who does not exist.
  if (row.IsNull() || !AreFriends(call, caller, other)) return Answer(409, kNotFriends, "Not friends");
  const Json waiting = call.db.Row("SELECT next_at FROM nudges WHERE sender = ? AND receiver = ? AND next_at > ?",
                                   {caller, other, call.now});
  if (!waiting.IsNull()) {
    // The query asks for next_at > now, so the wait is at least one second. The reverse direction
    // has a row of its own.
    return Answer(429, kThrottled, "Nudged already", Json::Object(),
                  waiting["next_at"].AsInt64().value_or(call.now) - call.now);
  }
  // A friend who is playing gets no push, and the waiting time is 900 seconds instead of 86400: at
  // 1000 the next nudge is due at 1900, not at 87400. A hidden friend counts as not playing.
  const bool playing = PresenceOf(call, other).playing;
  const std::int64_t next = call.now + (playing ? kNudgeCooldownWhilePlaying : kNudgeCooldown);
  call.db.Execute("INSERT OR REPLACE INTO nudges VALUES (?, ?, ?)", {caller, other, next});
  if (!playing) SendPush(call, other, "nudge", caller);
  return Answer(200, kNudgeSent, "Nudged", Json::Object({{"next_at", IsoTime(next)}, {"playing", playing}}));
}

Json PresenceAnswer(const Context& context, const std::string& player) {
  const Json row = context.db.Row("SELECT hidden FROM player_presence WHERE player = ?", {player});
  return Json::Object({{"hidden", row["hidden"] == 1}, {"enabled", true}});
}

HttpReply GetPresence(const Call& call) {
  const std::string caller = call.Player();
  return Answer(200, kPresence, "Presence", PresenceAnswer(call, caller));
}

HttpReply SetPresence(const Call& call) {
  const std::string caller = call.Player();
  const std::optional<Json> body = Json::TryParse(call.request.body);
  const std::optional<bool> hidden = body && body->IsObject() ? (*body)["hidden"].AsBool() : std::nullopt;
  if (!hidden) return Answer(400, kInvalidRequest, "The body must hold \"hidden\", true or false");
  // The update leaves last_request as it is. Replacing the whole row would put it back to its
  // default of 0, and a player who stops hiding would seem long gone.
  call.db.Execute(
      "INSERT INTO player_presence (player, hidden) VALUES (?1, ?2) "
      "ON CONFLICT (player) DO UPDATE SET hidden = ?2",
      {caller, *hidden ? 1 : 0});
  return Answer(200, kPresence, "Presence", PresenceAnswer(call, caller));
}

HttpReply ReferralInfo(const Call& call) {
  const std::string caller = call.Player();
  const Json invited = call.db.Row("SELECT inviter FROM referrals WHERE invitee = ?", {caller});
  const auto created = DateTime::Parse(
      call.db.Row("SELECT created_at FROM players WHERE uuid = ?", {caller})["created_at"].ToString(), TimeKind::Utc);
  // can_redeem below still holds in this last second, as in ReferralRefusal. Whether a code is
  // one's own or mutual cannot be told before there is a code.
  const std::int64_t until = (created ? created->ToUnixSeconds() : call.now) + kReferralWindow;
  return Answer(
      200, kReferralInfo, "Referrals",
      Json::Object(
          {{"invited", !invited.IsNull()},
           {"invited_by", invited.IsNull() ? Json() : ProfileOf(call, invited["inviter"].ToString())},
           {"can_redeem", invited.IsNull() && call.now <= until},
           {"redeem_until", IsoTime(until)},
           {"invited_count", CountOf(call, "SELECT COUNT(*) AS n FROM referrals WHERE inviter = ?", caller)}}));
}

HttpReply RedeemCode(const Call& call) {
  const std::string caller = call.Player();
  const std::optional<Json> body = Json::TryParse(call.request.body);
  const std::string code = body && body->IsObject() ? (*body)["code"].AsString().value_or("") : "";
  if (Text::IsBlank(code) || Text::Utf16Length(code) > kMaxIdLength) {
    return Answer(400, kReferralInvalid, "The body must hold a \"code\"");
  }
  // Counted before the lookup, so wrong codes use up tries as well.
  if (const auto wait = ThrottledFor(call, caller, kRedeemThrottle)) {
    return Answer(429, kReferralThrottled, "Too many tries", Json::Object(), wait);
  }
  const Json owner = call.db.Row("SELECT uuid FROM players WHERE public_id = ?", {Text::Trim(code)});
  if (owner.IsNull()) return Answer(404, kCodeNotFound, "No such code");
  const std::string inviter = owner["uuid"].ToString();
  if (const std::optional<int> refusal = ReferralRefusal(call, caller, inviter)) {
    // One's own code is a bad request; the other refusals conflict with what is stored.
    return Answer(*refusal == kOwnCode ? 400 : 409, *refusal, "Not redeemed");
  }
  Json answer = Redeem(call, caller, inviter);
  answer.Set("inviter", ProfileOf(call, inviter));
  return JsonReply(answer);
}

// The older friends API. Nobody is befriended without consent: adding someone who has not asked leaves a request.

Json OldFriends(const Context& context, const std::string& player) {
  // Follows the first of kListQueries and so its order, newest friendship first, with fewer fields
  // than Entry.
  Json friends = Json::Array();
  for (const Json& row : context.db.Rows(std::string(kListQueries[0]).c_str(), {player})) {
    Json info = Profile(row);
    info.Set("friendship_created_at", IsoTime(row["since"].AsInt64().value_or(0)));
    friends.Push(info);
  }
  return friends;
}

// Reads the friends when it is called, so a caller must make its change first, as OldAdd and
// OldRemove do.
HttpReply OldAnswer(const Context& context, const std::string& player, int status, int code, std::string_view message) {
  return Answer(status, code, message, Json::Object({{"friends", OldFriends(context, player)}}));
}

// Having no friends is no error: the status is 200 and the code tells the two cases apart.
HttpReply OldList(const Call& call) {
  const std::string caller = call.Player();
  const bool any = FriendCount(call, caller) > 0;
  return OldAnswer(call, caller, 200, any ? kFriendshipExists : kFriendNotFound, any ? "Friends" : "No friends");
}

HttpReply OldAdd(const Call& call) {
  const std::string caller = call.Player();
  const std::string other = UuidOf(call);
  if (!Players::Exists(call, other)) return OldAnswer(call, caller, 404, kFriendNotFound, "No such player");
  if (other == caller) return OldAnswer(call, caller, 400, kIllegalSelf, "You cannot befriend yourself");
  if (AreFriends(call, caller, other)) return OldAnswer(call, caller, 200, kFriendshipExists, "Already friends");
  if (HasAsked(call, other, caller)) {
    Befriend(call, caller, other);
    SendPush(call, other, "friend_accepted", caller);
    return OldAnswer(call, caller, 200, kFriendshipCreated, "Now friends");
  }
  // The answer is the same 202 whether a request was stored, was already waiting, was stored as
  // undelivered or was left out because the caller blocks the other player.
  if (!HasBlocked(call, caller, other)) {
    call.db.Execute("INSERT OR IGNORE INTO friend_requests VALUES (?, ?, ?, ?)",
                    {caller, other, call.now, HasBlocked(call, other, caller) ? 0 : 1});
  }
  return OldAnswer(call, caller, 202, kFriendshipError, "A request waits for their answer");
}

/// The caller and their friends only, ranked among themselves.
HttpReply FriendLeaderboard(const Call& call) {
  const std::string caller = call.Player();
  return JsonReply(LeaderboardPage(call, call.Body(), [&](const std::string& player) {
    // The caller is kept without asking the database. A friend for whom AreApart holds is left
    // out.
    return player == caller || (AreFriends(call, caller, player) && !Friendships::AreApart(call, caller, player));
  }));
}

HttpReply OldRemove(const Call& call) {
  const std::string caller = call.Player();
  const std::string other = UuidOf(call);
  if (!Unfriend(call, caller, other)) return OldAnswer(call, caller, 404, kFriendNotFound, "Not friends");
  return OldAnswer(call, caller, 200, kFriendshipDeleted, "Removed");
}

// Operator commands.

std::string BefriendCommand(const Context& context, const std::vector<std::string>& arguments) {
  const std::string first = Players::Find(context, arguments[0]);
  const std::string second = Players::Find(context, arguments[1]);
  // Compared after Players::Find, since a uuid and a public id may name the same player.
  if (first == second) throw Refusal(400, "INVALID", "A player cannot befriend themselves");
  // No request, limit or block is looked at here, and no push is sent.
  Befriend(context, first, second);
  return fmt::format("{} and {} are friends\n", first, second);
}

std::string RenameCommand(const Context& context, const std::vector<std::string>& arguments) {
  const std::string uuid = Players::Find(context, arguments[0]);
  if (arguments[1].empty() || Text::Utf16Length(arguments[1]) > kMaxNameLength) {
    throw Refusal(400, "INVALID", fmt::format("A name has 1 to {} characters", kMaxNameLength));
  }
  context.db.Execute("UPDATE players SET name = ? WHERE uuid = ?", {arguments[1], uuid});
  return fmt::format("{} is now called {}\n", uuid, arguments[1]);
}

}  // namespace

// Three methods share the friends path and two the presence path, so the method picks the handler
// there.
RouteGroup SocializationRoutes() {
  return {
      .schema = kSchema,
      .routes = {{"GET", "/api/socialization/friend-requests/", List},
                 {"POST", "/api/socialization/friend-requests/request/", Request},
                 {"POST", "/api/socialization/friend-requests/accept/", Accept},
                 {"POST", "/api/socialization/friend-requests/decline/", Decline},
                 {"POST", "/api/socialization/friend-requests/cancel/", Cancel},
                 {"POST", "/api/socialization/friend-requests/remove/", Remove},
                 {"POST", "/api/socialization/friend-requests/block/", Block},
                 {"POST", "/api/socialization/friend-requests/unblock/", Unblock},
                 {"POST", "/api/socialization/friend-requests/nudge/", Nudge},
                 {"GET", "/api/socialization/friend-requests/presence/", GetPresence},
                 {"POST", "/api/socialization/friend-requests/presence/", SetPresence},
                 {"GET", "/api/socialization/referrals/", ReferralInfo},
                 {"POST", "/api/socialization/referrals/redeem/", RedeemCode},
                 {"GET", "/api/socialization/friends/", OldList},
                 {"POST", "/api/socialization/friends/", OldAdd},
                 {"DELETE", "/api/socialization/friends/", OldRemove},
                 {"POST", "/api/socialization/v3/getfriendleaderboard/", FriendLeaderboard}},
      .commands = {{"befriend", "Make two players friends, given by uuid or public id", {"a", "b"}, BefriendCommand},
                   {"rename", "Give a player any name, as another client could", {"player", "name"}, RenameCommand}}};
}

}  // namespace Brackenhold::LocalBackend
