/*
 * Converts a match to and from the JSON it is stored as, and answers questions about its seats and
 * rounds. ToStored and FromStored are mirror images built from a pair of helpers for seats and
 * another for rounds, so a field must be added to both sides under the same key or it is lost on
 * the next load. Reading is lenient: a missing or mistyped member takes a default instead of
 * failing. Rounds stay in the order they were played, which the round lookups rely on by searching
 * from the back.
 */
#include "local_backend/matches/duel_match.h"

#include <algorithm>

namespace Brackenhold::LocalBackend::Matches {
namespace {

// These four readers supply the defaults for absent members: empty text, 0, 0 and false. A match
// stored before a field existed therefore still loads, with that default.
std::string Text(const Json& stored, std::string_view name) { return stored[name].AsString().value_or(""); }
int Int(const Json& stored, std::string_view name) { return stored[name].AsInt().value_or(0); }
// Times are read as 64 bits, unlike the counters read by Int.
std::int64_t Time(const Json& stored, std::string_view name) { return stored[name].AsInt64().value_or(0); }
bool Flag(const Json& stored, std::string_view name) { return stored[name].AsBool().value_or(false); }

Json Texts(const std::vector<std::string>& texts) {
  Json array = Json::Array();
  for (const std::string& text : texts) array.Push(text);
  return array;
}

// An item that is not a text becomes an empty one instead of being skipped, so later items keep
// their positions.
std::vector<std::string> TextsOf(const Json& array) {
  std::vector<std::string> texts;
  for (const Json& item : array.Items()) texts.push_back(item.AsString().value_or(""));
  return texts;
}

// The keys written here are the storage format. Renaming one makes SeatFrom fall back to its
// default for every seat already stored.
Json StoredSeat(const Seat& seat) {
  Json scores = Json::Array();
  for (const int score : seat.roundScores) scores.Push(score);
  return Json::Object({{"player", seat.player},
                       {"is_bot", seat.isBot},
                       {"bot_name", seat.botName},
                       {"left", seat.left},
                       {"score", seat.score},
                       {"guess_total", seat.guessTotal},
                       {"rounds_played", seat.roundsPlayed},
                       {"round_scores", scores},
                       {"fee_status", seat.feeStatus},
                       {"fee_carried_from", seat.feeCarriedFrom},
                       {"hidden", seat.hidden},
                       {"seen_version", seat.seenVersion},
                       {"presence", seat.presence},
                       {"presence_until", seat.presenceUntil},
                       {"last_nudge", seat.lastNudge}});
}

// Takes the plain members in one initialiser and adds the round scores afterwards, since they need
// a loop.
Seat SeatFrom(const Json& stored) {
  Seat seat{.player = Text(stored, "player"),
            .isBot = Flag(stored, "is_bot"),
            .botName = Text(stored, "bot_name"),
            .left = Flag(stored, "left"),
            .score = Int(stored, "score"),
            .guessTotal = Int(stored, "guess_total"),
            .roundsPlayed = Int(stored, "rounds_played"),
            .feeStatus = Text(stored, "fee_status"),
            .feeCarriedFrom = Text(stored, "fee_carried_from"),
            .hidden = Flag(stored, "hidden"),
            .seenVersion = Int(stored, "seen_version"),
            .presence = Text(stored, "presence"),
            .presenceUntil = Time(stored, "presence_until"),
            .lastNudge = Time(stored, "last_nudge")};
  // A score that is not a number counts as 0, so the scores after it stay in place: 4, null, 2 is
  // read as 4, 0, 2.
  for (const Json& score : stored["round_scores"].Items()) seat.roundScores.push_back(score.AsInt().value_or(0));
  return seat;
}

// Guesses are written in order, each word together with its pattern, so the two cannot drift
// apart.
Json StoredRound(const Round& round) {
  Json guesses = Json::Array();
  for (const Guess& guess : round.guesses)
    guesses.Push(Json::Object({{"word", guess.word}, {"pattern", guess.pattern}}));
  return Json::Object({{"number", round.number},
                       {"setter", round.setter},
                       {"guesser", round.guesser},
                       {"status", round.status},
                       {"tier", round.tier},
                       {"word", round.word},
                       {"guesses", guesses},
                       {"hint_index", round.hintIndex},
                       {"hint_letter", round.hintLetter},
                       {"darts", Texts(round.darts)},
                       {"dart_used", round.dartUsed},
                       {"score", round.score},
                       {"started_at", round.startedAt},
                       {"finished_at", round.finishedAt}});
}

// hintIndex keeps the optional that AsInt returns, because 0 is an index like any other and must
// differ from having no hint. The other numbers use 0 when absent.
Round RoundFrom(const Json& stored) {
  Round round{.number = Int(stored, "number"),
              .setter = Int(stored, "setter"),
              .guesser = Int(stored, "guesser"),
              .status = Text(stored, "status"),
              .tier = Text(stored, "tier"),
              .word = Text(stored, "word"),
              .hintIndex = stored["hint_index"].AsInt(),
              .hintLetter = Text(stored, "hint_letter"),
              .darts = TextsOf(stored["darts"]),
              .dartUsed = Flag(stored, "dart_used"),
              .score = Int(stored, "score"),
              .startedAt = Time(stored, "started_at"),
              .finishedAt = Time(stored, "finished_at")};
  for (const Json& guess : stored["guesses"].Items())
    round.guesses.push_back({Text(guess, "word"), Text(guess, "pattern")});
  return round;
}

}  // namespace

// Gives the index of the first seat that holds the player, or nothing for someone who is not in
// the match. An empty name finds no seat; without that check it would match a seat whose player is
// empty.
std::optional<int> DuelMatch::SeatOf(const std::string& player) const {
  for (int index = 0; index < kSeats; ++index) {
    if (!player.empty() && seats[index].player == player) return index;
  }
  return std::nullopt;
}

// The last round, for changing it. There must be at least one, since back() on an empty vector is
// undefined, and unlike the const overload this checks neither that the match is live nor that the
// round is unfinished.
Round& DuelMatch::Current() { return rounds.back(); }

// Null unless the match is live and its last round is still unfinished. Overload choice follows
// constness, so code holding a non-const match gets the unchecked reference above instead of this
// pointer.
const Round* DuelMatch::Current() const {
  return IsLive() && !rounds.empty() && !rounds.back().IsFinished() ? &rounds.back() : nullptr;
}

// Searches from the back. With rounds finished, finished, unfinished it returns the second; with
// none finished it returns null. The pointer leads into rounds, so adding a round may invalidate
// it.
const Round* DuelMatch::LastFinished() const {
  const auto last = std::ranges::find_if(rounds.rbegin(), rounds.rend(), &Round::IsFinished);
  return last == rounds.rend() ? nullptr : &*last;
}

// Counts through the whole list, so the result does not depend on the round member: finished,
// finished, unfinished gives 2.
int DuelMatch::FinishedRounds() const { return static_cast<int>(std::ranges::count_if(rounds, &Round::IsFinished)); }

// Seats and rounds are built first as arrays, in order, because a seat is known only by its
// position: turn_seat, winner_seat and a round's setter and guesser are plain numbers.
Json DuelMatch::ToStored() const {
  Json storedSeats = Json::Array();
  for (const Seat& seat : seats) storedSeats.Push(StoredSeat(seat));
  Json storedRounds = Json::Array();
  for (const Round& played : rounds) storedRounds.Push(StoredRound(played));
  // Offers have a fixed number of slots, and all are written, empty ones included, so that each
  // returns to the same slot.
  return Json::Object({{"id", id},
                       {"ruleset", ruleset},
                       {"language", language},
                       {"pool", pool},
                       {"rules_version", rulesVersion},
                       {"origin", origin},
                       {"flow", flow},
                       {"status", status},
                       {"end_reason", endReason},
                       {"follows", follows},
                       {"moved_to", movedTo},
                       {"version", version},
                       {"created_at", createdAt},
                       {"updated_at", updatedAt},
                       {"ended_at", endedAt},
                       {"turn_started_at", turnStartedAt},
                       {"last_move_at", lastMoveAt},
                       {"fill_by", fillBy},
                       {"seats", storedSeats},
                       {"turn_seat", turnSeat},
                       {"phase", phase},
                       {"round", round},
                       {"rounds", storedRounds},
                       {"offers", Texts({offers.begin(), offers.end()})},
                       {"any_guess", anyGuess},
                       {"allow_bots", allowBots},
                       {"winner_seat", winnerSeat},
                       {"forfeit_seat", forfeitSeat},
                       {"draw", draw}});
}

// Rebuilds a match from what ToStored wrote. The plain members come first, then the seats, rounds
// and offers, which need loops and limits.
DuelMatch DuelMatch::FromStored(const Json& stored) {
  // allow_bots is the one flag that is true when absent. winnerSeat and forfeitSeat stay optional,
  // since 0 is a real seat and must not stand for nobody.
  DuelMatch match{.id = Text(stored, "id"),
                  .ruleset = Text(stored, "ruleset"),
                  .language = Text(stored, "language"),
                  .pool = Text(stored, "pool"),
                  .rulesVersion = Text(stored, "rules_version"),
                  .origin = Text(stored, "origin"),
                  .flow = Text(stored, "flow"),
                  .status = Text(stored, "status"),
                  .endReason = Text(stored, "end_reason"),
                  .follows = Text(stored, "follows"),
                  .movedTo = Text(stored, "moved_to"),
                  .version = Int(stored, "version"),
                  .createdAt = Time(stored, "created_at"),
                  .updatedAt = Time(stored, "updated_at"),
                  .endedAt = Time(stored, "ended_at"),
                  .turnStartedAt = Time(stored, "turn_started_at"),
                  .lastMoveAt = Time(stored, "last_move_at"),
                  .fillBy = Time(stored, "fill_by"),
                  .turnSeat = Int(stored, "turn_seat"),
                  .phase = Text(stored, "phase"),
                  .round = Int(stored, "round"),
                  .anyGuess = Flag(stored, "any_guess"),
                  .allowBots = stored["allow_bots"].AsBool().value_or(true),
                  .winnerSeat = stored["winner_seat"].AsInt(),
                  .forfeitSeat = stored["forfeit_seat"].AsInt(),
                  .draw = Flag(stored, "draw")};
  const std::vector<Json>& storedSeats = stored["seats"].Items();
  // Bounded on both sides: extra stored seats are ignored, and if fewer are stored the remaining
  // seats keep their defaults.
  for (std::size_t index = 0; index < storedSeats.size() && index < kSeats; ++index) {
    match.seats[index] = SeatFrom(storedSeats[index]);
  }
  // Appended in stored order, so the last stored round is again the one that Current looks at.
  for (const Json& played : stored["rounds"].Items()) match.rounds.push_back(RoundFrom(played));
  const std::vector<std::string> offers = TextsOf(stored["offers"]);
  // The slots are fixed here too: surplus texts are dropped, and slots without a stored text keep
  // their initial value.
  for (std::size_t index = 0; index < offers.size() && index < match.offers.size(); ++index) {
    match.offers[index] = offers[index];
  }
  return match;
}

}  // namespace Brackenhold::LocalBackend::Matches
