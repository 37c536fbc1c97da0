// The small bookkeeping that the duel round, the word picker and the runtime share: what to do after a move's answer,
// how long one move may be sent for, coins paid for moves whose fate is unknown, the round on screen, and the rounds
// already replayed.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "duels/core/duel_lobby.h"
#include "duels/core/duel_service.h"
#include "game/records/resource_type.h"

namespace Brackenhold::Duels::Core {

namespace DuelMoves {

/// The current round when it has that number, else the last round when that one has it.
const DuelRound* Round(const DuelMatch* match, int number);
/// That round, when the service holds more of its guesses than the board shows.
const DuelRound* RowsBehind(const DuelMatch* match, int roundNumber, int rowsOnBoard);
bool ShouldRetryGuess(const DuelMatchResult* result);
bool ShouldRetryBooster(const DuelMatchResult* result);
bool ShouldRetryRefresh(const DuelMatchResult* result);
/// The round whose word is being picked: the current one, else the match's own count.
int PickRound(const DuelMatch& match);
/// The move may have reached the service: it stays pending, and its payment is kept, not refunded.
bool StaysPending(DuelCode code);
/// The service answered, and said no.
bool IsRefusal(DuelCode code);
bool HintsUsedUp(DuelCode code);
std::string GuessRefusalTerm(const DuelMatchResult* result);
std::string HintRefusalTerm(DuelCode code, int hintsThisRound);

}  // namespace DuelMoves

/// The time one move may be sent for: 15 s, less after a time-out or quick failures of the server.
class DuelMovePatience {
 public:
  static constexpr double Seconds = 15.0;
  static constexpr double ServerFailedSeconds = 3.0;
  static constexpr int ServerFailedTries = 2;
  static constexpr double LastTrySeconds = 0.05;

  explicit DuelMovePatience(std::function<double()> clock);

  double Now() const { return _clock(); }
  bool Waiting() const { return !_over && SecondsLeft() > LastTrySeconds; }
  double SecondsLeft() const { return _giveUpAt - Now(); }
  /// Learns from one unanswered attempt.
  void Saw(const DuelResult* result, double tookSeconds);

 private:
  std::function<double()> _clock;
  double _giveUpAt = 0;
  int _serverFailures = 0;
  bool _over = false;
};

/// Coins or a booster's payment, kept under the id of the move that is still pending. The payment itself lives for
/// the run; what it would give back is also stored while the move is out or kept, because the pending move ends with
/// the run: a game that ends before the move is answered gives back, at its next start, what the match then shows
/// never landed.
namespace DuelPaidMoves {

/// What a kept payment gives back when its move never lands; nothing is stored for an amount below 1.
struct Refund {
  Game::ResourceType type = Game::ResourceType::Coin;
  int amount = 0;
  std::string source;
  /// The offers that a refresh was paid to replace: nothing in the match shows whether it landed, but offers read
  /// again that are still these, or a word of these that lands, show it never did.
  std::optional<DuelOffers> offersBefore;
};

bool IsPending(IDuelService* service, const std::string& matchId, DuelMoveKind move, const std::string& word = {},
               DuelTier tier = DuelTier::None);
/// Answers whether it kept the payment: only while the service holds the move's pending id, so a payment for a move
/// that never went out is the caller's to give back.
bool Keep(IDuelService* service, const std::string& matchId, DuelMoveKind move, int round, std::any payment,
          const std::string& word = {}, DuelTier tier = DuelTier::None, const Refund& refund = {});
/// The payment kept for the pending move, once.
std::any TakeAny(IDuelService* service, const std::string& matchId, DuelMoveKind move, const std::string& word = {},
                 DuelTier tier = DuelTier::None);
/// Every payment kept for that match, move and round, whatever its pending id.
std::vector<std::any> UnlandedAny(const std::string& matchId, DuelMoveKind move, int round);
/// A paid move on its way: what it would give back is stored until `Answered` is told of its answer, so that a game
/// that ends while the move is out gives back at its next start what the match then shows never landed. 0 for nothing
/// paid.
int GoingOut(const std::string& matchId, DuelMoveKind move, int round, const Refund& refund);
void Answered(int ticket);
/// What earlier runs kept for moves of this match that its copy shows never landed, once; the payments that it shows
/// landed are forgotten, and so are those of rounds that an ended match no longer shows.
/// A refresh waits while its round is still being picked, for `TakeEarlierRunsUnrefreshed`.
std::vector<Refund> TakeEarlierRunsUnlanded(const DuelMatch& match);
/// What earlier runs paid for new offers in that match and round, once: given back when the offers read now are still
/// those the refresh was to replace, forgotten when they are new. This run's own refresh is still pending: the next
/// press sends it again for nothing.
std::vector<Refund> TakeEarlierRunsUnrefreshed(const std::string& matchId, int round, const DuelOffers& offers);
/// A word of that tier landed for that round, so no refresh of the round can land any more: what this run kept and
/// earlier runs stored for them, once: given back when the offers a refresh was to replace held that word for that
/// tier (the service still had them), forgotten otherwise.
std::vector<Refund> TakeRefreshesOfRoundSet(const std::string& matchId, int round, DuelTier tier,
                                            const std::string& word);
bool HasEarlierRuns();
/// What this run kept for hints and darts of that match whose round its copy shows over, once: given back when the
/// round shows the move never landed, forgotten when it did. No press can send such a move again. A word's payments
/// are settled by the word that lands, and a refresh shows nothing in the match.
std::vector<Refund> TakeUnlandedOfRoundsOver(const DuelMatch& match);
/// Something kept or stored that a copy of its match may settle.
bool HasUnsettled();
/// The matches that earlier runs kept payments for and that no copy has settled yet, each once.
std::vector<std::string> EarlierRunsMatches();
/// The matches that any payment is stored for, this run's included, each once.
std::vector<std::string> MatchesPaidFor();
/// Drops what earlier runs kept for a match the server no longer has: nothing can show whether its moves landed.
void ForgetEarlierRuns(const std::string& matchId);

template <class Payment>
Payment Take(IDuelService* service, const std::string& matchId, DuelMoveKind move, const std::string& word = {},
             DuelTier tier = DuelTier::None) {
  const std::any kept = TakeAny(service, matchId, move, word, tier);
  const Payment* payment = std::any_cast<Payment>(&kept);
  return payment ? *payment : Payment{};
}

template <class Payment>
std::vector<Payment> Unlanded(const std::string& matchId, DuelMoveKind move, int round) {
  std::vector<Payment> payments;
  for (const std::any& kept : UnlandedAny(matchId, move, round)) {
    if (const Payment* payment = std::any_cast<Payment>(&kept)) payments.push_back(*payment);
  }
  return payments;
}

}  // namespace DuelPaidMoves

/// The duel round on screen, with its own copy of the match.
namespace DuelSession {

const std::optional<DuelMatch>& Match();
std::string MatchId();
DuelRoundMode Mode();
int Generation();
void Begin(const std::optional<DuelMatch>& match, DuelRoundMode mode);
void Update(const DuelMatch& match);
void SetMode(DuelRoundMode mode);
void End();
/// Ends only the session of that generation, so that a round screen that closes late cannot end a newer one.
void EndIf(int generation);
/// How a live match opens on the board, or nothing when the player has to pick a word or cannot play.
std::optional<DuelRoundMode> RoundModeFor(const DuelMatch* match, const DuelLobby::RoundReplayed& roundReplayed);

}  // namespace DuelSession

namespace DuelReplayStore {

inline constexpr std::string_view Key = "Duels.ReplayedRounds";
inline constexpr std::size_t Keep = 200;

bool Replayed(const std::string& matchId, int round);
void MarkReplayed(const std::string& matchId, int round);
/// For a new run, which reads the store again.
void Forget();

}  // namespace DuelReplayStore

}  // namespace Brackenhold::Duels::Core
