/*
 * Turns the service's JSON for a match, its seats, fee, records and join codes into plain structs,
 * and builds the JSON for the end of a match. The ReadFrom methods copy members by wire name and
 * keep statuses and times as text, which the header's getters parse later. The result block stays
 * raw JSON until MatchOutcome::Parse reads it, and that reader skips what it cannot use where
 * Match::ReadFrom throws. Members that Match does not declare go to Extra, from which Match::Block
 * reads ruleset records. The seat queries work on the seats already read and keep no state of
 * their own.
 */
#include "backend/matches/logic/match.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/text.h"

namespace Brackenhold::Pelm::Matches::Logic {
namespace {

using Wire::Read;

/// The members that Match declares; the rest go to Extra.
constexpr std::array kMatchMembers = {"id",
                                      "ruleset",
                                      "language",
                                      "pool",
                                      "max_seats",
                                      "poll_seconds",
                                      "poll_seconds_playing",
                                      "origin",
                                      "status",
                                      "end_reason",
                                      "version",
                                      "my_seat",
                                      "turn_seat",
                                      "phase",
                                      "is_my_turn",
                                      "turn_started_at",
                                      "created_at",
                                      "updated_at",
                                      "ended_at",
                                      "round",
                                      "streak",
                                      "best_streak",
                                      "seats",
                                      "opponent_presence",
                                      "nudge",
                                      "unseen",
                                      "public_state",
                                      "private_state",
                                      "result",
                                      "follows",
                                      "flow",
                                      "shared_seat",
                                      "fee",
                                      "pair_record",
                                      "fill_by",
                                      "moved_to",
                                      "rules_version"};

// A missing or null member leaves the field as it was; a value of another kind is an error, as for
// the other members of Match.
void ReadState(const Json& object, std::string_view name, Json& field) {
  const Json* value = Wire::Member(object, name);
  if (value) field = Wire::AsObject(*value);
}

// The kind is tested first so that 1.0 or "1" is no seat; an integer beyond 32 bits gives none as
// well.
std::optional<int> IntegerSeat(const Json& value) { return value.IsInteger() ? value.AsInt() : std::nullopt; }

/// Members whose names are whole numbers, with values that `value` accepts.
template <class Value>
void ReadBySeat(const Json& object, std::map<int, int>& into, Value value) {
  for (const JsonMember& member : object.Members()) {
    // A name that is no whole number is skipped without failing the block. If two names parse to
    // the same seat, the later one wins.
    const std::optional<int> seat = Wire::ParseWholeNumber(member.name);
    if (!seat) continue;
    if (const std::optional<int> amount = value(member.value)) into[*seat] = *amount;
  }
}

// Integers pass unchanged and floats are rounded: 2.5 becomes 2, 3.5 becomes 4. Other kinds give
// no score rather than 0, so the caller can leave the seat out.
std::optional<int> RoundedScore(const Json& value) {
  if (value.IsInteger()) return value.AsInt();
  if (!value.IsFloat()) return std::nullopt;
  const double rounded = std::nearbyint(*value.AsDouble());  // The default rounding takes halves to even.
  // Must come before the cast, which is undefined for a value outside int. The comparison is
  // negated so that NaN, for which it is false, is refused too.
  if (!(std::abs(rounded) <= 2147483647.0)) return std::nullopt;
  return static_cast<int>(rounded);
}

}  // namespace

std::optional<DateTime> MatchesProtocol::ParseTime(std::string_view text) {
  const std::string trimmed = Text::Trim(text);
  if (trimmed.empty()) return std::nullopt;
  const std::optional<DateTime> time = DateTime::Parse(trimmed, TimeKind::Utc);
  if (!time) return std::nullopt;
  // An instant given with an offset is moved to UTC here: 12:00+02:00 becomes 10:00.
  return time->ToUtc();
}

void MatchProfile::ReadFrom(const Json& object) {
  Read(object, "uuid", uuid);
  Read(object, "public_id", public_id);
  Read(object, "name", name);
  Read(object, "username", username);
  Read(object, "avatar_asset", avatar_asset);
}

// Keeps the whole object, so a stat of the wrong kind goes unnoticed here and gets its fallback
// only when it is asked for.
void MatchSeatStats::ReadFrom(const Json& object) { Extra = object; }

const Json* MatchSeatStats::Stat(std::string_view name) const { return Wire::Member(Extra, name); }

int MatchSeatStats::WholeNumber(const Json* value) {
  return value && value->IsInteger() ? value->AsInt().value_or(0) : 0;
}

int MatchSeatStats::Count(std::string_view name) const { return WholeNumber(Stat(name)); }

std::vector<int> MatchSeatStats::Numbers(std::string_view name) const {
  const Json* value = Stat(name);
  if (!value || !value->IsArray()) return {};
  std::vector<int> numbers;
  numbers.reserve(value->Items().size());
  // An unreadable element becomes 0 instead of being dropped, so positions hold: [3, "x", 5] gives
  // 3, 0, 5.
  for (const Json& item : value->Items()) numbers.push_back(WholeNumber(&item));
  return numbers;
}

void MatchSeat::ReadFrom(const Json& object) {
  Read(object, "index", index);
  Read(object, "player", player);
  Read(object, "score", score);
  Read(object, "stats", stats);
  Read(object, "is_me", is_me);
  Read(object, "presence", presence);
  Read(object, "left", left);
  Read(object, "place", place);
  Read(object, "is_bot", is_bot);
}

void MatchNudgeInfo::ReadFrom(const Json& object) {
  Read(object, "allowed", allowed);
  Read(object, "next_at", next_at);
}

void MatchFee::ReadFrom(const Json& object) {
  Read(object, "item", item);
  Read(object, "amount", amount);
  Read(object, "status", status);
  Read(object, "currency", currency);
  Read(object, "carried_from", carried_from);
}

void MatchPairSide::ReadFrom(const Json& object) {
  Read(object, "wins", wins);
  Read(object, "forfeits", forfeits);
}

void MatchPairRecord::ReadFrom(const Json& object) {
  Read(object, "seats", seats);
  Read(object, "draws", draws);
  Read(object, "rounds", rounds);
}

// The map is keyed by the seat number as text, so seat 1 is looked up as "1". A seat without an
// entry gets a side of zeros.
MatchPairSide MatchPairRecord::Side(int seat) const {
  const auto found = seats.find(std::to_string(seat));
  return found == seats.end() ? MatchPairSide{} : found->second;
}

// Counts decided matches through their winners: 1 draw with 2 and 3 wins gives 6. Forfeits and
// rounds are not added.
int MatchPairRecord::Played() const {
  int played = draws;
  for (const auto& [seat, side] : seats) played += side.wins;
  return played;
}

std::optional<MatchOutcome> MatchOutcome::Parse(const Json& result) {
  if (!result.IsObject()) return std::nullopt;
  MatchOutcome outcome;
  outcome.WinnerSeat = IntegerSeat(result["winner_seat"]);
  outcome.ForfeitSeat = IntegerSeat(result["forfeit"]);
  if (const Json& pair = result["pair"]; pair.IsObject()) {
    // The record reader is strict and throws; catching here loses only the pair and keeps the rest
    // of the outcome.
    try {
      outcome.Pair = Wire::ReadRecord<MatchPairRecord>(pair);
    } catch (const JsonError&) {
      outcome.Pair.reset();
    }
  }
  if (const Json& rewards = result["rewards"]; rewards.IsObject()) ReadBySeat(rewards, outcome.Rewards, &IntegerSeat);
  // An item is either a bare seat or an array of seats sharing the place: [2, [0, 1]] gives {2}
  // and {0, 1}. Items without a readable seat are dropped, so later places move up and no place is
  // ever empty, which Winners and IsDraw rely on.
  for (const Json& item : result["placements"].Items()) {
    std::vector<int> place;
    if (item.IsArray()) {
      for (const Json& seat : item.Items()) {
        if (const std::optional<int> number = IntegerSeat(seat)) place.push_back(*number);
      }
    } else if (const std::optional<int> number = IntegerSeat(item)) {
      place.push_back(*number);
    }
    if (!place.empty()) outcome.Placements.push_back(std::move(place));
  }
  const Json& scores = result["scores"];
  if (scores.IsArray()) {
    // The position is the seat number, so an unreadable score leaves a gap instead of shifting the
    // others: [10, null, 7.5] gives seat 0 10 points and seat 2 8 points.
    for (size_t seat = 0; seat < scores.Items().size(); ++seat) {
      if (const std::optional<int> score = RoundedScore(scores.Items()[seat])) {
        outcome.Scores[static_cast<int>(seat)] = *score;
      }
    }
  } else if (scores.IsObject()) {
    ReadBySeat(scores, outcome.Scores, &RoundedScore);
  }
  return outcome;
}

// A draw is a single place shared by several seats, as in [[0, 1]]. The placements [0, 1] are two
// places and no draw, and a result without placements is not one either.
bool MatchOutcome::IsDraw() const { return !WinnerSeat && Placements.size() == 1 && Placements.front().size() > 1; }

// Placements take precedence over WinnerSeat, and a shared first place returns all its seats.
// Empty when the result names neither.
std::vector<int> MatchOutcome::Winners() const {
  if (!Placements.empty()) return Placements.front();
  if (WinnerSeat) return {*WinnerSeat};
  return {};
}

// A member of the wrong kind throws partway, leaving the members before it already set. A member
// added here must also be listed in kMatchMembers, or it lands in Extra as well.
void Match::ReadFrom(const Json& object) {
  Read(object, "id", id);
  Read(object, "ruleset", ruleset);
  Read(object, "language", language);
  Read(object, "pool", pool);
  Read(object, "max_seats", max_seats);
  Read(object, "poll_seconds", poll_seconds);
  Read(object, "poll_seconds_playing", poll_seconds_playing);
  Read(object, "origin", origin);
  Read(object, "status", status);
  Read(object, "end_reason", end_reason);
  Read(object, "version", version);
  // Uses Find because Wire::Member answers the same for null and missing, which differ here. With
  // null, my_seat keeps its old number, so callers must test HasSeat before using it.
  if (const Json* seat = object.Find("my_seat")) {
    HasSeat = !seat->IsNull();
    if (HasSeat) my_seat = Wire::AsInt32(*seat);
  }
  Read(object, "turn_seat", turn_seat);
  Read(object, "phase", phase);
  Read(object, "is_my_turn", is_my_turn);
  Read(object, "turn_started_at", turn_started_at);
  Read(object, "created_at", created_at);
  Read(object, "updated_at", updated_at);
  Read(object, "ended_at", ended_at);
  Read(object, "round", round);
  Read(object, "streak", streak);
  Read(object, "best_streak", best_streak);
  Read(object, "seats", seats);
  Read(object, "opponent_presence", opponent_presence);
  Read(object, "nudge", nudge);
  Read(object, "unseen", unseen);
  ReadState(object, "public_state", public_state);
  ReadState(object, "private_state", private_state);
  Read(object, "result", result);
  Read(object, "follows", follows);
  Read(object, "flow", flow);
  Read(object, "shared_seat", shared_seat);
  Read(object, "fee", fee);
  Read(object, "pair_record", pair_record);
  Read(object, "fill_by", fill_by);
  Read(object, "moved_to", moved_to);
  Read(object, "rules_version", rules_version);
  for (const JsonMember& member : object.Members()) {
    // The string_view makes the search compare text; the list holds bare char pointers.
    if (std::ranges::find(kMatchMembers, std::string_view(member.name)) == kMatchMembers.end())
      Extra.Set(member.name, member.value);
  }
}

// Falls back to the number of listed seats when the service gave no positive maximum.
int Match::MaxSeats() const { return max_seats > 0 ? max_seats : static_cast<int>(seats.size()); }

// A seat counts as taken while it has a player, even one who left. With max_seats 4 and three
// seats listed, one of them empty, 2 are taken and 2 free. The result stays at 0 when more are
// seated than the maximum.
int Match::FreeSeats() const {
  if (seats.empty()) return std::max(0, max_seats);
  const auto taken = std::ranges::count_if(seats, [](const MatchSeat& seat) { return !seat.IsEmpty(); });
  return std::max(0, MaxSeats() - static_cast<int>(taken));
}

// A reader without a seat gets all seats. The pointers lead into the seats vector and end with any
// change that moves its elements.
std::vector<const MatchSeat*> Match::Others() const {
  std::vector<const MatchSeat*> others;
  for (const MatchSeat& seat : seats) {
    if (!HasSeat || seat.index != my_seat) others.push_back(&seat);
  }
  return others;
}

std::vector<const MatchSeat*> Match::PlayingSeats() const {
  std::vector<const MatchSeat*> playing;
  for (const MatchSeat& seat : seats) {
    if (seat.IsPlaying()) playing.push_back(&seat);
  }
  return playing;
}

// Searches by the seat's own index, not its position in the vector, so gaps and any order are
// fine; null when no seat has that index.
const MatchSeat* Match::SeatAt(int index) const {
  const auto found = std::ranges::find(seats, index, &MatchSeat::index);
  return found == seats.end() ? nullptr : &*found;
}

MatchSeat* Match::SeatAt(int index) {
  const auto found = std::ranges::find(seats, index, &MatchSeat::index);
  return found == seats.end() ? nullptr : &*found;
}

// The first other seat in list order; it may be empty or its player may have left, so check it
// before use.
const MatchSeat* Match::Opponent() const {
  const std::vector<const MatchSeat*> others = Others();
  return others.empty() ? nullptr : others.front();
}

// A status named neither here nor in IsOver makes both false, so one is not the negation of the
// other.
bool Match::IsLive() const {
  const MatchStatus now = Status();
  return now == MatchStatus::Invited || now == MatchStatus::Open || now == MatchStatus::Active;
}

bool Match::IsOver() const {
  const MatchStatus now = Status();
  return now == MatchStatus::Ended || now == MatchStatus::Expired;
}

// The position is the seat number, the array form that MatchOutcome::Parse also reads. Placements
// uses it too, for the seats of a shared place.
Json TurnCommit::ScoresOf(const std::vector<int>& bySeat) {
  Json scores = Json::Array();
  for (const int score : bySeat) scores.Push(score);
  return scores;
}

// The "winner_seat" member is written even without a seat, which is how Draw is expressed.
Json MatchEnd::Winner(std::optional<int> seat) { return Json::Object({{"winner_seat", Json(seat)}}); }

Json MatchEnd::Draw() { return Winner(std::nullopt); }

// Gives one place to each seat, so it cannot express a tie; Placements can.
Json MatchEnd::Ranking(const std::vector<int>& seatsBestFirst) {
  Json places = Json::Array();
  for (const int seat : seatsBestFirst) places.Push(seat);
  return Json::Object({{"placements", places}});
}

Json MatchEnd::Placements(const std::vector<std::vector<int>>& placesBestFirst) {
  Json places = Json::Array();
  for (const std::vector<int>& place : placesBestFirst) {
    // {{2}, {0, 1}, {}} becomes [2, [0, 1]], which MatchOutcome::Parse reads back as the same
    // places without the empty one.
    if (place.size() == 1) {
      places.Push(place.front());
    } else if (!place.empty()) {
      places.Push(TurnCommit::ScoresOf(place));
    }
  }
  return Json::Object({{"placements", places}});
}

void JoinCodeMatch::ReadFrom(const Json& object) {
  Read(object, "id", id);
  Read(object, "status", status);
  Read(object, "players", players);
  Read(object, "max_seats", max_seats);
}

// The expiry stays text here, so an unreadable time does not fail the read but shows as none from
// ExpiresAt.
void JoinCodeInvite::ReadFrom(const Json& object) {
  Read(object, "code", code);
  Read(object, "creator", creator);
  Read(object, "ruleset", ruleset);
  Read(object, "language", language);
  Read(object, "pool", pool);
  Read(object, "seats", seats);
  Read(object, "rules_version", rules_version);
  Read(object, "match", match);
  Read(object, "befriends", befriends);
  Read(object, "is_friend", is_friend);
  Read(object, "expires_at", expires_at);
  Read(object, "joins_left", joins_left);
}

}  // namespace Brackenhold::Pelm::Matches::Logic
