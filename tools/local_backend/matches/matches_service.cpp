/*
 * Keeps duels as JSON documents in the database, renders them for a reader and moves them on as
 * time passes. Settle loads the live matches once and passes that one list through pairing, bot
 * filling, bot moves, block endings and expiry. A change that readers should notice goes through
 * Changed, which raises the version, and then Save, which also writes the columns and seat rows
 * that later lookups go by. End handles the fees and the winner's coins. Render writes nothing and
 * first finds the reader's seat, since the word, the fee and the turn shown depend on it.
 */
#include "local_backend/matches/matches_service.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/core/date_time.h"
#include "local_backend/friendships.h"
#include "local_backend/matches/word_duel_moves.h"
#include "local_backend/push_sender.h"

namespace Brackenhold::LocalBackend::Matches {
namespace {

constexpr int kPollSeconds = 3;
constexpr int kPollSecondsPlaying = 2;
/// A player who called within this time is online.
constexpr std::int64_t kOnlineSeconds = 60;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;
constexpr std::int64_t kIdleDays = 7;
// Counted from the start of the opponent's turn, while kNudgeEvery is counted from the sender's
// own last nudge.
constexpr std::int64_t kFirstNudgeAfter = 4 * kHour;
constexpr std::int64_t kNudgeEvery = 12 * kHour;
// Used when matches_settings has no duel_coin row.
constexpr int kDefaultDuelCoin = 20;

// Zero or below stands for a time that was not set and gives empty text. TimeOrNull turns the same
// case into null, so an unset time is not shown as 1970.
std::string TimeText(std::int64_t unixSeconds) {
  return unixSeconds > 0 ? DateTime::FromUnixSeconds(unixSeconds).ToString("yyyy-MM-ddTHH:mm:ssZ") : "";
}

Json TimeOrNull(std::int64_t unixSeconds) { return unixSeconds > 0 ? Json(TimeText(unixSeconds)) : Json(); }

// A bot is not looked up in players: its name comes from the seat. Both branches build the same
// members, so a client can read either without asking which it got.
Json Profile(const Context& context, const Seat& seat) {
  if (seat.isBot) {
    return Json::Object(
        {{"uuid", seat.player}, {"public_id", ""}, {"name", seat.botName}, {"username", ""}, {"avatar_asset", ""}});
  }
  const Json row =
      context.db.Row("SELECT uuid, public_id, name, username, avatar_asset FROM players WHERE uuid = ?", {seat.player});
  return Json::Object({{"uuid", seat.player},
                       {"public_id", row["public_id"].AsString().value_or("")},
                       {"name", row["name"].AsString().value_or("")},
                       {"username", row["username"].AsString().value_or("")},
                       {"avatar_asset", row["avatar_asset"].AsString().value_or("")}});
}

/// The place of each seat once the match has a result: the winner first, a draw both first.
std::optional<int> PlaceOf(const DuelMatch& match, int seat) {
  // A draw is tested first because it has no winnerSeat. A match that ended with neither, such as
  // one ended by a block, has no places.
  if (match.draw) return 1;
  if (!match.winnerSeat) return std::nullopt;
  return *match.winnerSeat == seat ? 1 : 2;
}

// An open seat is caught before Profile and PresenceOf, which would look up an empty player id.
// For is_me, a reader without a seat holds no value and so equals neither index.
Json RenderSeat(const Context& context, const DuelMatch& match, int index, std::optional<int> reader) {
  const Seat& seat = match.seats[index];
  Json scores = Json::Array();
  for (const int score : seat.roundScores) scores.Push(score);
  Json rendered = Json::Object({{"index", index},
                                {"player", seat.IsOpen() ? Json() : Profile(context, seat)},
                                {"score", seat.score},
                                {"stats", Json::Object({{"guess_total", seat.guessTotal},
                                                        {"rounds_played", seat.roundsPlayed},
                                                        {"round_scores", scores}})},
                                {"is_me", reader == index},
                                {"presence", seat.IsOpen() ? "offline" : PresenceOf(context, match, index)},
                                {"left", seat.left}});
  if (match.IsOver()) rendered.Set("place", PlaceOf(match, index));
  rendered.Set("is_bot", seat.isBot);
  return rendered;
}

Json RenderRound(const Round& round, std::optional<int> reader) {
  Json guesses = Json::Array();
  for (const Guess& guess : round.guesses)
    guesses.Push(Json::Object({{"word", guess.word}, {"pattern", guess.pattern}}));
  Json hints = Json::Array();
  if (round.hintIndex) hints.Push(Json::Object({{"index", *round.hintIndex}, {"letter", round.hintLetter}}));
  Json darts = Json::Array();
  for (const std::string& letter : round.darts) darts.Push(letter);
  // The setter sees the word at any time, others only once the round is solved or missed. Until
  // then the guesser and a reader without a seat get null, so a new field that tells something
  // about the word needs this same test.
  const bool showsWord = round.IsFinished() || reader == round.setter;
  return Json::Object({{"number", round.number},
                       {"setter_seat", round.setter},
                       {"guesser_seat", round.guesser},
                       {"status", round.status},
                       {"tier", round.tier},
                       {"word", showsWord ? Json(round.word) : Json()},
                       {"guesses", guesses},
                       {"hints", hints},
                       {"darts", darts},
                       {"hints_left", round.hintIndex ? 0 : 1},
                       {"darts_left", round.dartUsed ? 0 : 1},
                       {"score", round.IsFinished() ? Json(round.score) : Json()},
                       {"started_at", TimeOrNull(round.startedAt)},
                       {"finished_at", TimeOrNull(round.finishedAt)}});
}

// Gives empty text for a bot, which RoundsTogether answers with 0, so rounds against bots do not
// count towards opening a tier.
std::string OtherPlayer(const DuelMatch& match, int seat) {
  const Seat& other = match.seats[1 - seat];
  return other.isBot ? "" : other.player;
}

Json RenderWordDuel(const Context& context, const DuelMatch& match, std::optional<int> reader) {
  // A reader without a seat counts as 0 rounds. SetWord makes the same count through
  // RoundsTogetherAt, and the two must agree, or a client would show a tier as open that the move
  // then refuses.
  const int together = reader ? RoundsTogether(context, match.seats[*reader].player, OtherPlayer(match, *reader)) : 0;
  const Round* current = match.Current();
  const Round* last = match.LastFinished();
  return Json::Object({{"word_length", WordDuel::kWordLength},
                       {"max_guesses", kMaxGuesses},
                       {"words_each", kWordsEach},
                       {"dart_letters", kDartLetters},
                       {"rounds_together", together},
                       {"current", current ? RenderRound(*current, reader) : Json()},
                       {"last_round", last ? RenderRound(*last, reader) : Json()},
                       {"unlocks", Json::Object({{"very_hard", together >= WordDuel::kVeryHardAfter},
                                                 {"custom", together >= WordDuel::kCustomAfter},
                                                 {"very_hard_after", WordDuel::kVeryHardAfter},
                                                 {"custom_after", WordDuel::kCustomAfter}})},
                       {"prices", Json::Object({{"very_hard", WordDuel::kVeryHardPrice},
                                                {"custom", WordDuel::kCustomPrice},
                                                {"refresh", WordDuel::kRefreshPrice}})}});
}

Json RenderNudge(const DuelMatch& match, std::optional<int> reader, std::int64_t now) {
  // The reader must hold a seat and the other seat must be on turn in an active match; an open
  // match allows no nudge.
  const bool theirTurn = reader && match.status == "active" && match.turnSeat != *reader;
  if (!theirTurn) return Json::Object({{"allowed", false}, {"next_at", Json()}});
  const std::int64_t nextAt = NextNudgeAt(match, *reader);
  return Json::Object({{"allowed", now >= nextAt}, {"next_at", TimeText(nextAt)}});
}

Json RenderResult(const DuelMatch& match) {
  // Being over is not enough: a match that ended as redundant or blocked, or expired before its
  // first guess, has neither winner nor draw and so no result.
  if (!match.IsOver() || (!match.winnerSeat && !match.draw)) return Json();
  // A draw puts both seats into one group, [[0, 1]], while a win names the winner's seat.
  Json result = match.draw ? Json::Object({{"placements", Json::Array({Json::Array({0, 1})})}})
                           : Json::Object({{"winner_seat", *match.winnerSeat}});
  if (match.forfeitSeat) result.Set("forfeit", *match.forfeitSeat);
  return result;
}

Json RenderFee(const Seat& seat) {
  // Render passes the reader's own seat here, so a player is not shown the other's fee.
  if (seat.feeStatus.empty()) return Json();
  Json fee = Json::Object({{"item", "heart"}, {"amount", 1}, {"status", seat.feeStatus}});
  if (!seat.feeCarriedFrom.empty()) fee.Set("carried_from", seat.feeCarriedFrom);
  return fee;
}

/// The head-to-head record of the match's two players, over every match they shared, keyed by this match's seats.
Json RenderPairRecord(const Context& context, const DuelMatch& match) {
  std::array<int, kSeats> wins{}, forfeits{};
  int draws = 0, rounds = 0;
  const std::string& first = match.seats[0].player;
  const std::string& second = match.seats[1].player;
  const bool twoPlayers = !match.seats[0].IsOpen() && !match.seats[1].IsOpen();
  // With a bot or an open seat there is no pair to look back on, so only this match is counted.
  // Testing seat 1 for a bot is enough for those that FillWithBots adds, since it puts them there.
  const std::vector<std::string> shared =
      twoPlayers && !match.seats[1].isBot ? MatchesOf(context, first) : std::vector<std::string>{match.id};
  for (const std::string& id : shared) {
    // The match at hand is used as passed in and not loaded again, so changes that are not saved
    // yet are counted.
    const std::optional<DuelMatch> other = id == match.id ? match : Load(context, id);
    if (!other || !other->SeatOf(second)) continue;
    // The two may have sat the other way round in another match, so seats are matched by player.
    // If the first player held seat 1 there and won, seatHere(1) gives 0 and the win goes to
    // wins[0].
    const auto seatHere = [&](int seat) { return other->seats[seat].player == first ? 0 : 1; };
    if (other->winnerSeat) ++wins[seatHere(*other->winnerSeat)];
    if (other->forfeitSeat) ++forfeits[seatHere(*other->forfeitSeat)];
    if (other->draw) ++draws;
    rounds += other->FinishedRounds();
  }
  Json seats = Json::Object();
  for (int seat = 0; seat < kSeats; ++seat) {
    seats.Set(std::to_string(seat), Json::Object({{"wins", wins[seat]}, {"forfeits", forfeits[seat]}}));
  }
  return Json::Object({{"seats", seats}, {"draws", draws}, {"rounds", rounds}});
}

/// A search picks its word while it waits, but a friend's room has nothing to play until the friend is in: its first
/// word is picked then, and until then it is nobody's turn.
bool IsMyTurn(const DuelMatch& match, std::optional<int> reader) {
  if (!reader || !match.IsLive() || match.turnSeat != *reader) return false;
  if (match.status == "open" && match.origin == "friend") return false;
  // In an open search the starter may pick a word, but nobody may guess before the second seat is
  // filled.
  return match.status == "active" || match.phase == "pick";
}

void CreditDuelCoin(const Context& context, const std::string& player) {
  const Json setting = context.db.Row("SELECT value FROM matches_settings WHERE name = 'duel_coin'");
  const int amount = setting.IsNull() ? kDefaultDuelCoin : std::stoi(setting["value"].ToString());
  // The insert serves a player without a DuelCoin balance; otherwise the amount is added to what
  // is there, so 50 with the default 20 becomes 70.
  context.db.Execute(
      "INSERT INTO balances (player, identifier, balance) VALUES (?, 'DuelCoin', ?) "
      "ON CONFLICT (player, identifier) DO UPDATE SET balance = balance + excluded.balance",
      {player, amount});
}

}  // namespace

void PushTo(const Context& context, const DuelMatch& match, int seat, std::string_view kind) {
  const Seat& to = match.seats[seat];
  // Open seats and bots are dropped here, which lets ExpireIdle push to both seats without asking
  // who holds them.
  if (to.IsOpen() || to.isBot) return;
  SendPush(context, to.player, kind, match.id,
           Json::Object({{"version", std::to_string(match.version)}, {"source", "word_duel"}}));
}

void PushChange(const Context& context, const DuelMatch& match, int seat) {
  PushTo(context, match, seat, "match_turn");
}

namespace {

// --- What happens between requests ---

std::vector<DuelMatch> LiveMatches(const Context& context) {
  // Oldest first, with rowid settling equal times, so PairSearches serves the longest wait first.
  // The live column is written by Save, so a match is listed by its state at its last save.
  std::vector<DuelMatch> live;
  for (const Json& row : context.db.Rows("SELECT doc FROM matches WHERE live = 1 ORDER BY created, rowid")) {
    live.push_back(DuelMatch::FromStored(Json::Parse(row["doc"].ToString())));
  }
  return live;
}

bool IsOpenSearch(const DuelMatch& match) {
  // A friend's open room fails the origin test and so is neither paired nor given a bot.
  return match.status == "open" && match.origin == "random" && match.seats[1].IsOpen();
}

/// The later of the two oldest searches of one kind moves into the earlier, whose second seat it takes with its fee.
void PairSearches(const Context& context, std::vector<DuelMatch>& live) {
  for (DuelMatch& earlier : live) {
    if (!IsOpenSearch(earlier)) continue;
    for (DuelMatch& later : live) {
      // A search paired earlier in this run is active or ended by now and drops out through
      // IsOpenSearch, so the list can be walked while its matches change. Two searches of the same
      // second still pair, as only a strictly older one is passed over.
      if (&later == &earlier || !IsOpenSearch(later) || later.createdAt < earlier.createdAt) continue;
      if (later.language != earlier.language || later.pool != earlier.pool || later.ruleset != earlier.ruleset)
        continue;
      // Two searches by one player must not meet, or both seats would hold the same player.
      if (later.seats[0].player == earlier.seats[0].player) continue;
      Seat& joined = earlier.seats[1];
      joined.player = later.seats[0].player;
      joined.feeStatus = later.seats[0].feeStatus;
      joined.feeCarriedFrom = later.id;
      earlier.status = "active";
      earlier.fillBy = 0;
      // With the word already picked, seat 1 is to guess, and its time must run from joining, not
      // from the pick. In the pick phase seat 0 could move all along, so its clock stays as it is.
      if (earlier.phase == "guess") earlier.turnStartedAt = context.now;
      Changed(context, earlier);
      Save(context, earlier);
      PushChange(context, earlier, earlier.turnSeat);

      // The fee now lives in the earlier match, so this copy is marked as carried. End is not used
      // for the later match: it would turn a paid fee into refund_owed while the same fee still
      // counts in the other match.
      later.seats[0].feeStatus = later.seats[0].feeStatus.empty() ? "" : "carried";
      later.status = "ended";
      later.endReason = "redundant";
      later.movedTo = earlier.id;
      later.endedAt = context.now;
      Changed(context, later);
      Save(context, later);
      break;
    }
  }
}

void FillWithBots(const Context& context, std::vector<DuelMatch>& live) {
  for (DuelMatch& match : live) {
    // A search is filled from the second fillBy is reached. PairSearches has run before, so this
    // one found no partner in the same run.
    if (!IsOpenSearch(match) || !match.allowBots || match.fillBy > context.now) continue;
    Seat& bot = match.seats[1];
    bot.isBot = true;
    // Built from the match id, so bots of different matches do not share a player id.
    bot.player = fmt::format("bot-{}", match.id);
    bot.botName = WordDuel::BotName(match.language, match.id);
    match.status = "active";
    match.fillBy = 0;
    if (match.phase == "guess") match.turnStartedAt = context.now;
    Changed(context, match);
    Save(context, match);
  }
}

/// A block ends the duels that the two shared.
void EndBlocked(const Context& context, std::vector<DuelMatch>& live) {
  for (DuelMatch& match : live) {
    const Seat& first = match.seats[0];
    const Seat& second = match.seats[1];
    if (!match.IsLive() || first.isBot || second.isBot || first.IsOpen() || second.IsOpen()) continue;
    if (!Friendships::AreApart(context, first.player, second.player)) continue;
    // No winner is set, so a block pays no coins.
    End(context, match, "ended", "blocked");
    Save(context, match);
  }
}

void ExpireIdle(const Context& context, std::vector<DuelMatch>& live) {
  for (DuelMatch& match : live) {
    // IsLive is asked again because the steps before may have ended a match in this same list. The
    // week runs from the last move, and at exactly 604800 seconds the match expires.
    if (!match.IsLive() || match.lastMoveAt + kIdleDays * kDay > context.now) continue;
    // After the first guess the seat whose turn ran out gives the match up.
    if (match.anyGuess && match.status == "active") {
      // The other seat wins and, if it is a player, gets the coins, although the status reads
      // expired and not ended.
      Forfeit(context, match, match.turnSeat, "expired", "expired");
    } else {
      // Without a guess, or with the second seat still open, nobody wins or loses.
      End(context, match, "expired", "expired");
    }
    Save(context, match);
    for (int seat = 0; seat < kSeats; ++seat) PushChange(context, match, seat);
  }
}

}  // namespace

int StatusOf(int code) {
  // The bare numbers are codes without a name in Code. Codes not listed, among them kInvalidMove
  // and those from 1000 up, come out as 400.
  switch (code) {
    case kOk:
    case kCreated:
    case kNudgeSent: return 200;
    case kNotFound: return 404;
    case kBlocked:
    case kNotFriends:
    case kIllegalSelf:
    case 22:
    case kFriendCannotPlay:
    case 29:
    case kMatchesBanned: return 403;
    case kNotYourTurn:
    case kVersionConflict:
    case kMatchExists:
    case kMaxActive:
    case kNudgeTooSoon:
    case kMatchEnded:
    case kMatchFull:
    case 26: return 409;
    case kCodeExpired: return 410;
    case 16:
    case 17: return 429;
    default: return 400;
  }
}

HttpReply Answer(int code, const std::string& message, const Json& more) {
  Json body = Json::Object({{"detail", Json::Object({{"code", code}, {"message", message}})}});
  // The extra members sit beside detail at the top level, not inside it.
  for (const auto& [name, value] : more.Members()) body.Set(name, value);
  return JsonReply(body, StatusOf(code));
}

namespace Callers {

void Mark(const Context& context, const std::string& player) {
  // The update touches last_call alone, so a ban outlasts the player's further calls. PresenceOf
  // reads this time to tell who is online.
  context.db.Execute(
      "INSERT INTO matches_players (player, last_call) VALUES (?, ?) "
      "ON CONFLICT (player) DO UPDATE SET last_call = excluded.last_call",
      {player, context.now});
  Friendships::MarkCanPlayMatches(context, player);
}

bool HasCalled(const Context& context, const std::string& player) {
  // The test on last_call is needed because SetBanned may create a row with 0 for a player who has
  // not called.
  return !context.db.Row("SELECT 1 AS yes FROM matches_players WHERE player = ? AND last_call > 0", {player}).IsNull();
}

bool IsBanned(const Context& context, const std::string& player) {
  return context.db.Row("SELECT banned FROM matches_players WHERE player = ?", {player})["banned"].AsInt() == 1;
}

void SetBanned(const Context& context, const std::string& player, bool banned) {
  context.db.Execute(
      "INSERT INTO matches_players (player, last_call, banned) VALUES (?, 0, ?) "
      "ON CONFLICT (player) DO UPDATE SET banned = excluded.banned",
      {player, banned ? 1 : 0});
}

}  // namespace Callers

std::optional<DuelMatch> Load(const Context& context, const std::string& id) {
  const Json row = context.db.Row("SELECT doc FROM matches WHERE id = ?", {id});
  if (row.IsNull()) return std::nullopt;
  return DuelMatch::FromStored(Json::Parse(row["doc"].ToString()));
}

void Save(const Context& context, DuelMatch& match) {
  // Taking the later time keeps a save from moving updatedAt back. The version is left alone, so a
  // change that readers must notice needs Changed first.
  match.updatedAt = std::max(match.updatedAt, context.now);
  const bool withBot = match.seats[0].isBot || match.seats[1].isBot;
  // created is left out of the update, so a match keeps its place in the order. live must follow
  // IsLive, because LiveMatches reads only rows marked 1.
  context.db.Execute(
      "INSERT INTO matches (id, doc, live, bot, created) VALUES (?, ?, ?, ?, ?) "
      "ON CONFLICT (id) DO UPDATE SET doc = excluded.doc, live = excluded.live, bot = excluded.bot",
      {match.id, match.ToStored().Dump(), match.IsLive() ? 1 : 0, withBot ? 1 : 0, match.createdAt});
  for (const Seat& seat : match.seats) {
    if (seat.IsOpen() || seat.isBot) continue;
    // Seats may fill after the first save, so the rows are offered again at each one and known
    // ones are ignored. None is removed here: a search that moved into another match stays among
    // its player's matches.
    context.db.Execute("INSERT OR IGNORE INTO matches_seats (match, player) VALUES (?, ?)", {match.id, seat.player});
  }
}

void Changed(const Context& context, DuelMatch& match) {
  // Render compares this number with the seat's seenVersion, so a change made without it would not
  // show as unseen.
  ++match.version;
  match.updatedAt = context.now;
}

std::vector<std::string> MatchesOf(const Context& context, const std::string& player) {
  std::vector<std::string> ids;
  for (const Json& row : context.db.Rows("SELECT s.match FROM matches_seats s JOIN matches m ON m.id = s.match WHERE "
                                         "s.player = ? ORDER BY m.created, m.rowid",
                                         {player})) {
    ids.push_back(row["match"].ToString());
  }
  return ids;
}

std::string PresenceOf(const Context& context, const DuelMatch& match, int seat) {
  const Seat& held = match.seats[seat];
  if (held.isBot) return "online";
  // A stated presence wins while it lasts; after that the last call decides. With last_call at 100
  // the player is online at 159, since 160 > 159, and offline at 160.
  if (!held.presence.empty() && held.presenceUntil > context.now) return held.presence;
  const Json row = context.db.Row("SELECT last_call FROM matches_players WHERE player = ?", {held.player});
  return row["last_call"].AsInt64().value_or(0) + kOnlineSeconds > context.now ? "online" : "offline";
}

int RoundsTogether(const Context& context, const std::string& first, const std::string& second) {
  // An empty id stands for a bot or an open seat, and no rounds are shared with either.
  if (first.empty() || second.empty()) return 0;
  int rounds = 0;
  for (const std::string& id : MatchesOf(context, first)) {
    // Counts from the stored documents, so a round finished since the last Save is not in the sum
    // yet.
    const std::optional<DuelMatch> shared = Load(context, id);
    if (shared && shared->SeatOf(second)) rounds += shared->FinishedRounds();
  }
  return rounds;
}

std::int64_t NextNudgeAt(const DuelMatch& match, int sender) {
  // Both waits must have passed. For a turn begun at 10:00, a nudge sent at 08:00 gives 20:00,
  // which is later than 14:00. With lastNudge still 0 the start of the turn decides.
  return std::max(match.turnStartedAt + kFirstNudgeAfter, match.seats[sender].lastNudge + kNudgeEvery);
}

Json Render(const Context& context, const DuelMatch& match, const std::string& reader) {
  // A reader without a seat is answered too: my_seat and fee are then null, and seat 1 is taken as
  // the opponent.
  const std::optional<int> seat = match.SeatOf(reader);
  Json seats = Json::Array();
  for (int index = 0; index < kSeats; ++index) seats.Push(RenderSeat(context, match, index, seat));
  const int other = seat ? 1 - *seat : 1;
  Json rendered =
      Json::Object({{"id", match.id},
                    {"ruleset", match.ruleset},
                    {"language", match.language},
                    {"pool", match.pool},
                    {"max_seats", kSeats},
                    {"poll_seconds", kPollSeconds},
                    {"poll_seconds_playing", kPollSecondsPlaying},
                    {"origin", match.origin},
                    {"status", match.status},
                    {"end_reason", match.endReason.empty() ? Json() : Json(match.endReason)},
                    {"version", match.version},
                    {"my_seat", seat},
                    {"turn_seat", match.IsLive() ? Json(match.turnSeat) : Json()},
                    {"phase", match.IsLive() ? Json(match.phase) : Json()},
                    {"is_my_turn", IsMyTurn(match, seat)},
                    {"turn_started_at", TimeOrNull(match.turnStartedAt)},
                    {"created_at", TimeText(match.createdAt)},
                    {"updated_at", TimeText(match.updatedAt)},
                    {"ended_at", TimeOrNull(match.endedAt)},
                    {"round", match.round},
                    {"seats", seats},
                    {"opponent_presence", match.seats[other].IsOpen() ? "offline" : PresenceOf(context, match, other)},
                    {"nudge", RenderNudge(match, seat, context.now)},
                    {"unseen", seat && match.seats[*seat].seenVersion < match.version},
                    {"result", RenderResult(match)},
                    {"follows", match.follows.empty() ? Json() : Json(match.follows)},
                    {"flow", match.flow},
                    {"fee", seat ? RenderFee(match.seats[*seat]) : Json()},
                    {"pair_record", RenderPairRecord(context, match)},
                    {"fill_by", match.fillBy > 0 ? Json(TimeText(match.fillBy)) : Json()},
                    {"moved_to", match.movedTo.empty() ? Json() : Json(match.movedTo)},
                    {"rules_version", match.rulesVersion}});
  rendered.Set("word_duel", RenderWordDuel(context, match, seat));
  return rendered;
}

void StartFirstRound(DuelMatch& match, std::int64_t now) {
  // Replaces the rounds that were there, so it is for a match that has not been played yet.
  // FinishRound swaps the two roles from here on.
  match.rounds = {Round{.number = 1, .setter = 0, .guesser = 1, .startedAt = now}};
  match.round = 1;
  match.turnSeat = 0;
  match.phase = "pick";
  // lastMoveAt must be set too, or ExpireIdle would count its week from 0 and end the match at the
  // next Settle.
  match.turnStartedAt = match.lastMoveAt = now;
}

void End(const Context& context, DuelMatch& match, const std::string& status, const std::string& reason) {
  match.status = status;
  match.endReason = reason;
  match.endedAt = context.now;
  match.fillBy = 0;
  // Once there was a guess the fees stay as they are. Before that, paid becomes refund_owed and
  // due becomes waived, and neither result is changed by the other test.
  if (!match.anyGuess) {
    for (Seat& seat : match.seats) {
      if (seat.feeStatus == "paid") seat.feeStatus = "refund_owed";
      if (seat.feeStatus == "due") seat.feeStatus = "waived";
    }
  }
  // winnerSeat must be set before End is called, as Forfeit and FinishRound do, or nobody is paid.
  // A second run would pay again, so End is for a match that is still live.
  if (match.winnerSeat && !match.seats[*match.winnerSeat].isBot && !match.seats[*match.winnerSeat].IsOpen()) {
    CreditDuelCoin(context, match.seats[*match.winnerSeat].player);
  }
  Changed(context, match);
}

void Forfeit(const Context& context, DuelMatch& match, int seat, const std::string& status, const std::string& reason) {
  match.forfeitSeat = seat;
  match.winnerSeat = 1 - seat;
  End(context, match, status, reason);
}

void ApplyFeeFlags(DuelMatch& match, int seat, const Json& body) {
  std::string& fee = match.seats[seat].feeStatus;
  // A payment may be reported after the fee was waived, and is then owed back. The settled flag is
  // read last, so one body with both flags takes a waived fee through refund_owed to settled.
  if (body["fee_paid"].AsBool() == true) {
    if (fee == "due") fee = "paid";
    if (fee == "waived") fee = "refund_owed";
  }
  if (body["fee_settled"].AsBool() == true && fee == "refund_owed") fee = "settled";
}

void Settle(const Context& context) {
  std::vector<DuelMatch> live = LiveMatches(context);
  // Pairing comes before filling, so that a waiting player gets another player if one fits.
  // Filling comes before the loop, so that a new bot is looked at in the same run.
  PairSearches(context, live);
  FillWithBots(context, live);
  for (DuelMatch& match : live) {
    const bool withBot = match.seats[0].isBot || match.seats[1].isBot;
    // PlayBot relies on one seat being a bot, so withBot is tested before it is called. The save
    // and the push follow only if it moved.
    if (match.status != "active" || !withBot || !WordDuel::PlayBot(context, match)) continue;
    Save(context, match);
    PushChange(context, match, match.seats[0].isBot ? 1 : 0);
  }
  EndBlocked(context, live);
  ExpireIdle(context, live);
}

}  // namespace Brackenhold::LocalBackend::Matches
