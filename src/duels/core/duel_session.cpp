/*
 * Judges the answers to duel moves, tracks coins paid for moves whose outcome is unknown, and
 * holds the match being played together with the list of replayed rounds. A paid call is noted
 * under a ticket while it is out, and can be kept under the service's pending move id if no
 * verdict comes. Later copies of the match, or its word offers, then show whether the move landed;
 * if they show it did not, its refund is handed to the caller. Each change to the payment lists
 * rewrites the whole store entry, so what an earlier run left must be in memory before the first
 * write.
 */
#include "duels/core/duel_session.h"

#include <algorithm>

#include "duels/core/duel_messages.h"
#include "engine/core/enum_names.h"
#include "engine/core/json.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Duels::Core {

namespace DuelMoves {
namespace {

// A version conflict is worth a retry only if it brings the newer match and the move still fits
// there. A guess refused at version 7 may go again if the match at version 8 is live, on my turn
// and in the Guess phase; a null result or a missing match means no retry.
bool RetriesIn(const DuelMatchResult* result, DuelPhase phase) {
  if (!result || result->Code != DuelCode::VersionConflict || !result->Match) return false;
  const DuelMatch& match = *result->Match;
  return match.IsLive() && match.IsMyTurn && match.Phase == phase;
}

}  // namespace

// The pointer leads into `match` itself, so it must not outlive that match or a change to its
// rounds.
const DuelRound* Round(const DuelMatch* match, int number) {
  if (!match) return nullptr;
  if (match->Current && match->Current->Number == number) return &*match->Current;
  if (match->LastRound && match->LastRound->Number == number) return &*match->LastRound;
  return nullptr;
}

// Gives the round only when the match knows more guesses than the board shows: three guesses
// against two rows return it, three against three return null.
const DuelRound* RowsBehind(const DuelMatch* match, int roundNumber, int rowsOnBoard) {
  const DuelRound* round = Round(match, roundNumber);
  return round && static_cast<int>(round->Guesses.size()) > rowsOnBoard ? round : nullptr;
}

bool ShouldRetryGuess(const DuelMatchResult* result) { return RetriesIn(result, DuelPhase::Guess); }
bool ShouldRetryBooster(const DuelMatchResult* result) { return RetriesIn(result, DuelPhase::Guess); }
bool ShouldRetryRefresh(const DuelMatchResult* result) { return RetriesIn(result, DuelPhase::Pick); }

// Without a current round the match's own round counter stands in, so a payment can still be tied
// to a round number.
int PickRound(const DuelMatch& match) { return match.Current ? match.Current->Number : match.Round; }

// These codes give no verdict on the move: it may or may not have reached the service, so its
// payment cannot be settled yet.
bool StaysPending(DuelCode code) {
  return code == DuelCode::Offline || code == DuelCode::AccountChanged || code == DuelCode::NotReady;
}

bool IsRefusal(DuelCode code) { return code != DuelCode::Ok && !StaysPending(code); }

bool HintsUsedUp(DuelCode code) { return code == DuelCode::NothingToReveal; }

// The checks run from the most specific reason to the least. The state of the match is consulted
// only when the code has no term of its own.
std::string GuessRefusalTerm(const DuelMatchResult* result) {
  if (!result) return std::string(DuelMessages::For(DuelCode::Unknown).value_or(DuelMessages::Failed));
  // Comes before the lookup by code, because `Offline` alone does not tell a failing server from a
  // missing connection.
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

// The same code has two meanings: after at least one hint this round the player has reached the
// limit, while with none taken the code's general term applies.
std::string HintRefusalTerm(DuelCode code, int hintsThisRound) {
  if (code == DuelCode::NothingToReveal && hintsThisRound > 0) return std::string(DuelMessages::HintLimit);
  return std::string(DuelMessages::For(code).value_or(DuelMessages::Failed));
}

}  // namespace DuelMoves

DuelMovePatience::DuelMovePatience(std::function<double()> clock) : _clock(std::move(clock)) {
  _giveUpAt = Now() + Seconds;
}

// Only unanswered calls count against the patience. A timeout ends it at once, and a missing
// connection leaves the deadline as it was.
void DuelMovePatience::Saw(const DuelResult* result, double tookSeconds) {
  if (!result || result->Code != DuelCode::Offline) return;
  switch (result->NoAnswer) {
    case DuelNoAnswer::Timeout: _over = true; break;
    case DuelNoAnswer::ServerFailed:
      // A slow failure ends the wait by itself, without raising the count; quick ones end it when
      // the count reaches `ServerFailedTries`.
      if (tookSeconds > ServerFailedSeconds || ++_serverFailures >= ServerFailedTries) {
        _over = true;
      } else {
        // `min` lets a failure bring the deadline forward but not push it back, so a second quick
        // failure cannot buy more time than the first left.
        _giveUpAt = std::min(_giveUpAt, Now() + ServerFailedSeconds);
      }
      break;
    case DuelNoAnswer::NoConnection: break;
  }
}

namespace DuelPaidMoves {
namespace {

// Payments already on the device are found under this key; under another name they would no longer
// be read.
constexpr std::string_view StoreKey = "Duels.UnsentPayments";

// `payment` is an opaque value that lives in memory only. `refund` is the part that can be written
// out and survive the run.
struct KeptPayment {
  std::string matchId;
  DuelMoveKind move;
  int round;
  std::any payment;
  Refund refund;
};

/// A payment that an earlier run kept, as the store holds it.
struct StoredPayment {
  std::string matchId;
  DuelMoveKind move;
  int round;
  Refund refund;
};

// `kept` is keyed by the service's pending move id and `sending` by ticket, since a call still
// going out is tracked without such an id.
struct Memory {
  std::map<std::string, KeptPayment> kept;
  std::map<int, StoredPayment> sending;
  // Raised before use, so the first ticket is 1 and 0 stays free to mean "nothing noted".
  int lastTicket = 0;
  /// Read once, before this run keeps anything.
  std::vector<StoredPayment> earlier;
};

// The keys must match those `FromJson` reads. Enums are stored by name, so renaming a value makes
// the entries that hold the old name unreadable.
Json ToJson(const StoredPayment& stored) {
  Json entry = Json::Object({{"match", stored.matchId},
                             {"move", EnumName(stored.move)},
                             {"round", stored.round},
                             {"type", EnumName(stored.refund.type)},
                             {"amount", stored.refund.amount},
                             {"source", stored.refund.source}});
  if (const std::optional<DuelOffers>& offers = stored.refund.offersBefore) {
    entry.Set("offers", Json::Object({{"easy", offers->Easy},
                                      {"medium", offers->Medium},
                                      {"hard", offers->Hard},
                                      {"very_hard", offers->VeryHard}}));
  }
  return entry;
}

/// Offers that do not read whole are none: the refresh then shows nothing, and nothing is given back for it.
std::optional<DuelOffers> OffersFrom(const Json& offers) {
  DuelOffers read;
  // Each key is paired with the field it fills, so one missing word rejects the whole set. A
  // partial set could not be compared with the current offers.
  for (const auto& [name, tier] : {std::pair{"easy", &read.Easy}, std::pair{"medium", &read.Medium},
                                   std::pair{"hard", &read.Hard}, std::pair{"very_hard", &read.VeryHard}}) {
    const std::optional<std::string> word = offers[name].AsString();
    if (!word) return std::nullopt;
    *tier = *word;
  }
  return read;
}

/// Nothing of an entry that does not read whole: a refund is never guessed.
std::optional<StoredPayment> FromJson(const Json& entry) {
  const std::optional<std::string> match = entry["match"].AsString();
  const std::optional<DuelMoveKind> move = ParseEnum<DuelMoveKind>(entry["move"].AsString().value_or(""));
  const std::optional<int> round = entry["round"].AsInt();
  const std::optional<Game::ResourceType> type = ParseEnum<Game::ResourceType>(entry["type"].AsString().value_or(""));
  // A missing amount becomes 0 and is turned away by the check below, like any amount under 1.
  const int amount = entry["amount"].AsInt().value_or(0);
  if (!match || match->empty() || !move || !round || !type || amount < 1) return std::nullopt;
  return StoredPayment{
      *match, *move, *round, {*type, amount, entry["source"].AsString().value_or(""), OffersFrom(entry["offers"])}};
}

// An unreadable list counts as empty, while an unreadable entry is skipped alone and the others
// still load. Skipped entries are gone from the store after the next write.
std::vector<StoredPayment> ReadStore() {
  std::vector<StoredPayment> stored;
  const std::optional<Json> list = Json::TryParse(Prefs::GetString(StoreKey));
  if (!list || !list->IsArray()) return stored;
  for (const Json& entry : list->Items()) {
    if (std::optional<StoredPayment> payment = FromJson(entry)) stored.push_back(std::move(*payment));
  }
  return stored;
}

// Starting from the store matters because `WriteStore` replaces the whole list: without `earlier`
// filled, the first write would erase what the last run left.
PerRun<Memory> memory{[] { return Memory{.earlier = ReadStore()}; }};

std::map<std::string, KeptPayment>& Kept() { return memory->kept; }

/// The store holds what earlier runs left unsettled and what this run keeps now.
void WriteStore() {
  Json list = Json::Array();
  for (const StoredPayment& stored : memory->earlier) list.Push(ToJson(stored));
  for (const auto& [ticket, stored] : memory->sending) list.Push(ToJson(stored));
  for (const auto& [id, kept] : Kept()) {
    // A payment with nothing to refund stays in memory for `TakeAny`, but a later run could do
    // nothing with it.
    if (kept.refund.amount > 0) list.Push(ToJson({kept.matchId, kept.move, kept.round, kept.refund}));
  }
  if (list.Items().empty()) {
    Prefs::DeleteKey(StoreKey);
  } else {
    Prefs::SetString(StoreKey, list.Dump());
  }
}

// True means "give nothing back": either the round shows a trace of the move, or the move leaves
// no trace to look for.
bool Landed(const DuelRound& round, DuelMoveKind move) {
  switch (move) {
    case DuelMoveKind::Hint: return !round.Hints.empty();
    case DuelMoveKind::Dart: return !round.Darts.empty();
    // The word may be hidden from this player, so a round that has moved past Picking is proof
    // enough that one was set.
    case DuelMoveKind::SetWord: return !round.Word.empty() || round.Status != DuelRoundStatus::Picking;
    case DuelMoveKind::Refresh: break;
  }
  return true;  // nothing in the match tells, so nothing is given back
}

/// Only the offers read again can tell whether a refresh landed, and they are read while its round is picked.
bool WaitsForOffers(const StoredPayment& stored, const DuelMatch& match) {
  // Once the turn, the phase or the round has moved on, this turns false and the entry is settled
  // from the match alone.
  return stored.move == DuelMoveKind::Refresh && stored.refund.offersBefore && match.IsLive() && match.IsMyTurn &&
         match.Phase == DuelPhase::Pick && DuelMoves::PickRound(match) == stored.round;
}

void AddOnce(std::vector<std::string>& ids, const std::string& id) {
  if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
}

// Without a service there is no pending move, so `IsPending` and `Keep` answer false and `TakeAny`
// returns an empty value.
std::optional<std::string> PendingId(IDuelService* service, const std::string& matchId, DuelMoveKind move,
                                     const std::string& word, DuelTier tier) {
  return service ? service->PendingMoveId(matchId, move, word, tier) : std::nullopt;
}

}  // namespace

bool IsPending(IDuelService* service, const std::string& matchId, DuelMoveKind move, const std::string& word,
               DuelTier tier) {
  return PendingId(service, matchId, move, word, tier).has_value();
}

// False means nothing was stored, either because the service has no such move pending or because
// the payment is empty. A second payment under the same id replaces the first.
bool Keep(IDuelService* service, const std::string& matchId, DuelMoveKind move, int round, std::any payment,
          const std::string& word, DuelTier tier, const Refund& refund) {
  const std::optional<std::string> id = PendingId(service, matchId, move, word, tier);
  if (!id || !payment.has_value()) return false;
  Kept()[*id] = {matchId, move, round, std::move(payment), refund};
  WriteStore();
  return true;
}

std::any TakeAny(IDuelService* service, const std::string& matchId, DuelMoveKind move, const std::string& word,
                 DuelTier tier) {
  const std::optional<std::string> id = PendingId(service, matchId, move, word, tier);
  if (!id) return {};
  const auto kept = Kept().find(*id);
  if (kept == Kept().end()) return {};
  // Moved out before the erase, which destroys the entry holding it.
  std::any payment = std::move(kept->second.payment);
  Kept().erase(kept);
  WriteStore();
  return payment;
}

// Finds entries by match, move and round instead of by pending id, so it also works when the
// service no longer reports the move as pending. It does not check whether the move landed; that
// is up to the caller.
std::vector<std::any> UnlandedAny(const std::string& matchId, DuelMoveKind move, int round) {
  std::vector<std::any> payments;
  for (auto entry = Kept().begin(); entry != Kept().end();) {
    const KeptPayment& kept = entry->second;
    if (kept.matchId != matchId || kept.move != move || kept.round != round) {
      ++entry;
      continue;
    }
    payments.push_back(kept.payment);
    // `erase` returns the next entry, which is why the loop advances by hand.
    entry = Kept().erase(entry);
  }
  if (!payments.empty()) WriteStore();
  return payments;
}

// Written to the store before returning, so if the app dies while the call is out, the next run
// finds the payment among `earlier`. An amount under 1 gets ticket 0, which `Answered` accepts
// without effect.
int GoingOut(const std::string& matchId, DuelMoveKind move, int round, const Refund& refund) {
  if (refund.amount < 1) return 0;
  const int ticket = ++memory->lastTicket;
  memory->sending[ticket] = {matchId, move, round, refund};
  WriteStore();
  return ticket;
}

void Answered(int ticket) {
  if (memory->sending.erase(ticket) > 0) WriteStore();
}

bool HasEarlierRuns() { return !memory->earlier.empty(); }

std::vector<std::string> EarlierRunsMatches() {
  std::vector<std::string> ids;
  for (const StoredPayment& stored : memory->earlier) AddOnce(ids, stored.matchId);
  return ids;
}

// Covers earlier runs, calls still out and kept moves, naming each match once even if several
// payments belong to it.
std::vector<std::string> MatchesPaidFor() {
  std::vector<std::string> ids = EarlierRunsMatches();
  for (const auto& [ticket, stored] : memory->sending) AddOnce(ids, stored.matchId);
  for (const auto& [id, kept] : Kept()) {
    if (kept.refund.amount > 0) AddOnce(ids, kept.matchId);
  }
  return ids;
}

// Drops these entries without a refund. Payments of this run for the same match stay.
void ForgetEarlierRuns(const std::string& matchId) {
  if (std::erase_if(memory->earlier, [&](const StoredPayment& stored) { return stored.matchId == matchId; }) > 0) {
    WriteStore();
  }
}

// The predicate decides what leaves the list and collects refunds on the way. For a hint paid in
// round 3, a copy showing round 3 without hints removes the entry and returns its refund; with a
// hint there, the entry goes and nothing is returned.
std::vector<Refund> TakeEarlierRunsUnlanded(const DuelMatch& match) {
  std::vector<Refund> refunds;
  const std::size_t before = memory->earlier.size();
  std::erase_if(memory->earlier, [&](const StoredPayment& stored) {
    if (stored.matchId != match.Id || WaitsForOffers(stored, match)) return false;
    const DuelRound* round = DuelMoves::Round(&match, stored.round);
    // If the match is over and the round is not in it, the entry is dropped unrefunded, as nothing
    // can show whether the move landed.
    if (!round) return !match.IsLive();  // a live match shows the round in a later copy
    if (!Landed(*round, stored.move)) refunds.push_back(stored.refund);
    return true;
  });
  if (memory->earlier.size() != before) WriteStore();
  return refunds;
}

// Settles this run's kept hints and darts once their round can no longer take them. Words and
// refreshes are left for other calls to settle.
std::vector<Refund> TakeUnlandedOfRoundsOver(const DuelMatch& match) {
  std::vector<Refund> refunds;
  const std::size_t before = Kept().size();
  std::erase_if(Kept(), [&](const auto& entry) {
    const KeptPayment& kept = entry.second;
    if (kept.matchId != match.Id || (kept.move != DuelMoveKind::Hint && kept.move != DuelMoveKind::Dart)) return false;
    const DuelRound* round = DuelMoves::Round(&match, kept.round);
    // While the round is open the move may still be sent again under its pending id, so the
    // payment has to stay.
    if (round && !round->IsFinished() && match.IsLive()) return false;
    // The copy may simply not show the round yet. A payment for round 3 stays while the match is
    // at round 3 and goes once it reaches 4.
    if (!round && match.IsLive() && match.Round <= kept.round) return false;
    if (round && !Landed(*round, kept.move) && kept.refund.amount > 0) refunds.push_back(kept.refund);
    return true;
  });
  if (Kept().size() != before) WriteStore();
  return refunds;
}

// Calls in `sending` are not counted, as they are still waiting for their answer.
bool HasUnsettled() { return !memory->earlier.empty() || !Kept().empty(); }

std::vector<Refund> TakeEarlierRunsUnrefreshed(const std::string& matchId, int round, const DuelOffers& offers) {
  std::vector<Refund> refunds;
  const std::size_t before = memory->earlier.size();
  std::erase_if(memory->earlier, [&](const StoredPayment& stored) {
    if (stored.matchId != matchId || stored.move != DuelMoveKind::Refresh || stored.round != round) return false;
    // Unchanged offers mean the refresh did not happen, so it is refunded. An entry stored without
    // offers equals nothing here and is removed with no refund.
    if (stored.refund.offersBefore == offers) refunds.push_back(stored.refund);
    return true;
  });
  if (memory->earlier.size() != before) WriteStore();
  return refunds;
}

// The word that was set tells which offers were in force. If the Easy offer before the refresh was
// "apple" and "apple" was set as Easy, the refresh had not landed and is refunded.
std::vector<Refund> TakeRefreshesOfRoundSet(const std::string& matchId, int round, DuelTier tier,
                                            const std::string& word) {
  std::vector<Refund> refunds;
  const auto settled = [&](const std::string& ofMatch, DuelMoveKind move, int ofRound, const Refund& refund) {
    if (ofMatch != matchId || move != DuelMoveKind::Refresh || ofRound != round) return false;
    // `For` gives nothing for None and Custom, which never equals a word, so a custom word brings
    // no refund.
    if (refund.offersBefore && refund.offersBefore->For(tier) == word) refunds.push_back(refund);
    return true;
  };
  // Both lists are counted together so that one write covers changes in either.
  const std::size_t before = memory->earlier.size() + Kept().size();
  std::erase_if(memory->earlier, [&](const StoredPayment& stored) {
    return settled(stored.matchId, stored.move, stored.round, stored.refund);
  });
  std::erase_if(Kept(), [&](const auto& entry) {
    const KeptPayment& kept = entry.second;
    return settled(kept.matchId, kept.move, kept.round, kept.refund);
  });
  if (memory->earlier.size() + Kept().size() != before) WriteStore();
  return refunds;
}

}  // namespace DuelPaidMoves

namespace DuelSession {
namespace {

struct State {
  std::optional<DuelMatch> match;
  DuelRoundMode mode = DuelRoundMode::Guess;
  // Raised by each `Begin` and left alone by `End`, so it identifies one play session even when
  // the same match is opened twice.
  int generation = 0;
};

PerRun<State> state;

State& Session() { return *state; }

}  // namespace

// Refers to the held match itself, which `Begin`, `Update` and `End` change; copy it to keep a
// state across those calls.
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
  // Late answers must not turn the match back: holding version 7, a copy at 6 is ignored while 7
  // and 8 are taken. Another match's copy is ignored too, as is any copy when no match is held.
  if (held && held->Id == match.Id && match.Version >= held->Version) held = match.Clone();
}

void SetMode(DuelRoundMode mode) { Session().mode = mode; }
void End() { Session().match.reset(); }

// Lets a holder of an old generation clean up late: ending generation 4 does nothing once 5 has
// begun.
void EndIf(int generation) {
  if (Session().generation == generation) End();
}

// Nothing means there is no round to show: the match is not live, has no opponent yet, or waits on
// a word being picked.
std::optional<DuelRoundMode> RoundModeFor(const DuelMatch* match, const DuelLobby::RoundReplayed& roundReplayed) {
  if (!match || !match->IsLive() || !match->OpponentPlayer()) return std::nullopt;
  if (match->IsMyTurn) {
    // Asked before the phase, so a due replay comes first whether the player's turn is to pick or
    // to guess.
    if (DuelLobby::NeedsReplay(*match, roundReplayed)) return DuelRoundMode::Replay;
    return match->Phase == DuelPhase::Guess ? std::optional(DuelRoundMode::Guess) : std::nullopt;
  }
  if (match->Phase == DuelPhase::Guess && match->AmISetter()) return DuelRoundMode::Watch;
  return std::nullopt;
}

}  // namespace DuelSession

namespace DuelReplayStore {
namespace {

// An unset optional means "not read yet", unlike an empty list, which means that no replay is
// stored.
PerRun<std::optional<std::vector<std::string>>> loadedEntries;

std::optional<std::vector<std::string>>& Loaded() { return *loadedEntries; }

std::vector<std::string>& Entries() {
  if (!Loaded()) {
    const std::string stored = Prefs::GetString(Key);
    Loaded() = stored.empty() ? std::vector<std::string>{} : Text::Split(stored, "|");
  }
  return *Loaded();
}

// Round 3 of match "m1" becomes "m1#3". Entries are joined with "|", so an id containing that
// character would be split on reading.
std::string EntryOf(const std::string& matchId, int round) { return matchId + "#" + std::to_string(round); }

}  // namespace

bool Replayed(const std::string& matchId, int round) {
  return std::ranges::find(Entries(), EntryOf(matchId, round)) != Entries().end();
}

void MarkReplayed(const std::string& matchId, int round) {
  if (matchId.empty() || round < 1 || Replayed(matchId, round)) return;
  std::vector<std::string>& entries = Entries();
  entries.push_back(EntryOf(matchId, round));
  // New entries go to the end, so cutting from the front drops the oldest and leaves the newest
  // `Keep`.
  if (entries.size() > Keep) entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(Keep));
  Prefs::SetString(Key, Text::Join(entries, "|"));
}

// Clears the copy in memory, not the stored list; the next lookup reads the store again.
void Forget() { Loaded().reset(); }

}  // namespace DuelReplayStore

}  // namespace Brackenhold::Duels::Core
