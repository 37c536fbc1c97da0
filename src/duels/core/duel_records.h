// The game's own picture of a duel: the match and its parts, the results that every duel call answers with, and the
// letter patterns and languages of the word duel. The service's wire records are mapped into these; everything above
// the duel service reads only them. They are plain values: a copy is a deep copy, so whoever holds one may change it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "duels/core/duel_rules.h"
#include "engine/core/date_time.h"
#include "engine/core/enum_names.h"
#include "game/records/word_letter_validation_data.h"

namespace Brackenhold::Duels::Core {

enum class DuelStatus { Unknown = 0, Open = 1, Invited = 2, Active = 3, Ended = 4, Expired = 5 };
LURBIN_ENUM_NAMES(DuelStatus, Unknown, Open, Invited, Active, Ended, Expired);
enum class DuelEndReason { None = 0, Finished = 1, Deleted = 2, Blocked = 3, Expired = 4, Declined = 5, Redundant = 6 };
LURBIN_ENUM_NAMES(DuelEndReason, None, Finished, Deleted, Blocked, Expired, Declined, Redundant);
enum class DuelOrigin { Unknown = 0, Friend = 1, Random = 2 };
LURBIN_ENUM_NAMES(DuelOrigin, Unknown, Friend, Random);
enum class DuelPhase { None = 0, Pick = 1, Guess = 2 };
LURBIN_ENUM_NAMES(DuelPhase, None, Pick, Guess);
enum class DuelPresence { Offline = 0, Online = 1, Watching = 2, Playing = 3 };
LURBIN_ENUM_NAMES(DuelPresence, Offline, Online, Watching, Playing);
enum class DuelRoundStatus { Picking = 0, Guessing = 1, Solved = 2, Missed = 3 };
LURBIN_ENUM_NAMES(DuelRoundStatus, Picking, Guessing, Solved, Missed);
enum class DuelTier { None = 0, Easy = 1, Medium = 2, Hard = 3, VeryHard = 4, Custom = 5 };
LURBIN_ENUM_NAMES(DuelTier, None, Easy, Medium, Hard, VeryHard, Custom);
enum class DuelStartFlow { None = 0, Unknown = 1, Random = 2, Challenge = 3, Room = 4, Code = 5, Link = 6 };
LURBIN_ENUM_NAMES(DuelStartFlow, None, Unknown, Random, Challenge, Room, Code, Link);
enum class DuelFeeStatus {
  None = 0,
  Unknown = 1,
  Due = 2,
  Paid = 3,
  RefundOwed = 4,
  Settled = 5,
  Waived = 6,
  Carried = 7
};
LURBIN_ENUM_NAMES(DuelFeeStatus, None, Unknown, Due, Paid, RefundOwed, Settled, Waived, Carried);
enum class DuelReportReason { Word = 0, Name = 1, Behaviour = 2, Other = 3 };
LURBIN_ENUM_NAMES(DuelReportReason, Word, Name, Behaviour, Other);
enum class DuelNoAnswer { NoConnection = 0, Timeout = 1, ServerFailed = 2 };
LURBIN_ENUM_NAMES(DuelNoAnswer, NoConnection, Timeout, ServerFailed);
/// Guess: the player guesses. Watch: the player set the word and watches the opponent guess. Replay: the player replays
/// the opponent's finished round on their own word before taking their turn.
enum class DuelRoundMode { Guess = 0, Watch = 1, Replay = 2 };
LURBIN_ENUM_NAMES(DuelRoundMode, Guess, Watch, Replay);

/// The outcome of a duel call: the service's codes by their numbers, the word duel's, and the device's own below 0.
enum class DuelCode {
  Ok = 0,
  Created = 1,
  NotFound = 2,
  NotYourTurn = 3,
  VersionConflict = 4,
  InvalidMove = 5,
  MatchExists = 9,
  MaxActive = 10,
  Blocked = 11,
  NotFriends = 12,
  NudgeTooSoon = 13,
  NudgeSent = 14,
  RulesetUnavailable = 15,
  QuotaExceeded = 16,
  Throttled = 17,
  StateTooLarge = 19,
  MatchEnded = 20,
  IllegalSelf = 21,
  FriendRefused = 22,
  MatchError = 24,
  MatchFull = 25,
  SeatsUnavailable = 26,
  CodeExpired = 27,
  FriendCannotPlay = 28,
  MatchesOff = 29,
  MatchesBanned = 30,
  NotEnoughCurrency = 31,
  NotAWord = 1000,
  WordNotOffered = 1001,
  NotUnlocked = 1002,
  NothingToReveal = 1003,
  AlreadyGuessed = 1004,
  /// No answer came; `NoAnswer` says why.
  Offline = -1,
  /// The feature or the account is not available to this player.
  Unavailable = -2,
  /// The server's code is none of the above.
  Unknown = -3,
  AccountChanged = -4,
  /// The matches client has not started yet.
  NotReady = -5,
};
LURBIN_ENUM_NAMES(DuelCode, Ok, Created, NotFound, NotYourTurn, VersionConflict, InvalidMove, MatchExists, MaxActive,
                  Blocked, NotFriends, NudgeTooSoon, NudgeSent, RulesetUnavailable, QuotaExceeded, Throttled,
                  StateTooLarge, MatchEnded, IllegalSelf, FriendRefused, MatchError, MatchFull, SeatsUnavailable,
                  CodeExpired, FriendCannotPlay, MatchesOff, MatchesBanned, NotEnoughCurrency, NotAWord, WordNotOffered,
                  NotUnlocked, NothingToReveal, AlreadyGuessed, Offline, Unavailable, Unknown, AccountChanged,
                  NotReady);

struct DuelPlayer {
  std::string Uuid;
  /// The id that invite links carry.
  std::string PublicId;
  std::string Name;
  std::string Username;
  std::string AvatarAsset;

  bool operator==(const DuelPlayer&) const = default;
};

struct DuelSeat {
  int Index = 0;
  /// Nobody while the seat is empty.
  std::optional<DuelPlayer> Player;
  int Score = 0;
  int GuessTotal = 0;
  /// Rounds this seat has guessed.
  int RoundsPlayed = 0;
  /// The seat's latest round scores, oldest first; the last is that of round `RoundsPlayed` of this seat.
  std::vector<int> RoundScores;
  bool IsMe = false;
  bool IsBot = false;

  /// The score of the seat's n-th guessed round, where it is still kept.
  std::optional<int> RoundScore(int n) const;
  DuelSeat Clone() const { return *this; }
};

struct DuelGuess {
  std::string Word;
  std::string Pattern;

  bool Solved() const;
};

struct DuelHint {
  int Index = 0;
  std::string Letter;
};

struct DuelRound {
  int Number = 1;
  int SetterSeat = 0;
  int GuesserSeat = 1;
  DuelRoundStatus Status = DuelRoundStatus::Picking;
  DuelTier Tier = DuelTier::None;
  /// Where the service shows it.
  std::string Word;
  std::vector<DuelGuess> Guesses;
  std::vector<DuelHint> Hints;
  /// Letters the dart removed.
  std::vector<std::string> Darts;
  std::optional<int> Score;
  std::optional<DateTime> StartedAt;
  std::optional<DateTime> FinishedAt;

  bool IsFinished() const { return Status == DuelRoundStatus::Solved || Status == DuelRoundStatus::Missed; }
  DuelRound Clone() const { return *this; }
};

struct DuelUnlocks {
  bool VeryHard = false;
  bool Custom = false;
  int VeryHardAfter = DuelRules::VeryHardAfterRounds;
  int CustomAfter = DuelRules::CustomAfterRounds;
};

struct DuelPrices {
  int VeryHard = DuelRules::VeryHardPrice;
  int Custom = DuelRules::CustomPrice;
  /// New word offers.
  int Refresh = DuelRules::RefreshPrice;
};

struct DuelFee {
  std::string Item;
  int Amount = 0;
  DuelFeeStatus Status = DuelFeeStatus::None;
  /// An earlier match whose paid fee carries over to this one.
  std::string CarriedFrom;

  bool IsHeart() const { return Item.empty() || Item == "heart"; }
};

/// The two players' record against each other, as the signed-in player sees it.
struct DuelPairRecord {
  int MyWins = 0;
  int TheirWins = 0;
  int Draws = 0;
  int MyForfeits = 0;
  int TheirForfeits = 0;
  int Rounds = 0;

  int Played() const { return MyWins + TheirWins + Draws; }
};

struct DuelOffers {
  std::string Easy;
  std::string Medium;
  std::string Hard;
  std::string VeryHard;

  /// Nothing for None and Custom.
  std::optional<std::string> For(DuelTier tier) const;
  /// The offers that are there, easiest first.
  std::vector<std::string> All() const;

  bool operator==(const DuelOffers&) const = default;
};

struct DuelGuessOutcome {
  /// As the service took it.
  std::string Word;
  std::string Pattern;
  bool Solved = false;
  bool RoundOver = false;
  std::optional<int> Score;
};

struct DuelMatch {
  /// A match without one is never stored.
  std::string Id;
  /// "fa" or "en".
  std::string Language;
  DuelOrigin Origin = DuelOrigin::Unknown;
  DuelStatus Status = DuelStatus::Unknown;
  DuelEndReason EndReason = DuelEndReason::None;
  /// Every change on the service raises it.
  int Version = 0;
  int MySeat = 0;
  std::optional<int> TurnSeat;
  DuelPhase Phase = DuelPhase::None;
  bool IsMyTurn = false;
  std::optional<DateTime> TurnStartedAt;
  std::optional<DateTime> CreatedAt;
  std::optional<DateTime> UpdatedAt;
  std::optional<DateTime> EndedAt;
  int Round = 0;
  // The service's streak counters; nothing of the duel reads them.
  int Streak = 0;
  int BestStreak = 0;
  std::vector<DuelSeat> Seats;
  DuelPresence OpponentPresence = DuelPresence::Offline;
  std::optional<int> PollSeconds;
  std::optional<int> PollSecondsPlaying;
  bool HasResult = false;
  /// None on a draw.
  std::optional<int> WinnerSeat;
  std::optional<int> ForfeitSeat;
  std::optional<DuelPairRecord> PairAtEnd;
  std::optional<DuelPairRecord> Pair;
  std::optional<int> Reward;
  std::optional<DuelFee> Fee;
  /// The match this one is a rematch of.
  std::string Follows;
  /// Where the service moved this waiting seat.
  std::string MovedTo;
  DuelStartFlow Flow = DuelStartFlow::None;
  /// The service's; nothing of the duel reads it.
  std::optional<int> SharedSeat;
  bool NudgeAllowed = false;
  std::optional<DateTime> NudgeNextAt;
  /// A change that the signed-in player has not marked seen.
  bool Unseen = false;
  /// When the service expects an open random seat to be filled.
  std::optional<DateTime> FillBy;
  int WordLength = DuelRules::WordLength;
  int MaxGuesses = DuelRules::MaxGuesses;
  int WordsEach = DuelRules::WordsEach;
  /// Rounds these two have played together, which open the harder tiers.
  int RoundsTogether = 0;
  std::optional<DuelRound> Current;
  std::optional<DuelRound> LastRound;
  DuelUnlocks Unlocks;
  DuelPrices Prices;

  bool IsLive() const;
  bool IsOver() const;
  /// A friend's match still waiting for the friend.
  bool IsWaitingRoom() const;
  bool NobodyJoined() const;
  int RoundsInMatch() const { return WordsEach < 0 ? 0 : 2 * WordsEach; }
  bool IsDraw() const { return HasResult && !WinnerSeat; }
  bool IsForfeit() const { return HasResult && ForfeitSeat.has_value(); }
  bool ILeft() const { return HasResult && ForfeitSeat == MySeat; }
  bool TheyLeft() const { return HasResult && ForfeitSeat && *ForfeitSeat != MySeat; }
  /// A forfeit that nobody chose: the service gave the match up for the seat whose turn ran out.
  bool TimedOut() const { return IsForfeit() && EndReason == DuelEndReason::Expired; }
  /// Leaving now would lose the match: it is on, against somebody, and a guess has been made.
  bool LeavingLoses() const;
  bool CanRematchAt(DateTime now) const;
  const DuelSeat* Me() const { return SeatAt(MySeat); }
  const DuelSeat* Opponent() const;
  const DuelPlayer* OpponentPlayer() const;
  bool OpponentIsBot() const;
  bool AmIGuesser() const { return Current && Current->GuesserSeat == MySeat; }
  bool AmISetter() const { return Current && Current->SetterSeat == MySeat; }
  const DuelSeat* SeatAt(int index) const;
  DuelMatch Clone() const { return *this; }
};

/// What every duel call answers: failures are codes here, never exceptions.
struct DuelResult {
  DuelCode Code = DuelCode::Ok;
  /// The service asked to wait this long before calling again.
  std::optional<int> RetryAfterSeconds;
  /// Why no answer came, with `Offline`.
  DuelNoAnswer NoAnswer = DuelNoAnswer::NoConnection;

  bool Succeeded() const { return Code == DuelCode::Ok || Code == DuelCode::Created || Code == DuelCode::NudgeSent; }
  /// The call may not have reached the service.
  bool Unanswered() const { return Code == DuelCode::Offline || Code == DuelCode::NotReady; }

  /// A result of that type with the code and nothing else.
  template <class Result>
  static Result Fail(DuelCode code) {
    Result failed;
    failed.Code = code;
    return failed;
  }
};

struct DuelMatchResult : DuelResult {
  std::optional<DuelMatch> Match;
  /// The match did not change since the version asked about.
  bool NotModified = false;
  std::optional<DuelPresence> OpponentPresence;
};

struct DuelLobbyResult : DuelResult {
  std::vector<DuelMatch> Matches;
  int YourTurnCount = 0;
  std::string Etag;
  /// The list did not change since `Etag`.
  bool NotModified = false;
};

struct DuelSummaryResult : DuelResult {
  int YourTurnCount = 0;
};

struct DuelInviteLinkResult : DuelResult {
  std::string Link;
  std::optional<DateTime> ExpiresAt;
};

struct DuelJoinCodeResult : DuelResult {
  std::string JoinCode;
  std::string Link;
  std::optional<DateTime> ExpiresAt;
};

struct DuelJoinCodePreview : DuelResult {
  std::string JoinCode;
  DuelPlayer Creator;
  std::string Language;
  /// Joining would also make the two players friends.
  bool WouldBefriend = false;
  bool StartsDuel = false;
};

struct DuelOffersResult : DuelMatchResult {
  DuelOffers Offers;
};

struct DuelGuessResult : DuelMatchResult {
  DuelGuessOutcome Guess;
};

struct DuelHintResult : DuelMatchResult {
  DuelHint Hint;
};

struct DuelDartResult : DuelMatchResult {
  /// The letters removed.
  std::vector<std::string> Dart;
};

struct DuelNudgeResult : DuelResult {
  std::optional<DateTime> NextAt;
};

/// A guess's letter feedback as one character a letter: '2' in place, '1' elsewhere in the word, '0' absent.
namespace DuelPattern {

inline constexpr char Correct = '2';
inline constexpr char Elsewhere = '1';
inline constexpr char Absent = '0';
inline constexpr std::string_view RightToLeftEmbedding = "\u202B";
inline constexpr std::string_view PopDirection = "\u202C";

bool IsSolved(std::string_view pattern);
std::string FromValidation(const Game::GuessFeedback& feedback);
/// One entry a letter of the word, Wrong wherever the pattern says nothing else.
Game::GuessFeedback ToValidation(std::u16string_view word, std::string_view pattern);
/// Coloured squares in guess order, for a share text.
std::string ToEmoji(std::string_view pattern);
/// In a right-to-left text the squares are embedded, so that they keep the guess's order.
std::string ToEmoji(std::string_view pattern, bool rtl);

}  // namespace DuelPattern

/// The two languages that duels are played in.
namespace DuelLanguage {

inline constexpr std::string_view English = "en";
inline constexpr std::string_view Persian = "fa";

std::string ToCode(std::string_view gameLanguageName);
std::string ToGameName(std::string_view code);
/// Every comparison of duel words goes through this.
std::string Normalize(std::string_view word, std::string_view code);
bool IsRtl(std::string_view code);

}  // namespace DuelLanguage

}  // namespace Brackenhold::Duels::Core
