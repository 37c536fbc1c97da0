// The client side of the "word_duel" ruleset: one player sets a word (an offered word of a tier, or a word of their
// own), the other guesses it in a few tries and gets a pattern per guess, with hints and darts to help. Its moves ride
// on the generic move request of the matches client.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/matches/logic/matches_client.h"

namespace Brackenhold::Pelm::Matches::Logic {

namespace WordDuelNames {
inline constexpr std::string_view Ruleset = "word_duel";
/// The report reason for the word of a round.
inline constexpr std::string_view ReportWord = "word";
inline constexpr std::string_view GuessTotal = "guess_total";
inline constexpr std::string_view RoundsPlayed = "rounds_played";
}  // namespace WordDuelNames

enum class WordTier { Unknown = 0, Easy = 1, Medium = 2, Hard = 3, VeryHard = 4, Custom = 5 };
LURBIN_ENUM_NAMES(WordTier, Unknown, Easy, Medium, Hard, VeryHard, Custom);
enum class WordDuelPhase { Unknown = 0, Pick = 1, Guess = 2 };
LURBIN_ENUM_NAMES(WordDuelPhase, Unknown, Pick, Guess);
enum class WordRoundStatus { Unknown = 0, Picking = 1, Guessing = 2, Solved = 3, Missed = 4 };
LURBIN_ENUM_NAMES(WordRoundStatus, Unknown, Picking, Guessing, Solved, Missed);
enum class LetterResult { Absent = 0, Present = 1, Correct = 2 };
LURBIN_ENUM_NAMES(LetterResult, Absent, Present, Correct);
/// The codes by which the service refuses a word-duel move.
enum class WordDuelCode {
  Unknown = -1,
  NotAWord = 1000,
  WordNotOffered = 1001,
  NotUnlocked = 1002,
  NothingToReveal = 1003,
  AlreadyGuessed = 1004
};
LURBIN_ENUM_NAMES(WordDuelCode, Unknown, NotAWord, WordNotOffered, NotUnlocked, NothingToReveal, AlreadyGuessed);

namespace WordDuelNames {
WordTier Tier(std::string_view text);
std::optional<std::string> TierName(WordTier tier);
WordDuelPhase Phase(std::string_view text);
WordRoundStatus RoundStatus(std::string_view text);
WordDuelCode Code(int number);
WordDuelCode CodeOf(const MatchesResult* answer);
}  // namespace WordDuelNames

struct WordGuess {
  std::string word;
  std::string pattern;

  void ReadFrom(const Json& object);
  std::vector<LetterResult> Letters() const;
  bool IsSolved() const;
};

struct RevealedLetter {
  int index = 0;
  std::string letter;

  void ReadFrom(const Json& object);
};

struct WordDuelRound {
  int number = 0;
  int setter_seat = 0;
  int guesser_seat = 0;
  std::string status;
  std::string tier;
  /// Only when the reader may see it.
  std::string word;
  std::vector<WordGuess> guesses;
  std::vector<RevealedLetter> hints;
  /// The struck-out letters.
  std::vector<std::string> darts;
  std::optional<int> hints_left;
  std::optional<int> darts_left;
  std::optional<int> score;
  std::string started_at;
  std::string finished_at;

  void ReadFrom(const Json& object);
  WordRoundStatus Status() const { return WordDuelNames::RoundStatus(status); }
  WordTier Tier() const { return WordDuelNames::Tier(tier); }
  bool IsFinished() const;
  std::optional<DateTime> StartedAt() const { return MatchesProtocol::ParseTime(started_at); }
  std::optional<DateTime> FinishedAt() const { return MatchesProtocol::ParseTime(finished_at); }
};

struct WordDuelUnlocks {
  bool very_hard = false;
  bool custom = false;
  int very_hard_after = 0;
  int custom_after = 0;

  void ReadFrom(const Json& object);
};

struct WordDuelPrices {
  int very_hard = 0;
  int custom = 0;
  int refresh = 0;
  std::optional<int> hint;
  std::optional<int> dart;

  void ReadFrom(const Json& object);
};

/// The "word_duel" block of a match.
struct WordDuelView {
  int word_length = 0;
  int max_guesses = 0;
  /// 0 or less: the match has no set end.
  int words_each = 0;
  int dart_letters = 0;
  int rounds_together = 0;
  std::optional<WordDuelRound> current;
  std::optional<WordDuelRound> last_round;
  WordDuelUnlocks unlocks;
  WordDuelPrices prices;
  std::optional<int> charge_currency;

  void ReadFrom(const Json& object);
  bool HasEnd() const { return words_each > 0; }
  int RoundsInMatch() const { return 2 * std::max(0, words_each); }
};

struct WordOffers {
  std::string easy;
  std::string medium;
  std::string hard;
  std::string very_hard;

  void ReadFrom(const Json& object);
  std::optional<std::string> For(WordTier tier) const;
};

struct GuessOutcome {
  std::string word;
  std::string pattern;
  bool solved = false;
  bool round_over = false;
  std::optional<int> score;

  void ReadFrom(const Json& object);
  std::vector<LetterResult> Letters() const;
};

struct WordOffersResult : MatchMoveResult {
  WordOffers offers;
  void ReadFrom(const Json& object);
};
struct WordGuessResult : MatchMoveResult {
  GuessOutcome guess;
  void ReadFrom(const Json& object);
};
struct WordHintResult : MatchMoveResult {
  RevealedLetter hint;
  void ReadFrom(const Json& object);
};
struct WordDartResult : MatchMoveResult {
  std::vector<std::string> dart;
  void ReadFrom(const Json& object);
};

namespace WordDuelProtocol {
inline constexpr std::string_view MoveOffers = "offers";
inline constexpr std::string_view MoveRefresh = "refresh";
inline constexpr std::string_view MoveSetWord = "set_word";
inline constexpr std::string_view MoveGuess = "guess";
inline constexpr std::string_view MoveHint = "hint";
inline constexpr std::string_view MoveDart = "dart";

/// The tier is null for Unknown.
Json SetWordFields(std::string_view word, WordTier tier);
Json GuessFields(std::string_view word);
std::string SetWordBody(int expectedVersion, std::string_view word, WordTier tier, std::string_view clientMoveId);
std::string GuessBody(int expectedVersion, std::string_view word, std::string_view clientMoveId);
/// One result per UTF-16 unit: "2" correct, "1" present, anything else absent.
std::vector<LetterResult> ParsePattern(std::string_view pattern);
bool IsSolved(std::string_view pattern);
}  // namespace WordDuelProtocol

namespace WordDuelMatch {
bool IsWordDuel(const Match* match);
std::shared_ptr<const WordDuelView> WordDuel(const Match* match);
WordDuelPhase DuelPhase(const Match* match);
int GuessTotal(const MatchSeatStats* stats);
int RoundsPlayed(const MatchSeatStats* stats);
}  // namespace WordDuelMatch

/// Sends the moves of one match through the matches client.
class WordDuelClient {
 public:
  /// Seeds the client's copies with the match, as a copy that does not replace an equal version.
  WordDuelClient(std::shared_ptr<MatchesClient> client, std::shared_ptr<Match> match);

  const std::string& MatchId() const { return _seed->id; }
  /// The client's latest copy when it is at least as new as the seed; that copy then becomes the seed.
  std::shared_ptr<Match> Match();

  /// Always with a fresh id, so an offers move is never kept pending.
  Task<WordOffersResult> OffersAsync(CancellationToken cancellation = {});
  Task<WordOffersResult> RefreshOffersAsync(std::optional<std::string> clientMoveId = {},
                                            CancellationToken cancellation = {});
  Task<MatchMoveResult> SetWordAsync(std::string word, WordTier tier, std::optional<std::string> clientMoveId = {},
                                     CancellationToken cancellation = {});
  Task<WordGuessResult> GuessAsync(std::string word, std::optional<std::string> clientMoveId = {},
                                   CancellationToken cancellation = {});
  Task<WordHintResult> HintAsync(std::optional<std::string> clientMoveId = {}, CancellationToken cancellation = {});
  Task<WordDartResult> DartAsync(std::optional<std::string> clientMoveId = {}, CancellationToken cancellation = {});

  std::optional<std::string> PendingGuessId(std::string_view word) const;
  static std::optional<std::string> PendingGuessId(const MatchesClient* client, std::string_view matchId,
                                                   std::optional<std::string_view> word);
  std::optional<std::string> PendingMoveId(std::string_view type, const std::optional<Json>& fields) const;
  /// Trimmed and in lower case: the form by which pending guesses are matched.
  static std::string SameWord(std::string_view word);

 private:
  template <MoveResultType T>
  Task<T> Send(std::string_view type, std::optional<Json> fields, std::optional<std::string> clientMoveId,
               std::optional<Json> sameMove, CancellationToken cancellation) {
    return _client->MoveAsync<T>(MatchId(), Match()->version, std::string(type), std::move(fields),
                                 std::move(clientMoveId), std::move(sameMove), cancellation);
  }

  std::shared_ptr<MatchesClient> _client;
  std::shared_ptr<Logic::Match> _seed;
};

}  // namespace Brackenhold::Pelm::Matches::Logic
