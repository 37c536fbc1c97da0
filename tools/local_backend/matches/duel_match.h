// One word duel as the matches service keeps it, with what each seat holds and the rounds played so far. The service
// stores it whole and renders it for each reader: what a reader may see of the words depends on their seat.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json_tree.h"

namespace Brackenhold::LocalBackend::Matches {

inline constexpr int kSeats = 2;
inline constexpr int kWordsEach = 3;
inline constexpr int kRoundsInMatch = kSeats * kWordsEach;
inline constexpr int kMaxGuesses = 6;
inline constexpr int kDartLetters = 3;

struct Seat {
  /// Empty while the seat is open.
  std::string player;
  bool isBot = false;
  std::string botName;
  bool left = false;
  int score = 0;
  int guessTotal = 0;
  int roundsPlayed = 0;
  /// The last 20 of the rounds this seat guessed, oldest first.
  std::vector<int> roundScores;
  /// Empty for a seat that owes no fee.
  std::string feeStatus;
  std::string feeCarriedFrom;
  bool hidden = false;
  int seenVersion = 0;
  /// "watching" or "playing" until `presenceUntil`.
  std::string presence;
  std::int64_t presenceUntil = 0;
  std::int64_t lastNudge = 0;

  bool IsOpen() const { return player.empty() && !isBot; }
};

struct Guess {
  std::string word;
  std::string pattern;
};

struct Round {
  int number = 1;
  int setter = 0;
  int guesser = 1;
  /// "picking", "guessing", "solved" or "missed".
  std::string status = "picking";
  std::string tier;
  std::string word;
  std::vector<Guess> guesses;
  std::optional<int> hintIndex;
  std::string hintLetter;
  std::vector<std::string> darts;
  bool dartUsed = false;
  int score = 0;
  std::int64_t startedAt = 0;
  std::int64_t finishedAt = 0;

  bool IsFinished() const { return status == "solved" || status == "missed"; }
};

struct DuelMatch {
  std::string id;
  std::string ruleset;
  std::string language;
  std::string pool;
  std::string rulesVersion;
  /// "friend" or "random".
  std::string origin;
  /// "random", "challenge", "room", "code" or "link".
  std::string flow;
  /// "open", "active", "ended" or "expired".
  std::string status = "active";
  std::string endReason;
  std::string follows;
  std::string movedTo;
  int version = 1;
  std::int64_t createdAt = 0;
  std::int64_t updatedAt = 0;
  std::int64_t endedAt = 0;
  std::int64_t turnStartedAt = 0;
  std::int64_t lastMoveAt = 0;
  std::int64_t fillBy = 0;
  std::array<Seat, kSeats> seats;
  int turnSeat = 0;
  /// "pick" or "guess".
  std::string phase = "pick";
  /// The round being picked or guessed; it rises when a round finishes.
  int round = 1;
  std::vector<Round> rounds;
  /// The offered word of each tier for the setter of the round in play, kept until a refresh.
  std::array<std::string, 4> offers;
  bool anyGuess = false;
  /// A random search that a bot may fill.
  bool allowBots = true;
  std::optional<int> winnerSeat;
  std::optional<int> forfeitSeat;
  bool draw = false;

  bool IsLive() const { return status == "open" || status == "active"; }
  bool IsOver() const { return status == "ended" || status == "expired"; }
  std::optional<int> SeatOf(const std::string& player) const;
  Round& Current();
  const Round* Current() const;
  const Round* LastFinished() const;
  /// Rounds finished in this match.
  int FinishedRounds() const;

  Json ToStored() const;
  static DuelMatch FromStored(const Json& stored);
};

}  // namespace Brackenhold::LocalBackend::Matches
