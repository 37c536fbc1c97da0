#include "duels/core/duel_session.h"

#include <algorithm>

#include "duels/core/duel_messages.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Duels::Core {

namespace DuelMoves {
namespace {

bool RetriesIn(const DuelMatchResult* result, DuelPhase phase) {
  if (!result || result->Code != DuelCode::VersionConflict || !result->Match) return false;
  const DuelMatch& match = *result->Match;
  return match.IsLive() && match.IsMyTurn && match.Phase == phase;
}

}  // namespace

const DuelRound* Round(const DuelMatch* match, int number) {
  if (!match) return nullptr;
  if (match->Current && match->Current->Number == number) return &*match->Current;
  if (match->LastRound && match->LastRound->Number == number) return &*match->LastRound;
  return nullptr;
}

const DuelRound* RowsBehind(const DuelMatch* match, int roundNumber, int rowsOnBoard) {
  const DuelRound* round = Round(match, roundNumber);
  return round && static_cast<int>(round->Guesses.size()) > rowsOnBoard ? round : nullptr;
}

bool ShouldRetryGuess(const DuelMatchResult* result) { return RetriesIn(result, DuelPhase::Guess); }
bool ShouldRetryBooster(const DuelMatchResult* result) { return RetriesIn(result, DuelPhase::Guess); }
bool ShouldRetryRefresh(const DuelMatchResult* result) { return RetriesIn(result, DuelPhase::Pick); }

bool StaysPending(DuelCode code) {
  return code == DuelCode::Offline || code == DuelCode::AccountChanged || code == DuelCode::NotReady;
}

bool IsRefusal(DuelCode code) { return code != DuelCode::Ok && !StaysPending(code); }

bool HintsUsedUp(DuelCode code) { return code == DuelCode::NothingToReveal; }

std::string GuessRefusalTerm(const DuelMatchResult* result) {
  if (!result) return std::string(DuelMessages::For(DuelCode::Unknown).value_or(DuelMessages::Failed));
  if (result->Code == DuelCode::Offline && result->NoAnswer == DuelNoAnswer::ServerFailed) {
    return std::string(DuelMessages::Failed);
  }
  if (const std::optional<std::string_view> term = DuelMessages::For(result->Code)) return std::string(*term);
  if (result->Match && !result->Match->IsLive()) return std::string(DuelMessages::MatchEnded);
  if (result->Match && (!result->Match->IsMyTurn || result->Match->Phase != DuelPhase::Guess)) {
    return std::string(DuelMessages::NotYourTurn);
  }
  return std::string(DuelMessages::Failed);
}

std::string HintRefusalTerm(DuelCode code, int hintsThisRound) {
  if (code == DuelCode::NothingToReveal && hintsThisRound > 0) return std::string(DuelMessages::HintLimit);
  return std::string(DuelMessages::For(code).value_or(DuelMessages::Failed));
}

}  // namespace DuelMoves

DuelMovePatience::DuelMovePatience(std::function<double()> clock) : _clock(std::move(clock)) {
  _giveUpAt = Now() + Seconds;
}

void DuelMovePatience::Saw(const DuelResult* result, double tookSeconds) {
  if (!result || result->Code != DuelCode::Offline) return;
  switch (result->NoAnswer) {
    case DuelNoAnswer::Timeout: _over = true; break;
    case DuelNoAnswer::ServerFailed:
      if (tookSeconds > ServerFailedSeconds || ++_serverFailures >= ServerFailedTries) {
        _over = true;
      } else {
        _giveUpAt = std::min(_giveUpAt, Now() + ServerFailedSeconds);
      }
      break;
    case DuelNoAnswer::NoConnection: break;
  }
}

namespace DuelPaidMoves {
namespace {

struct KeptPayment {
  std::string matchId;
  DuelMoveKind move;
  int round;
  std::any payment;
};

PerRun<std::map<std::string, KeptPayment>> keptPayments;

std::map<std::string, KeptPayment>& Kept() { return *keptPayments; }

std::optional<std::string> PendingId(IDuelService* service, const std::string& matchId, DuelMoveKind move,
                                     const std::string& word, DuelTier tier) {
  return service ? service->PendingMoveId(matchId, move, word, tier) : std::nullopt;
}

}  // namespace

bool IsPending(IDuelService* service, const std::string& matchId, DuelMoveKind move, const std::string& word,
               DuelTier tier) {
  return PendingId(service, matchId, move, word, tier).has_value();
}

bool Keep(IDuelService* service, const std::string& matchId, DuelMoveKind move, int round, std::any payment,
          const std::string& word, DuelTier tier) {
  const std::optional<std::string> id = PendingId(service, matchId, move, word, tier);
  if (!id || !payment.has_value()) return false;
  Kept()[*id] = {matchId, move, round, std::move(payment)};
  return true;
}

std::any TakeAny(IDuelService* service, const std::string& matchId, DuelMoveKind move, const std::string& word,
                 DuelTier tier) {
  const std::optional<std::string> id = PendingId(service, matchId, move, word, tier);
  if (!id) return {};
  const auto kept = Kept().find(*id);
  if (kept == Kept().end()) return {};
  std::any payment = std::move(kept->second.payment);
  Kept().erase(kept);
  return payment;
}

std::vector<std::any> UnlandedAny(const std::string& matchId, DuelMoveKind move, int round) {
  std::vector<std::any> payments;
  for (auto entry = Kept().begin(); entry != Kept().end();) {
    const KeptPayment& kept = entry->second;
    if (kept.matchId != matchId || kept.move != move || kept.round != round) {
      ++entry;
      continue;
    }
    payments.push_back(kept.payment);
    entry = Kept().erase(entry);
  }
  return payments;
}

}  // namespace DuelPaidMoves

namespace DuelSession {
namespace {

struct State {
  std::optional<DuelMatch> match;
  DuelRoundMode mode = DuelRoundMode::Guess;
  int generation = 0;
};

PerRun<State> state;

State& Session() { return *state; }

}  // namespace

const std::optional<DuelMatch>& Match() { return Session().match; }
std::string MatchId() { return Session().match ? Session().match->Id : ""; }
DuelRoundMode Mode() { return Session().mode; }
int Generation() { return Session().generation; }

void Begin(const std::optional<DuelMatch>& match, DuelRoundMode mode) {
  Session().match = match;
  Session().mode = mode;
  ++Session().generation;
}

void Update(const DuelMatch& match) {
  std::optional<DuelMatch>& held = Session().match;
  if (held && held->Id == match.Id && match.Version >= held->Version) held = match.Clone();
}

void SetMode(DuelRoundMode mode) { Session().mode = mode; }
void End() { Session().match.reset(); }

void EndIf(int generation) {
  if (Session().generation == generation) End();
}

std::optional<DuelRoundMode> RoundModeFor(const DuelMatch* match, const DuelLobby::RoundReplayed& roundReplayed) {
  if (!match || !match->IsLive() || !match->OpponentPlayer()) return std::nullopt;
  if (match->IsMyTurn) {
    if (DuelLobby::NeedsReplay(*match, roundReplayed)) return DuelRoundMode::Replay;
    return match->Phase == DuelPhase::Guess ? std::optional(DuelRoundMode::Guess) : std::nullopt;
  }
  if (match->Phase == DuelPhase::Guess && match->AmISetter()) return DuelRoundMode::Watch;
  return std::nullopt;
}

}  // namespace DuelSession

namespace DuelReplayStore {
namespace {

PerRun<std::optional<std::vector<std::string>>> loadedEntries;

std::optional<std::vector<std::string>>& Loaded() { return *loadedEntries; }

std::vector<std::string>& Entries() {
  if (!Loaded()) {
    const std::string stored = Prefs::GetString(Key);
    Loaded() = stored.empty() ? std::vector<std::string>{} : Text::Split(stored, "|");
  }
  return *Loaded();
}

std::string EntryOf(const std::string& matchId, int round) { return matchId + "#" + std::to_string(round); }

}  // namespace

bool Replayed(const std::string& matchId, int round) {
  return std::ranges::find(Entries(), EntryOf(matchId, round)) != Entries().end();
}

void MarkReplayed(const std::string& matchId, int round) {
  if (matchId.empty() || round < 1 || Replayed(matchId, round)) return;
  std::vector<std::string>& entries = Entries();
  entries.push_back(EntryOf(matchId, round));
  if (entries.size() > Keep) entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(Keep));
  Prefs::SetString(Key, Text::Join(entries, "|"));
}

void Forget() { Loaded().reset(); }

}  // namespace DuelReplayStore

}  // namespace Brackenhold::Duels::Core
