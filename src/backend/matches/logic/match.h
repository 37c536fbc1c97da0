// The service's picture of one turn-based match, with the small records around it. Read from the service's answers
// with the strict reader of wire_reader.h; the getters parse wire names and times on every read.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "backend/matches/logic/match_codes.h"
#include "backend/matches/logic/wire_reader.h"
#include "engine/core/date_time.h"
#include "engine/core/json_tree.h"

namespace Brackenhold::Pelm::Matches::Logic {

namespace MatchesProtocol {
/// A time of the service as a UTC instant: ISO 8601, with or without fraction or offset; none when unreadable.
std::optional<DateTime> ParseTime(std::string_view text);
}  // namespace MatchesProtocol

struct MatchProfile {
  std::string uuid;
  std::string public_id;
  std::string name;
  std::string username;
  std::string avatar_asset;

  void ReadFrom(const Json& object);
};

/// A seat's statistics: the ruleset names them, so every member is kept as it came.
struct MatchSeatStats {
  Json Extra = Json::Object();

  void ReadFrom(const Json& object);

  /// None for a missing name or a null value.
  const Json* Stat(std::string_view name) const;
  bool Has(std::string_view name) const { return Stat(name) != nullptr; }
  int Count(std::string_view name) const;
  /// Each element as a whole number, in order; empty unless the stat is an array.
  std::vector<int> Numbers(std::string_view name) const;
  template <class T>
  T Get(std::string_view name, T fallback) const;

  /// An integer that fits 32 bits; 0 for anything else.
  static int WholeNumber(const Json* value);
};

struct MatchSeat {
  int index = 0;
  std::optional<MatchProfile> player;
  int score = 0;
  MatchSeatStats stats;
  bool is_me = false;
  std::string presence;
  bool left = false;
  std::optional<int> place;
  bool is_bot = false;

  void ReadFrom(const Json& object);

  MatchPresence Presence() const { return MatchesNames::Presence(presence); }
  bool IsEmpty() const { return !player.has_value(); }
  bool IsPlaying() const { return player.has_value() && !left; }
};

struct MatchNudgeInfo {
  bool allowed = false;
  std::string next_at;

  void ReadFrom(const Json& object);
  std::optional<DateTime> NextAt() const { return MatchesProtocol::ParseTime(next_at); }
};

/// The reader's entry fee.
struct MatchFee {
  std::string item;
  int amount = 0;
  std::string status;
  std::optional<int> currency;
  /// The match whose fee moved to this one.
  std::string carried_from;

  void ReadFrom(const Json& object);
  MatchFeeStatus Status() const { return MatchesNames::FeeStatus(status); }
};

struct MatchPairSide {
  int wins = 0;
  int forfeits = 0;

  void ReadFrom(const Json& object);
};

/// The head-to-head record of the two players, by seat number.
struct MatchPairRecord {
  std::map<std::string, MatchPairSide> seats;
  int draws = 0;
  int rounds = 0;

  void ReadFrom(const Json& object);
  MatchPairSide Side(int seat) const;
  int Played() const;
};

/// The "result" block, read leniently: members of other kinds are passed over.
struct MatchOutcome {
  std::optional<int> WinnerSeat;
  std::optional<int> ForfeitSeat;
  std::optional<MatchPairRecord> Pair;
  std::map<int, int> Rewards;
  /// Best first; each place holds one or more seats.
  std::vector<std::vector<int>> Placements;
  std::map<int, int> Scores;

  /// None when the value is not an object.
  static std::optional<MatchOutcome> Parse(const Json& result);

  bool IsDraw() const;
  bool IsForfeit() const { return ForfeitSeat.has_value(); }
  std::vector<int> Winners() const;
};

struct Match {
  std::string id;
  std::string ruleset;
  std::string language;
  std::string pool;
  int max_seats = 0;
  std::optional<int> poll_seconds;
  std::optional<int> poll_seconds_playing;
  std::string origin;
  std::string status;
  std::string end_reason;
  int version = 0;
  /// A missing "my_seat" is seat 0; a null one is no seat.
  int my_seat = 0;
  bool HasSeat = true;
  std::optional<int> turn_seat;
  std::string phase;
  bool is_my_turn = false;
  std::string turn_started_at;
  std::string created_at;
  std::string updated_at;
  std::string ended_at;
  int round = 0;
  int streak = 0;
  int best_streak = 0;
  std::vector<MatchSeat> seats;
  std::string opponent_presence;
  std::optional<MatchNudgeInfo> nudge;
  bool unseen = false;
  Json public_state;
  Json private_state;
  Json result;
  std::string follows;
  std::string flow;
  std::optional<int> shared_seat;
  std::optional<MatchFee> fee;
  std::optional<MatchPairRecord> pair_record;
  std::string fill_by;
  std::string moved_to;
  std::string rules_version;
  /// Every member not listed above, ruleset blocks among them, in the order they came.
  Json Extra = Json::Object();

  /// Throws JsonError for a member of the wrong kind.
  void ReadFrom(const Json& object);

  MatchStatus Status() const { return MatchesNames::Status(status); }
  MatchEndReason EndReason() const { return MatchesNames::EndReason(end_reason); }
  MatchOrigin Origin() const { return MatchesNames::Origin(origin); }
  MatchPresence OpponentPresence() const { return MatchesNames::Presence(opponent_presence); }
  MatchFlow Flow() const { return MatchesNames::Flow(flow); }
  bool IsClientAuthoritative() const { return ruleset.empty(); }
  int MaxSeats() const;
  int FreeSeats() const;
  std::vector<const MatchSeat*> Others() const;
  std::vector<const MatchSeat*> PlayingSeats() const;
  const MatchSeat* SeatAt(int index) const;
  MatchSeat* SeatAt(int index);
  const MatchSeat* TurnSeat() const { return turn_seat ? SeatAt(*turn_seat) : nullptr; }
  const MatchSeat* Me() const { return HasSeat ? SeatAt(my_seat) : nullptr; }
  const MatchSeat* Opponent() const;
  std::optional<MatchOutcome> Outcome() const { return MatchOutcome::Parse(result); }
  bool IsLive() const;
  bool IsOver() const;
  bool Moved() const { return !moved_to.empty(); }
  std::optional<DateTime> TurnStartedAt() const { return MatchesProtocol::ParseTime(turn_started_at); }
  std::optional<DateTime> CreatedAt() const { return MatchesProtocol::ParseTime(created_at); }
  std::optional<DateTime> UpdatedAt() const { return MatchesProtocol::ParseTime(updated_at); }
  std::optional<DateTime> EndedAt() const { return MatchesProtocol::ParseTime(ended_at); }
  std::optional<DateTime> FillBy() const { return MatchesProtocol::ParseTime(fill_by); }

  /// A ruleset block read as its record once, then answered from the cache; none when it is missing or unreadable.
  template <Wire::Readable T>
  std::shared_ptr<const T> Block(const std::string& name) const;

 private:
  struct CachedBlock {
    std::type_index type = typeid(void);
    std::shared_ptr<const void> record;
  };
  mutable std::map<std::string, CachedBlock, std::less<>> _blocks;
};

/// What a client of a match without a ruleset commits.
struct TurnCommit {
  std::optional<Json> PublicState;
  std::optional<Json> PrivateState;
  std::optional<int> NextSeat;
  std::optional<std::string> Phase;
  std::optional<Json> Scores;
  std::optional<Json> RoundResult;
  std::optional<Json> End;
  std::string ClientTurnId;

  static Json ScoresOf(const std::vector<int>& bySeat);
};

/// The "end" of a turn commit.
namespace MatchEnd {
Json Winner(std::optional<int> seat);
Json Draw();
Json Ranking(const std::vector<int>& seatsBestFirst);
/// A place of one seat is written as the bare number; empty places are left out.
Json Placements(const std::vector<std::vector<int>>& placesBestFirst);
}  // namespace MatchEnd

struct JoinCodeMatch {
  std::string id;
  std::string status;
  int players = 0;
  int max_seats = 0;

  void ReadFrom(const Json& object);
  MatchStatus Status() const { return MatchesNames::Status(status); }
};

/// What a join code leads to, before joining.
struct JoinCodeInvite {
  std::string code;
  std::optional<MatchProfile> creator;
  std::string ruleset;
  std::string language;
  std::string pool;
  int seats = 0;
  std::string rules_version;
  std::optional<JoinCodeMatch> match;
  bool befriends = false;
  bool is_friend = false;
  std::string expires_at;
  std::optional<int> joins_left;

  void ReadFrom(const Json& object);
  std::optional<DateTime> ExpiresAt() const { return MatchesProtocol::ParseTime(expires_at); }
  bool WouldBefriend() const { return befriends && !is_friend; }
};

template <class T>
T MatchSeatStats::Get(std::string_view name, T fallback) const {
  const Json* value = Stat(name);
  if (!value) return fallback;
  try {
    if constexpr (Wire::Readable<T>) {
      return Wire::ReadRecord<T>(*value);
    } else if constexpr (std::same_as<T, int>) {
      return Wire::AsInt32(*value);
    } else if constexpr (std::same_as<T, std::string>) {
      return Wire::AsText(*value);
    } else if constexpr (std::same_as<T, bool>) {
      return Wire::AsFlag(*value);
    } else {
      return value->AsDouble().value_or(fallback);
    }
  } catch (const JsonError&) {
    return fallback;
  }
}

template <Wire::Readable T>
std::shared_ptr<const T> Match::Block(const std::string& name) const {
  if (name.empty()) return nullptr;
  if (const auto cached = _blocks.find(name); cached != _blocks.end() && cached->second.type == typeid(T)) {
    return std::static_pointer_cast<const T>(cached->second.record);
  }
  const Json* member = Extra.Find(name);
  if (!member || !member->IsObject()) return nullptr;
  try {
    auto record = std::make_shared<const T>(Wire::ReadRecord<T>(*member));
    _blocks.insert_or_assign(name, CachedBlock{typeid(T), record});
    return record;
  } catch (const JsonError&) {
    return nullptr;
  }
}

}  // namespace Brackenhold::Pelm::Matches::Logic
