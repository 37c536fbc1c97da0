// The matches service: turn-based word duels, judged here as a real service would judge them, so that a client that
// misreads a field or a rule fails against it. Every answer is {"detail": {"code", "message"}} and what the request
// asks for; a refusal about a match carries the match.

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/core/crypto.h"
#include "engine/core/date_time.h"
#include "engine/core/encoding.h"
#include "engine/core/text.h"
#include "local_backend/friendships.h"
#include "local_backend/matches/matches_service.h"
#include "local_backend/matches/word_duel_moves.h"
#include "local_backend/players.h"
#include "local_backend/route_group.h"

namespace Brackenhold::LocalBackend {
namespace {

using namespace Matches;

// Doc holds a match as JSON text, while the other tables hold what is looked up around it. In
// matches_codes a null match marks a personal code that starts a new duel, and a null joins_left
// means no limit on joins. The primary key of matches_moves lets Move recognise a repeated
// client_move_id per player and match. IF NOT EXISTS lets the script run again over a filled
// database.
constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS matches (
    id TEXT PRIMARY KEY,
    doc TEXT NOT NULL,
    live INTEGER NOT NULL,
    bot INTEGER NOT NULL,
    created INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS matches_seats (
    match TEXT NOT NULL REFERENCES matches ON DELETE CASCADE,
    player TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    PRIMARY KEY (match, player));
  CREATE TABLE IF NOT EXISTS matches_moves (
    player TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    match TEXT NOT NULL,
    client_move_id TEXT NOT NULL,
    block TEXT NOT NULL,
    PRIMARY KEY (player, match, client_move_id));
  CREATE TABLE IF NOT EXISTS matches_codes (
    code TEXT PRIMARY KEY,
    creator TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    match TEXT,
    creation TEXT NOT NULL,
    expires INTEGER NOT NULL,
    joins_left INTEGER);
  CREATE TABLE IF NOT EXISTS matches_invites (
    token TEXT PRIMARY KEY,
    inviter TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    match TEXT,
    expires INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS matches_players (
    player TEXT PRIMARY KEY REFERENCES players ON DELETE CASCADE,
    last_call INTEGER NOT NULL,
    banned INTEGER NOT NULL DEFAULT 0);
  CREATE TABLE IF NOT EXISTS matches_reports (
    match TEXT NOT NULL,
    reporter TEXT NOT NULL,
    player TEXT,
    reason TEXT NOT NULL,
    note TEXT NOT NULL,
    time INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS matches_requests (
    time INTEGER NOT NULL,
    player TEXT NOT NULL,
    method TEXT NOT NULL,
    path TEXT NOT NULL,
    status INTEGER NOT NULL,
    sdk TEXT NOT NULL,
    build TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS matches_settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);
)";

/// A body above this is refused as too large a state.
constexpr std::size_t kMaxBodyBytes = 16 * 1024;
// Checked with >= before a match is added, so a player with nine live matches may start one and a
// player with ten may not.
constexpr int kMaxLiveMatches = 10;
constexpr std::int64_t kDay = 24 * 3600;
// Shared by codes and invite tokens. Both count as expired in the very second they reach this age.
constexpr std::int64_t kCodeLifetime = 7 * kDay;
// An ended match drops out of List and Summary after this, but its row stays and Read still finds
// it by id.
constexpr std::int64_t kEndedListedFor = 3 * kDay;
constexpr std::int64_t kRematchWithin = kDay;
/// A search alone this long gets a bot.
constexpr std::int64_t kFillSeconds = 20;
// Capitals and digits without I, L, O, 0 and 1, which are easily confused when read aloud or
// typed. CodeRow raises its input to upper case, so a lower-case letter added here would make
// codes that cannot be found.
constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
constexpr std::size_t kCodeLength = 6;
// These 66 characters are the ones a URL carries without escaping. Tokens are compared exactly as
// sent, with no change of case.
constexpr std::string_view kTokenAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~";
constexpr std::size_t kTokenLength = 24;
constexpr const char* kSdkHeader = "X-Pelm-SDK-Version";

// What a handler gets to see. The call is held by reference, so a Request must not outlive it. The
// body is a JSON object by the time a handler runs, since ParsedBody refuses anything else. The
// player is whoever the handler acts for, which AcceptInvite uses to start a duel in the inviter's
// name.
struct Request {
  const Call& call;
  std::string player;
  Json body;
};

using Handler = HttpReply (*)(const Request&);

std::string RandomText(std::string_view alphabet, std::size_t length) {
  std::string text;
  for (const char byte : SecureRandomBytes(length)) {
    // The cast reads the byte as 0 to 255 whether or not char is signed. With the 31 characters of
    // the code alphabet, byte 200 gives 200 % 31 = 14, which is R.
    text += alphabet[static_cast<unsigned char>(byte) % alphabet.size()];
  }
  return text;
}

std::string TimeText(std::int64_t unixSeconds) {
  return DateTime::FromUnixSeconds(unixSeconds).ToString("yyyy-MM-ddTHH:mm:ssZ");
}

// Throws MatchRefusal, so it must run inside the try block of Serve to become an answer. The size
// is tested before parsing: 16384 bytes pass, 16385 do not. A blank body counts as an empty
// object, which lets GET requests and bodiless POSTs use the same path.
Json ParsedBody(const Call& call) {
  if (call.request.body.size() > kMaxBodyBytes) {
    throw MatchRefusal(kStateTooLarge, "The body is too large", Json::Object({{"max_bytes", kMaxBodyBytes}}));
  }
  if (Text::Trim(call.request.body).empty()) return Json::Object();
  const std::optional<Json> body = Json::TryParse(call.request.body);
  if (!body || !body->IsObject()) throw MatchRefusal(kInvalidMove, "The body must be a JSON object");
  return *body;
}

// Values go in by position, so their order must follow the columns of matches_requests. An absent
// header is stored as an empty text because those columns take no null.
void Log(const Call& call, const std::string& player, int status) {
  const auto header = [&](const char* name) { return call.request.headers.Find(name).value_or(""); };
  const std::string path = call.url.query.empty() ? call.url.path : call.url.path + "?" + call.url.query;
  call.db.Execute("INSERT INTO matches_requests VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {call.now, player, call.request.method, path, status, header(kSdkHeader), header("X-Game-Build")});
}

/// Every route: the player's token, the client's version header, what time did meanwhile, and the answer, whose
/// writes a refusal undoes while the request stays in the log.
HttpReply Serve(const Call& call, Handler handler) {
  // The player is needed first, since the caller mark, the ban check and the log row all name
  // them.
  const std::string player = call.Player();
  HttpReply reply;
  if (call.request.headers.Find(kSdkHeader).value_or("").empty()) {
    reply = Answer(kInvalidMove, fmt::format("The {} header is missing", kSdkHeader));
  } else {
    // Both calls stand before the savepoint, so what they write stays even when the handler
    // refuses the request.
    Callers::Mark(call, player);
    Settle(call);
    call.db.Execute("SAVEPOINT matches_request");
    try {
      // The ban check sits inside the try block so that it is answered like any other refusal, and
      // ahead of ParsedBody, so a banned player hears of the ban whatever the body holds.
      if (Callers::IsBanned(call, player)) throw MatchRefusal(kMatchesBanned, "Matches are closed to this player");
      reply = handler({call, player, ParsedBody(call)});
      call.db.Execute("RELEASE matches_request");
    } catch (const MatchRefusal& refusal) {
      call.db.Execute("ROLLBACK TO matches_request");
      // ROLLBACK TO undoes the writes but leaves the savepoint open. The RELEASE takes it off the
      // stack, as the successful path does.
      call.db.Execute("RELEASE matches_request");
      reply = Answer(refusal.code, refusal.what(), refusal.more);
    }
  }
  // Written after the savepoint has been released, so the row of a refused request is not rolled
  // back with its other writes.
  Log(call, player, reply.status);
  return reply;
}

Json WithMatch(const Request& request, const DuelMatch& match) {
  return Json::Object({{"match", Render(request.call, match, request.player)}});
}

// Renders the match as it stands in memory at the throw. Since this ends in an exception, Serve
// undoes what the handler has saved. A handler that must keep a write has to return an Answer
// instead, as JoinRoom does for a redundant room.
[[noreturn]] void Refuse(const Request& request, int code, const std::string& message, const DuelMatch& match) {
  throw MatchRefusal(code, message, WithMatch(request, match));
}

// An unknown id and a match the caller has no seat in get the same answer, so a stranger cannot
// tell whether the id exists. Handlers go through here before SeatIn, which relies on the seat
// being there.
DuelMatch SeatedMatch(const Request& request, const std::string& id) {
  std::optional<DuelMatch> match = Load(request.call, id);
  if (!match || !match->SeatOf(request.player)) throw MatchRefusal(kNotFound, "No such match");
  return *match;
}

// Dereferences without a test: the player must hold a seat, which SeatedMatch or a listing from
// MatchesOf ensures. With two seats the opponent is at 1 - seat.
int SeatIn(const Request& request, const DuelMatch& match) { return *match.SeatOf(request.player); }

// --- Starting matches ---

struct Creation {
  std::string ruleset;
  std::string language;
  std::string pool;
  std::string rulesVersion;

  // Stored in the creation column of a code, so that whoever joins later plays by the creator's
  // choices. The keys must stay the same as in FromJson, or a stored choice would come back empty.
  Json ToJson() const {
    return Json::Object(
        {{"ruleset", ruleset}, {"language", language}, {"pool", pool}, {"rules_version", rulesVersion}});
  }
  static Creation FromJson(const Json& stored) {
    return {stored["ruleset"].AsString().value_or(""), stored["language"].AsString().value_or(""),
            stored["pool"].AsString().value_or(""), stored["rules_version"].AsString().value_or("")};
  }
};

// Refuses a bad request before anything is written. Language, pool and rules version may be left
// out and then read as empty texts, but the language must still be one that WordDuel::Words knows.
Creation ReadCreation(const Json& body) {
  const Json& ruleset = body["ruleset"];
  if (ruleset.IsNull()) throw MatchRefusal(kRulesetUnavailable, "A match needs a ruleset");
  if (ruleset.AsString() != "word_duel") throw MatchRefusal(kRulesetUnavailable, "No such ruleset");
  for (const char* name : {"language", "pool", "rules_version"}) {
    // Null covers an absent field. Without this test a number in one of these fields would be
    // taken for an absent one.
    if (!body[name].IsNull() && !body[name].IsString()) {
      throw MatchRefusal(kInvalidMove, fmt::format("\"{}\" must be a text", name));
    }
  }
  const Creation creation{"word_duel", body["language"].AsString().value_or(""), body["pool"].AsString().value_or(""),
                          body["rules_version"].AsString().value_or("")};
  if (!WordDuel::Words::For(creation.language)) throw MatchRefusal(kInvalidMove, "No word duels in that language");
  // The seats field is optional. If it is there it must read as exactly kSeats, since a value that
  // gives no integer also compares unequal and is refused.
  if (const Json& seats = body["seats"]; !seats.IsNull() && seats.AsInt() != kSeats) {
    throw MatchRefusal(26, "A word duel has two seats");
  }
  return creation;
}

// Matches the player has hidden do not count towards the limit. An id that no longer loads is
// skipped.
int LiveCount(const Context& context, const std::string& player) {
  int count = 0;
  for (const std::string& id : MatchesOf(context, player)) {
    const std::optional<DuelMatch> match = Load(context, id);
    if (match && match->IsLive() && !match->seats[*match->SeatOf(player)].hidden) ++count;
  }
  return count;
}

// Goes through the matches of the first player and looks for the second in either seat, so it does
// not matter who started the duel. It returns the first hit, and callers use it to keep two
// players from running two duels at once.
std::optional<DuelMatch> LiveDuelBetween(const Context& context, const std::string& first, const std::string& second) {
  for (const std::string& id : MatchesOf(context, first)) {
    std::optional<DuelMatch> match = Load(context, id);
    if (match && match->IsLive() && match->SeatOf(second)) return match;
  }
  return std::nullopt;
}

/// A new duel started by `starter`, who sits first, sets the first word and owes the fee.
DuelMatch NewMatch(const Request& request, const Creation& creation, std::string origin, std::string flow) {
  // Only the starter's live matches are counted, not those of the opponent. The check comes before
  // the match is built, and nothing is stored here: the caller fills in the rest and passes the
  // match to Created.
  if (LiveCount(request.call, request.player) >= kMaxLiveMatches) {
    throw MatchRefusal(kMaxActive, "Too many live matches");
  }
  // Ten random bytes give an id of 20 hex digits. Designated initialisers must follow the order in
  // which DuelMatch declares its members.
  DuelMatch match{.id = ToHex(SecureRandomBytes(10)),
                  .ruleset = creation.ruleset,
                  .language = creation.language,
                  .pool = creation.pool,
                  .rulesVersion = creation.rulesVersion,
                  .origin = std::move(origin),
                  .flow = std::move(flow),
                  .createdAt = request.call.now,
                  .updatedAt = request.call.now};
  match.seats[0].player = request.player;
  match.seats[0].feeStatus = "due";
  StartFirstRound(match, request.call.now);
  return match;
}

// Saves before rendering, and callers push only after this returns, so a push refers to a match
// that is already stored. Everything the caller sets on the match must be set before this call.
HttpReply Created(const Request& request, DuelMatch& match) {
  Save(request.call, match);
  return Answer(kCreated, "Created", WithMatch(request, match));
}

HttpReply RandomSearch(const Request& request, const Creation& creation) {
  for (const std::string& id : MatchesOf(request.call, request.player)) {
    const std::optional<DuelMatch> open = Load(request.call, id);
    // A repeated search for the same language and pool returns the open match already waiting, so
    // a client that retries does not pile up searches or use up its live matches. A search in
    // another language or pool opens a second one.
    if (open && open->status == "open" && open->origin == "random" && open->language == creation.language &&
        open->pool == creation.pool) {
      return Answer(kOk, "Searching", WithMatch(request, *open));
    }
  }
  DuelMatch match = NewMatch(request, creation, "random", "random");
  match.status = "open";
  // Seat 1 stays empty for now. A search made at second 1000 may be filled from second 1020.
  match.fillBy = request.call.now + kFillSeconds;
  // Bots are allowed unless the body says false outright. An absent field reads as no value, which
  // differs from false.
  match.allowBots = request.body["bots"].AsBool() != false;
  return Created(request, match);
}

// The open status keeps the room waiting until JoinRoom fills seat 1 and makes it active. The flow
// "room" is what CreateCode and AcceptInvite test before they treat a match as joinable.
HttpReply Room(const Request& request, const Creation& creation) {
  DuelMatch match = NewMatch(request, creation, "friend", "room");
  match.status = "open";
  return Created(request, match);
}

HttpReply Rematch(const Request& request) {
  const DuelMatch old = SeatedMatch(request, request.body["rematch"].AsString().value_or(""));
  const int seat = SeatIn(request, old);
  const Seat& other = old.seats[1 - seat];
  // Comes before the time test below, because endedAt only means something once the match is over.
  if (old.IsLive()) Refuse(request, kMatchExists, "The match is still on", old);
  // A rematch needs a human who really sat there, so bots and seats that were never filled are
  // out. The last moment counts: a match ended at second 1000000 can be played again up to and
  // including second 1086400.
  if (other.isBot || other.IsOpen() || request.call.now > old.endedAt + kRematchWithin) {
    throw MatchRefusal(kNotFriends, "No rematch for this match");
  }
  if (Friendships::AreApart(request.call, request.player, other.player)) {
    throw MatchRefusal(kBlocked, "One of you blocked the other");
  }
  if (const std::optional<DuelMatch> live = LiveDuelBetween(request.call, request.player, other.player)) {
    Refuse(request, kMatchExists, "You are already playing each other", *live);
  }
  // Ruleset, language and pool come from the old match, but the rules version comes from this
  // request, so the new duel records what the caller runs now.
  Creation creation{old.ruleset, old.language, old.pool, request.body["rules_version"].AsString().value_or("")};
  // The origin is inherited, so a rematch of a random duel stays "random", while the flow is that
  // of a challenge. The caller takes seat 0 and owes the fee whichever seat they had before.
  DuelMatch match = NewMatch(request, creation, old.origin, "challenge");
  match.follows = old.id;
  match.seats[1].player = other.player;
  HttpReply reply = Created(request, match);
  PushTo(request.call, match, 1, "match_invite");
  return reply;
}

/// The uuid of a player named by uuid or public id, or empty.
std::string PlayerNamed(const Context& context, const std::string& id) {
  if (id.empty()) return "";
  // ?1 is bound once and used twice, so either kind of id matches. When no row is found the result
  // is empty, which callers test.
  return context.db.Row("SELECT uuid FROM players WHERE uuid = ?1 OR public_id = ?1", {id})["uuid"].AsString().value_or(
      "");
}

/// A friend is challenged to a duel that starts at once, with them in the second seat.
HttpReply Challenge(const Request& request, const Creation& creation, const std::string& friendId) {
  const std::string other = PlayerNamed(request.call, friendId);
  if (other.empty()) throw MatchRefusal(kNotFound, "No such player");
  if (other == request.player) throw MatchRefusal(kIllegalSelf, "You cannot challenge yourself");
  // Tested ahead of friendship, so that a pair separated by a block is told of the block rather
  // than of not being friends.
  if (Friendships::AreApart(request.call, request.player, other))
    throw MatchRefusal(kBlocked, "One of you blocked the other");
  if (!Friendships::AreFriends(request.call, request.player, other))
    throw MatchRefusal(kNotFriends, "You are not friends");
  if (!Callers::HasCalled(request.call, other))
    throw MatchRefusal(kFriendCannotPlay, "Your friend's app cannot play duels");
  // The refusal carries the running duel, so the client can open that one instead.
  if (const std::optional<DuelMatch> live = LiveDuelBetween(request.call, request.player, other)) {
    Refuse(request, kMatchExists, "You are already playing each other", *live);
  }
  DuelMatch match = NewMatch(request, creation, "friend", "challenge");
  match.seats[1].player = other;
  HttpReply reply = Created(request, match);
  PushTo(request.call, match, 1, "match_invite");
  return reply;
}

// The order of the tests decides when a body has several fields. A rematch comes first because it
// takes its ruleset from the old match and needs none in the body. After that "random": true wins
// over "friend", and "friend" over "friends". An empty friends array asks for a room, and an array
// with one text challenges that player.
HttpReply Create(const Request& request) {
  if (request.body.Has("rematch")) return Rematch(request);
  const Creation creation = ReadCreation(request.body);
  if (request.body["random"].AsBool() == true) return RandomSearch(request, creation);
  if (request.body["friend"].IsString()) return Challenge(request, creation, request.body["friend"].ToString());
  const Json& friends = request.body["friends"];
  if (friends.IsArray() && friends.Size() == 0) return Room(request, creation);
  if (friends.IsArray() && friends.Size() == 1 && friends[0].IsString()) {
    return Challenge(request, creation, friends[0].ToString());
  }
  // Reached by an array of two or more entries and by a single entry that is not a text.
  if (friends.IsArray()) throw MatchRefusal(26, "A word duel has two seats");
  throw MatchRefusal(kInvalidMove, "Say whom to play: a friend, a room, or a random opponent");
}

// --- The list ---

bool Listed(const Request& request, const DuelMatch& match) {
  if (match.seats[SeatIn(request, match)].hidden) return false;
  // An ended match is still listed when it is exactly three days old, and gone one second later.
  if (match.IsOver() && match.endedAt + kEndedListedFor < request.call.now) return false;
  const auto wanted = [&](const char* name, const std::string& value) {
    const std::optional<std::string> asked = request.call.url.QueryValue(name);
    // A filter that is absent or empty lets every value through, so "?pool=" lists the same as no
    // pool at all.
    return !asked || asked->empty() || *asked == value;
  };
  return wanted("ruleset", match.ruleset) && wanted("pool", match.pool) && wanted("language", match.language);
}

std::vector<DuelMatch> ListedMatches(const Request& request) {
  std::vector<DuelMatch> listed;
  for (const std::string& id : MatchesOf(request.call, request.player)) {
    if (std::optional<DuelMatch> match = Load(request.call, id); match && Listed(request, *match)) {
      listed.push_back(std::move(*match));
    }
  }
  // Greater on updatedAt puts the most recently changed match first.
  std::ranges::sort(listed, std::greater{}, &DuelMatch::updatedAt);
  return listed;
}

// The tag is a hash of the rendered list, so it changes with whatever Render shows this player,
// not only with the version of a match. The turn count is read from the same rendered matches and
// so agrees with them.
HttpReply List(const Request& request) {
  Json matches = Json::Array();
  int yourTurn = 0;
  for (const DuelMatch& match : ListedMatches(request)) {
    Json rendered = Render(request.call, match, request.player);
    yourTurn += rendered["is_my_turn"].AsBool() == true ? 1 : 0;
    matches.Push(std::move(rendered));
  }
  const std::string etag = Sha256Hex(matches.Dump()).substr(0, 20);
  // Compared as plain text with the bare 20 hex digits. A client has to send the tag back exactly
  // as it got it, since a quoted form would not match and brings the full list.
  if (request.call.request.headers.Find("If-None-Match") == etag) {
    HttpReply notModified{.status = 304};
    notModified.headers.Set("ETag", etag);
    return notModified;
  }
  HttpReply reply =
      Answer(kOk, "OK", Json::Object({{"matches", matches}, {"your_turn_count", yourTurn}, {"etag", etag}}));
  reply.headers.Set("ETag", etag);
  return reply;
}

HttpReply Summary(const Request& request) {
  int yourTurn = 0;
  for (const DuelMatch& match : ListedMatches(request)) {
    // Uses the same listing as List, so hidden and long-ended matches are left out here too. The
    // status test drops matches still waiting for an opponent, even if the turn is at the caller's
    // seat.
    if (match.IsLive() && match.turnSeat == SeatIn(request, match) && match.status == "active") ++yourTurn;
  }
  return Answer(kOk, "OK", Json::Object({{"your_turn_count", yourTurn}}));
}

// --- One match ---

std::string SeatPresences(const Request& request, const DuelMatch& match) {
  // Gives texts such as "0=playing,1=watching". An empty seat is left out rather than shown blank,
  // so an open room yields one entry.
  std::vector<std::string> parts;
  for (int seat = 0; seat < kSeats; ++seat) {
    if (!match.seats[seat].IsOpen()) parts.push_back(fmt::format("{}={}", seat, PresenceOf(request.call, match, seat)));
  }
  return Text::Join(parts, ",");
}

HttpReply Read(const Request& request) {
  DuelMatch match = SeatedMatch(request, request.call.parameters.at("id"));
  const int seat = SeatIn(request, match);
  const std::string presence = request.call.url.QueryValue("presence").value_or("");
  // Other values are ignored, not refused. The presence is saved before the version test below, so
  // a client that polls an unchanged match and gets 304 still renews its presence for
  // kPresenceSeconds.
  if (presence == "watching" || presence == "playing") {
    match.seats[seat].presence = presence;
    match.seats[seat].presenceUntil = request.call.now + kPresenceSeconds;
    Save(request.call, match);
  }
  // Compared as text: "7" matches version 7 and "07" does not. An absent version gives the full
  // match. A 304 has no body, so the presences, which can change while the version stays, travel
  // in headers.
  if (request.call.url.QueryValue("version") == std::to_string(match.version)) {
    HttpReply notModified{.status = 304};
    notModified.headers.Set("X-Opponent-Presence", PresenceOf(request.call, match, 1 - seat));
    notModified.headers.Set("X-Seat-Presence", SeatPresences(request, match));
    return notModified;
  }
  return Answer(kOk, "OK", WithMatch(request, match));
}

HttpReply Delete(const Request& request) {
  DuelMatch match = SeatedMatch(request, request.call.parameters.at("id"));
  const int seat = SeatIn(request, match);
  // Before the first guess the match ends deleted and leaves the caller's list; after it, the caller resigns and
  // the match stays listed as a finished card; an ended match only leaves the caller's list.
  if (!match.IsLive()) {
    match.seats[seat].hidden = true;
    Changed(request.call, match);
  } else if (!match.anyGuess) {
    End(request.call, match, "ended", "deleted");
    // Hides the match for the caller only. The opponent's seat is untouched, so they still see how
    // it ended.
    match.seats[seat].hidden = true;
  } else {
    Forfeit(request.call, match, seat, "ended", "finished");
  }
  // One Save serves all three branches, after the last change to the match and before the opponent
  // is told.
  Save(request.call, match);
  PushChange(request.call, match, 1 - seat);
  return Answer(kOk, "OK", WithMatch(request, match));
}

HttpReply Seen(const Request& request) {
  DuelMatch match = SeatedMatch(request, request.call.parameters.at("id"));
  const int seat = SeatIn(request, match);
  ApplyFeeFlags(match, seat, request.body);
  const int version = request.body["version"].AsInt().value_or(0);
  // The seen version moves only forward and cannot pass the real one. With 3 stored and the match
  // at 4, a claim of 9 becomes min(9, 4) = 4 and is kept, while a later claim of 2 leaves it at 4.
  if (version > 0)
    match.seats[seat].seenVersion = std::max(match.seats[seat].seenVersion, std::min(version, match.version));
  Save(request.call, match);
  return Answer(kOk, "OK", WithMatch(request, match));
}

// The path is: replay check, version check, play, save, remember the move, notify. A client that
// lost an answer can send the same client_move_id again and gets its result without playing twice.
HttpReply Move(const Request& request) {
  DuelMatch match = SeatedMatch(request, request.call.parameters.at("id"));
  const int seat = SeatIn(request, match);
  const std::string moveId = request.body["client_move_id"].AsString().value_or("");
  if (!moveId.empty()) {
    const Json kept =
        request.call.db.Row("SELECT block FROM matches_moves WHERE player = ? AND match = ? AND client_move_id = ?",
                            {request.player, match.id, moveId});
    // Must come before the version check. The first send may have moved the version on, so a
    // repeat with the old expected_version would otherwise end in a conflict. The answer joins the
    // match as it is now to the block kept from the first time.
    if (!kept.IsNull()) {
      Json answer = WithMatch(request, match);
      const Json block = Json::Parse(kept["block"].ToString());
      for (const auto& [name, value] : block.Members()) answer.Set(name, value);
      return Answer(kOk, "OK", answer);
    }
  }
  const std::optional<int> expected = request.body["expected_version"].AsInt();
  if (!expected || !request.body["type"].IsString())
    throw MatchRefusal(kInvalidMove, "A move needs its version and type");
  // The version must be equal, not just recent, so a move is never applied to a state the client
  // has not seen. The refusal carries the current match for it to catch up.
  if (*expected != match.version) Refuse(request, kVersionConflict, "The match has moved on", match);

  ApplyFeeFlags(match, seat, request.body);
  // Kept now because Play changes the match in place, and the push below needs to know whose turn
  // it was.
  const int turnBefore = match.turnSeat;
  Json block;
  try {
    block = WordDuel::Play(request.call, match, seat, request.body["type"].ToString(), request.body);
  } catch (const MatchRefusal& refusal) {
    // Thrown again so that the answer carries the match. Code and message stay, and the match
    // takes the place of any extra data the first refusal had.
    Refuse(request, refusal.code, refusal.what(), match);
  }
  Save(request.call, match);
  // Only a move that succeeded is remembered, so a refused one may be corrected and sent under the
  // same id. The row and the saved match share Serve's savepoint, so one does not stay without the
  // other.
  if (!moveId.empty()) {
    request.call.db.Execute("INSERT INTO matches_moves VALUES (?, ?, ?, ?)",
                            {request.player, match.id, moveId, block.Dump()});
  }
  // The opponent is told when the match is over or when the turn has just left the caller, for
  // example from seat 0 to seat 1. A move after which the caller is still on turn sends nothing.
  if (match.IsOver() || (turnBefore == seat && match.turnSeat != seat)) PushChange(request.call, match, 1 - seat);
  Json answer = WithMatch(request, match);
  for (const auto& [name, value] : block.Members()) answer.Set(name, value);
  return Answer(kOk, "OK", answer);
}

HttpReply Nudge(const Request& request) {
  DuelMatch match = SeatedMatch(request, request.call.parameters.at("id"));
  const int seat = SeatIn(request, match);
  const Seat& other = match.seats[1 - seat];
  // A nudge needs a running match, somebody else's turn, and a human to receive it.
  if (match.status != "active" || match.turnSeat == seat || other.isBot) {
    Refuse(request, kInvalidMove, "There is nobody to nudge", match);
  }
  // The nudge is allowed from nextAt itself. The refusal names that time so the client can wait
  // for it.
  if (const std::int64_t nextAt = NextNudgeAt(match, seat); request.call.now < nextAt) {
    throw MatchRefusal(kNudgeTooSoon, "Too soon to nudge", Json::Object({{"next_at", TimeText(nextAt)}}));
  }
  // Set before the answer is built, because NextNudgeAt is asked again there and must count from
  // this nudge.
  match.seats[seat].lastNudge = request.call.now;
  Save(request.call, match);
  PushTo(request.call, match, 1 - seat, "match_nudge");
  return Answer(kNudgeSent, "Nudged", Json::Object({{"next_at", TimeText(NextNudgeAt(match, seat))}}));
}

// Unlike Delete, this forfeits even before the first guess, leaves the match in the caller's list
// and refuses a match that is already over.
HttpReply Resign(const Request& request) {
  DuelMatch match = SeatedMatch(request, request.call.parameters.at("id"));
  const int seat = SeatIn(request, match);
  if (match.IsOver()) Refuse(request, kMatchEnded, "The match has ended", match);
  Forfeit(request.call, match, seat, "ended", "finished");
  Save(request.call, match);
  PushChange(request.call, match, 1 - seat);
  return Answer(kOk, "OK", WithMatch(request, match));
}

// Refuses in every case, though a stranger gets kNotFound from SeatedMatch first. No return is
// needed because Refuse is declared noreturn.
HttpReply Decline(const Request& request) {
  const DuelMatch match = SeatedMatch(request, request.call.parameters.at("id"));
  Refuse(request, kInvalidMove, "Nothing to decline: a challenge starts at once", match);
}

HttpReply Report(const Request& request) {
  const DuelMatch match = SeatedMatch(request, request.call.parameters.at("id"));
  const std::string reason = request.body["reason"].AsString().value_or("");
  if (reason.empty()) throw MatchRefusal(kInvalidMove, "A report needs a reason");
  // Naming a player is optional, and an empty text is stored if nobody is named. A name given as
  // public id is turned into the uuid, the form in which seats hold their players.
  std::string reported = request.body["player"].AsString().value_or("");
  if (!reported.empty()) {
    const Json row =
        request.call.db.Row("SELECT uuid FROM players WHERE uuid = ? OR public_id = ?", {reported, reported});
    reported = row["uuid"].AsString().value_or("");
    if (!match.SeatOf(reported)) throw MatchRefusal(kInvalidMove, "That player holds no seat in this match");
  }
  request.call.db.Execute(
      "INSERT INTO matches_reports VALUES (?, ?, ?, ?, ?, ?)",
      {match.id, request.player, reported, reason, request.body["note"].AsString().value_or(""), request.call.now});
  return Answer(kOk, "Reported");
}

// --- Codes and invites ---

Json CodeRow(const Request& request, const std::string& code) {
  // Codes consist of capitals and digits, so raising the input lets "abk234" find ABK234.
  const Json row = request.call.db.Row("SELECT * FROM matches_codes WHERE code = ?", {Text::ToUpper(code)});
  if (row.IsNull()) throw MatchRefusal(kNotFound, "No such code");
  // A code whose time is exactly now has expired. Used-up codes are not stopped here, so they can
  // still be previewed, and JoinCode tests the joins itself.
  if (row["expires"].AsInt64().value_or(0) <= request.call.now)
    throw MatchRefusal(kCodeExpired, "The code has expired");
  return row;
}

// Makes one of two kinds. With "match" in the body the code leads into that open room, which only
// the player in seat 0 may share. Without it the code is personal and keeps a Creation, from which
// each join starts a new duel. If max_joins is absent, a personal code has no limit.
HttpReply CreateCode(const Request& request) {
  const std::optional<int> maxJoins = request.body["max_joins"].AsInt();
  if (maxJoins && (*maxJoins < 1 || *maxJoins > 1000)) throw MatchRefusal(kInvalidMove, "\"max_joins\" is 1 to 1000");
  std::string matchId;
  Creation creation;
  std::optional<int> joins = maxJoins;
  if (request.body.Has("match")) {
    const DuelMatch room = SeatedMatch(request, request.body["match"].AsString().value_or(""));
    if (room.flow != "room" || room.status != "open" || SeatIn(request, room) != 0) {
      Refuse(request, kInvalidMove, "Only an open room of yours takes a code", room);
    }
    matchId = room.id;
    // Copied from the room, so the preview shows what will really be played, whatever the request
    // says.
    creation = {room.ruleset, room.language, room.pool, room.rulesVersion};
    joins = 1;  // A room has one seat to give.
  } else {
    creation = ReadCreation(request.body);
  }
  const std::string code = RandomText(kCodeAlphabet, kCodeLength);
  const std::int64_t expires = request.call.now + kCodeLifetime;
  // A plain INSERT on the primary key: a code drawn a second time fails here instead of taking
  // over the older one.
  request.call.db.Execute(
      "INSERT INTO matches_codes VALUES (?, ?, ?, ?, ?, ?)",
      {code, request.player, matchId.empty() ? Json() : Json(matchId), creation.ToJson().Dump(), expires, joins});
  return Answer(kCreated, "Created",
                Json::Object({{"code", code}, {"expires_at", TimeText(expires)}, {"max_joins", joins}}));
}

Json Preview(const Request& request, const Json& row) {
  const Creation creation = Creation::FromJson(Json::Parse(row["creation"].ToString()));
  const std::string creator = row["creator"].ToString();
  const Json who = request.call.db.Row(
      "SELECT uuid, public_id, name, username, avatar_asset FROM players WHERE uuid = ?", {creator});
  Json invite = Json::Object({{"code", row["code"]},
                              {"creator", who},
                              {"ruleset", creation.ruleset},
                              {"language", creation.language},
                              {"pool", creation.pool},
                              {"seats", kSeats},
                              {"rules_version", creation.rulesVersion}});
  // The room is loaded fresh for its present status and number of players. A personal code, or a
  // room that no longer loads, leaves "match" out of the preview.
  if (const std::optional<DuelMatch> room =
          row["match"].IsNull() ? std::nullopt : Load(request.call, row["match"].ToString())) {
    const int players =
        static_cast<int>(std::ranges::count_if(room->seats, [](const Seat& seat) { return !seat.IsOpen(); }));
    invite.Set("match",
               Json::Object({{"id", room->id}, {"status", room->status}, {"players", players}, {"max_seats", kSeats}}));
  }
  // Constant, because joining by a code makes the two friends in both JoinRoom and JoinCode. If
  // that changes, this must follow.
  invite.Set("befriends", true);
  invite.Set("is_friend", Friendships::AreFriends(request.call, request.player, creator));
  invite.Set("expires_at", TimeText(row["expires"].AsInt64().value_or(0)));
  invite.Set("joins_left", row["joins_left"]);
  return invite;
}

HttpReply ReadCode(const Request& request) {
  return Answer(kOk, "OK",
                Json::Object({{"invite", Preview(request, CodeRow(request, request.call.parameters.at("code")))}}));
}

HttpReply RevokeCode(const Request& request) {
  const Json row = CodeRow(request, request.call.parameters.at("code"));
  // Somebody else's code gets the same answer as an unknown one. An expired code is already
  // refused by CodeRow.
  if (row["creator"].ToString() != request.player) throw MatchRefusal(kNotFound, "No such code");
  // Deletes by the stored code, not by the text in the path, which may be in lower case.
  request.call.db.Execute("DELETE FROM matches_codes WHERE code = ?", {row["code"]});
  return Answer(kOk, "Revoked");
}

void UseJoin(const Request& request, const Json& row) {
  // Null means unlimited, so there is nothing to count. This also covers the row AcceptInvite
  // makes up, which has no code. The count does not go below zero because JoinCode refuses a code
  // with 0 left beforehand.
  if (row["joins_left"].IsNull()) return;
  request.call.db.Execute("UPDATE matches_codes SET joins_left = joins_left - 1 WHERE code = ?", {row["code"]});
}

// Serves both codes and invites, and reads no more of the row than match, joins_left and, for a
// limited code, code. Refusals come first, then the friendship, the seat, the save and the push.
HttpReply JoinRoom(const Request& request, const Json& row) {
  std::optional<DuelMatch> room = Load(request.call, row["match"].ToString());
  // A room that is gone, has ended or has already started gets the same answer as a full one.
  if (!room || room->status != "open" || !room->seats[1].IsOpen()) throw MatchRefusal(kMatchFull, "The room is full");
  const std::string owner = room->seats[0].player;
  if (const std::optional<DuelMatch> live = LiveDuelBetween(request.call, request.player, owner)) {
    // The room is not needed: the two already duel. This stays although the join is refused.
    End(request.call, *room, "ended", "redundant");
    Save(request.call, *room);
    // Returned, not thrown: a MatchRefusal would make Serve roll back to the savepoint and reopen
    // the room just ended.
    return Answer(kMatchExists, "You are already playing each other", WithMatch(request, *live));
  }
  if (Friendships::AreApart(request.call, request.player, owner))
    throw MatchRefusal(kBlocked, "One of you blocked the other");
  // Only the joiner is counted here. The owner passed the same limit in NewMatch when the room was
  // made.
  if (LiveCount(request.call, request.player) >= kMaxLiveMatches)
    throw MatchRefusal(kMaxActive, "Too many live matches");
  Friendships::Befriend(request.call, request.player, owner);
  room->seats[1].player = request.player;
  // Set together with the seat, since the test above takes only an open status with an empty seat
  // 1. A second joiner therefore finds the room full.
  room->status = "active";
  Changed(request.call, *room);
  Save(request.call, *room);
  UseJoin(request, row);
  PushChange(request.call, *room, 0);
  return Answer(kOk, "Joined", WithMatch(request, *room));
}

HttpReply JoinCode(const Request& request) {
  const Json row = CodeRow(request, request.call.parameters.at("code"));
  const std::string creator = row["creator"].ToString();
  if (creator == request.player) throw MatchRefusal(kIllegalSelf, "That is your own code");
  // An unlimited code has null here, which reads as no value and is not equal to 0, so it passes.
  if (row["joins_left"].AsInt() == 0) throw MatchRefusal(kMatchFull, "The code has been used");
  // Branches off before the live duel check below, because JoinRoom answers that case itself and
  // also closes the room.
  if (!row["match"].IsNull()) return JoinRoom(request, row);
  if (const std::optional<DuelMatch> live = LiveDuelBetween(request.call, request.player, creator)) {
    Refuse(request, kMatchExists, "You are already playing each other", *live);
  }
  if (Friendships::AreApart(request.call, request.player, creator))
    throw MatchRefusal(kBlocked, "One of you blocked the other");
  // NewMatch may still refuse for too many live matches. The friendship made here is then undone
  // with the savepoint.
  Friendships::Befriend(request.call, request.player, creator);
  // Whoever joins by a personal code starts the duel with its creator.
  DuelMatch match = NewMatch(request, Creation::FromJson(Json::Parse(row["creation"].ToString())), "friend", "code");
  // The joiner started the duel and sits in seat 0 with the fee due. The creator takes seat 1 and
  // gets the invitation push.
  match.seats[1].player = creator;
  UseJoin(request, row);
  HttpReply reply = Created(request, match);
  PushTo(request.call, match, 1, "match_invite");
  return reply;
}

HttpReply CreateInvite(const Request& request) {
  std::string matchId;
  // The caller must hold a seat in the match, but it need not be a room. AcceptInvite checks when
  // the invite is used whether it can still be joined.
  if (request.body.Has("match")) matchId = SeatedMatch(request, request.body["match"].AsString().value_or("")).id;
  const std::string token = RandomText(kTokenAlphabet, kTokenLength);
  const std::int64_t expires = request.call.now + kCodeLifetime;
  request.call.db.Execute("INSERT INTO matches_invites VALUES (?, ?, ?, ?)",
                          {token, request.player, matchId.empty() ? Json() : Json(matchId), expires});
  return Answer(kCreated, "Created", Json::Object({{"token", token}, {"expires_at", TimeText(expires)}}));
}

// Ends in one of two ways: the caller joins the inviter's open room if there is one, or a new duel
// starts between the two. The inviter's public id is always needed, and a token is checked only if
// one is sent.
HttpReply AcceptInvite(const Request& request) {
  const std::string publicId = request.body["inviter"].AsString().value_or("");
  const Json inviterRow = request.call.db.Row("SELECT uuid FROM players WHERE public_id = ?", {publicId});
  if (inviterRow.IsNull()) throw MatchRefusal(kNotFound, "No such inviter");
  const std::string inviter = inviterRow["uuid"].ToString();
  if (inviter == request.player) throw MatchRefusal(kIllegalSelf, "That is your own invite");
  std::string matchId = request.body["match"].AsString().value_or("");
  if (const std::string token = request.body["token"].AsString().value_or(""); !token.empty()) {
    // The token must belong to the named inviter. Accepting does not delete the row, so one token
    // serves until it expires.
    const Json invite =
        request.call.db.Row("SELECT * FROM matches_invites WHERE token = ? AND inviter = ?", {token, inviter});
    if (invite.IsNull()) throw MatchRefusal(kNotFound, "No such invite");
    if (invite["expires"].AsInt64().value_or(0) <= request.call.now)
      throw MatchRefusal(kCodeExpired, "The invite has expired");
    // A match named in the body wins over the one stored with the invite.
    if (matchId.empty()) matchId = invite["match"].AsString().value_or("");
  }
  // All four tests must hold. If the match is unknown, has started or belongs to somebody else,
  // the invite is not refused but falls through to a new duel.
  if (const std::optional<DuelMatch> room = Load(request.call, matchId);
      room && room->flow == "room" && room->status == "open" && room->seats[0].player == inviter) {
    // A made-up row in the shape JoinRoom expects. The null joins_left makes UseJoin return before
    // it would look for a code.
    return JoinRoom(request, Json::Object({{"match", room->id}, {"joins_left", Json()}}));
  }
  if (const std::optional<DuelMatch> live = LiveDuelBetween(request.call, request.player, inviter)) {
    Refuse(request, kMatchExists, "You are already playing each other", *live);
  }
  if (Friendships::AreApart(request.call, request.player, inviter))
    throw MatchRefusal(kBlocked, "One of you blocked the other");
  Friendships::Befriend(request.call, request.player, inviter);
  // The inviter started this duel: they sit first and owe the fee; whoever accepts pays nothing.
  Creation creation = ReadCreation(request.body);
  // NewMatch seats the player of the request it gets, so it is handed one in the inviter's name.
  // The limit on live matches is therefore the inviter's too. Created below takes the original
  // request, so the answer is rendered for the one who accepts.
  DuelMatch match = NewMatch(Request{request.call, inviter, request.body}, creation, "friend", "link");
  match.seats[1].player = request.player;
  return Created(request, match);
}

// Turns each handler into a function of its own that takes only a Call, as the route table needs,
// while every request still passes through Serve.
template <Handler handler>
HttpReply Served(const Call& call) {
  return Serve(call, handler);
}

// --- The operator's commands ---

std::string ShowMatches(const Context& context, const std::vector<std::string>& arguments) {
  std::string shown;
  // MatchesOf is used without the Listed filter, so hidden and long-ended matches are shown as
  // well.
  for (const std::string& id : MatchesOf(context, Players::Find(context, arguments[0]))) {
    if (const std::optional<DuelMatch> match = Load(context, id)) shown += match->ToStored().DumpIndented() + "\n";
  }
  return shown;
}

std::string BanMatches(const Context& context, const std::vector<std::string>& arguments) {
  // Checked because the next line takes anything but "on" as off, so a mistyped "On" would
  // silently lift a ban.
  if (arguments[1] != "on" && arguments[1] != "off") throw Refusal(400, "INVALID", "Say on or off");
  Callers::SetBanned(context, Players::Find(context, arguments[0]), arguments[1] == "on");
  return fmt::format("Matches ban is {}", arguments[1]);
}

std::string SetDuelCoin(const Context& context, const std::vector<std::string>& arguments) {
  const std::optional<int> amount = Text::ParseInt(arguments[0]);
  if (!amount || *amount < 0) throw Refusal(400, "INVALID", "Say a whole number of coins");
  // The setting name is the primary key, so this replaces the earlier amount instead of adding a
  // second row. Zero is allowed.
  context.db.Execute("INSERT OR REPLACE INTO matches_settings VALUES ('duel_coin', ?)", {std::to_string(*amount)});
  return fmt::format("A duel's winner gets {} DuelCoin", *amount);
}

std::string ShowRequests(const Context& context, const std::vector<std::string>& arguments) {
  std::string shown;
  // Ordered by rowid, not by time: times are whole seconds, and several requests can share one.
  for (const Json& row : context.db.Rows(
           "SELECT time, method, path, status, sdk, build FROM matches_requests WHERE player = ? ORDER BY rowid",
           {Players::Find(context, arguments[0])})) {
    shown +=
        fmt::format("{} {} {} {} {} {}\n", row["time"].ToString(), row["method"].ToString(), row["path"].ToString(),
                    row["status"].ToString(), row["sdk"].ToString(), row["build"].ToString());
  }
  return shown;
}

}  // namespace

// The names in braces must match what handlers pass to parameters.at, "id" or "code". The path
// summary/ has the same shape as {id}/, so keep it ahead in case routes are tried in order. The
// argument names of a command set how many values its function may read: ban-matches lists two and
// reads arguments[0] and arguments[1].
RouteGroup MatchesRoutes() {
  return {.schema = kSchema,
          .routes = {{"GET", "/api/matches/v1/", Served<List>},
                     {"POST", "/api/matches/v1/", Served<Create>},
                     {"GET", "/api/matches/v1/summary/", Served<Summary>},
                     {"POST", "/api/matches/v1/invites/", Served<CreateInvite>},
                     {"POST", "/api/matches/v1/invites/accept/", Served<AcceptInvite>},
                     {"POST", "/api/matches/v1/codes/", Served<CreateCode>},
                     {"GET", "/api/matches/v1/codes/{code}/", Served<ReadCode>},
                     {"DELETE", "/api/matches/v1/codes/{code}/", Served<RevokeCode>},
                     {"POST", "/api/matches/v1/codes/{code}/join/", Served<JoinCode>},
                     {"GET", "/api/matches/v1/{id}/", Served<Read>},
                     {"DELETE", "/api/matches/v1/{id}/", Served<Delete>},
                     {"POST", "/api/matches/v1/{id}/move/", Served<Move>},
                     {"POST", "/api/matches/v1/{id}/seen/", Served<Seen>},
                     {"POST", "/api/matches/v1/{id}/nudge/", Served<Nudge>},
                     {"POST", "/api/matches/v1/{id}/resign/", Served<Resign>},
                     {"POST", "/api/matches/v1/{id}/decline/", Served<Decline>},
                     {"POST", "/api/matches/v1/{id}/report/", Served<Report>}},
          .commands = {{"matches", "Every match of a player, as the service keeps it", {"PLAYER"}, ShowMatches},
                       {"ban-matches", "Closes or opens the matches to a player", {"PLAYER", "STATE"}, BanMatches},
                       {"duel-coin", "Sets the DuelCoin that a duel's winner gets", {"AMOUNT"}, SetDuelCoin},
                       {"matches-log", "The matches requests of a player, oldest first", {"PLAYER"}, ShowRequests}}};
}

}  // namespace Brackenhold::LocalBackend
