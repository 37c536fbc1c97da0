/*
 * Turns the matches client's records and codes into the duel's own, and a few duel values back
 * into what the client sends. ToDuel is the main path: it fills the fields that map straight
 * across, adds the seats, then lets ReadOutcome and ReadBlock write into the same DuelMatch. The
 * smaller converters serve that path and can also be called alone. Enum numbers are range-checked
 * before a cast, so a number the duel has no name for becomes a fallback such as Unknown or None.
 * The functions share no state, and each result depends on its arguments alone.
 */
#include "duels/service/pelm_duel_mapping.h"

#include <array>

#include "backend/matches/logic/match_codes.h"

namespace Brackenhold::Duels::PelmDuelMapping {
namespace {

using namespace Core;

// The table is indexed by the client's number less one, so its order must follow the client's
// enum. Client value 2 gives index 1, Open; 0 gives index -1 and 6 gives index 5, and both fall
// outside to Unknown.
DuelStatus StatusOf(Wire::MatchStatus status) {
  constexpr std::array kByClientValue = {DuelStatus::Invited, DuelStatus::Open, DuelStatus::Active, DuelStatus::Ended,
                                         DuelStatus::Expired};
  const int index = static_cast<int>(status) - 1;
  return index >= 0 && index < static_cast<int>(kByClientValue.size()) ? kByClientValue[index] : DuelStatus::Unknown;
}

/// The client's numbers from 2 on are the duel's from 1 on; below, there is nothing to say.
template <class Duel, class Client>
Duel Shifted(Client value, int first, int last, Duel none) {
  // Both bounds are inclusive and in the client's numbering. With bounds 2 and 4, client 2 becomes
  // duel 1 and client 4 becomes duel 3, while 1 or 5 gives the fallback. The cast is unchecked, so
  // last must not exceed what the duel enum names.
  const int number = static_cast<int>(value);
  return number >= first && number <= last ? static_cast<Duel>(number - 1) : none;
}

DuelPhase PhaseOf(Wire::WordDuelPhase phase) {
  if (phase == Wire::WordDuelPhase::Pick) return DuelPhase::Pick;
  return phase == Wire::WordDuelPhase::Guess ? DuelPhase::Guess : DuelPhase::None;
}

DuelSeat SeatOf(const Wire::MatchSeat& seat) {
  // Absent round scores become an empty list here, so a seat no longer shows whether the stat was
  // missing or empty; RoundScores itself keeps that difference.
  return {.Index = seat.index,
          .Player = seat.player ? Player(&*seat.player) : std::nullopt,
          .Score = seat.score,
          .GuessTotal = Wire::WordDuelMatch::GuessTotal(&seat.stats),
          .RoundsPlayed = Wire::WordDuelMatch::RoundsPlayed(&seat.stats),
          .RoundScores = RoundScores(&seat.stats).value_or(std::vector<int>{}),
          .IsMe = seat.is_me,
          .IsBot = seat.is_bot};
}

/// An explicit null keeps the record's defaults; a block that leaves the member out carries zeros.
bool IsNullMember(const Wire::Match& match, std::string_view member) {
  // Asks the raw JSON rather than the typed view. A missing block or a missing member answers
  // false, so only a member that is present and null counts.
  const Json* block = match.Extra.Find(PelmSdkNames::WordDuel);
  const Json* value = block ? block->Find(member) : nullptr;
  return value && value->IsNull();
}

// Runs on a DuelMatch that ToDuel has already filled, and returns without touching it when the
// match has no word-duel block.
void ReadBlock(const Wire::Match& match, DuelMatch& duel) {
  const std::shared_ptr<const Wire::WordDuelView> block = Wire::WordDuelMatch::WordDuel(&match);
  if (!block) return;
  // Zero or a negative number counts as unset and takes the rule's default, so later code never
  // gets an empty word length or guess limit from the block.
  duel.WordLength = block->word_length > 0 ? block->word_length : DuelRules::WordLength;
  duel.MaxGuesses = block->max_guesses > 0 ? block->max_guesses : DuelRules::MaxGuesses;
  duel.WordsEach = block->words_each;
  duel.RoundsTogether = block->rounds_together;
  duel.Current = block->current ? Round(&*block->current) : std::nullopt;
  duel.LastRound = block->last_round ? Round(&*block->last_round) : std::nullopt;
  // Replaces the round number ToDuel copied from the match. The running round wins, then the last
  // finished one, then the match's own: with no current round, a last round of 3 and a match round
  // of 4, the duel says 3.
  duel.Round = duel.Current ? duel.Current->Number : duel.LastRound ? duel.LastRound->Number : match.round;
  // Skipping the assignment is what keeps the defaults: copying from the typed block would
  // overwrite them with its values.
  if (!IsNullMember(match, "unlocks")) {
    duel.Unlocks = {.VeryHard = block->unlocks.very_hard,
                    .Custom = block->unlocks.custom,
                    .VeryHardAfter = block->unlocks.very_hard_after,
                    .CustomAfter = block->unlocks.custom_after};
  }
  if (!IsNullMember(match, "prices")) {
    duel.Prices = {
        .VeryHard = block->prices.very_hard, .Custom = block->prices.custom, .Refresh = block->prices.refresh};
  }
}

void ReadOutcome(const Wire::Match& match, DuelMatch& duel) {
  const std::optional<Wire::MatchOutcome> outcome = match.Outcome();
  duel.HasResult = outcome.has_value();
  if (!outcome) return;
  const std::vector<int> winners = outcome->Winners();
  // A winner seat is set only when exactly one seat won. With none or several it keeps its
  // default, so read it together with HasResult.
  if (winners.size() == 1) duel.WinnerSeat = winners.front();
  duel.ForfeitSeat = outcome->ForfeitSeat;
  duel.PairAtEnd = outcome->Pair ? Pair(&*outcome->Pair, &match) : std::nullopt;
  // Rewards are keyed by seat, and only the signed-in player's entry is taken; without one the
  // duel's Reward stays as it was.
  if (const auto reward = outcome->Rewards.find(match.my_seat); reward != outcome->Rewards.end()) {
    duel.Reward = reward->second;
  }
}

}  // namespace

std::optional<DuelMatch> ToDuel(const Wire::Match* match) {
  // The id is what the service later uses to address the match, so a record without one gives no
  // duel at all.
  if (!match || match->id.empty()) return std::nullopt;
  const Wire::MatchOrigin origin = match->Origin();
  // Designated initializers must follow the declaration order of DuelMatch, so a new field has to
  // be placed here where the struct has it. Language is narrowed to two values: "fa" stays, and
  // anything else, an empty string included, becomes "en".
  DuelMatch duel{.Id = match->id,
                 .Language = match->language == "fa" ? "fa" : "en",
                 .Origin = origin == Wire::MatchOrigin::Friend   ? DuelOrigin::Friend
                           : origin == Wire::MatchOrigin::Random ? DuelOrigin::Random
                                                                 : DuelOrigin::Unknown,
                 .Status = StatusOf(match->Status()),
                 .EndReason = Shifted(match->EndReason(), 2, 7, DuelEndReason::None),
                 .Version = match->version,
                 .MySeat = match->my_seat,
                 .TurnSeat = match->turn_seat,
                 .Phase = PhaseOf(Wire::WordDuelMatch::DuelPhase(match)),
                 .IsMyTurn = match->is_my_turn,
                 .TurnStartedAt = match->TurnStartedAt(),
                 .CreatedAt = match->CreatedAt(),
                 .UpdatedAt = match->UpdatedAt(),
                 .EndedAt = match->EndedAt(),
                 .Round = match->round,
                 .Streak = match->streak,
                 .BestStreak = match->best_streak,
                 .OpponentPresence = Presence(match->OpponentPresence()),
                 .PollSeconds = match->poll_seconds,
                 .PollSecondsPlaying = match->poll_seconds_playing,
                 .Pair = match->pair_record ? Pair(&*match->pair_record, match) : std::nullopt,
                 .Fee = match->fee ? Fee(&*match->fee) : std::nullopt,
                 .Follows = match->follows,
                 .MovedTo = match->moved_to,
                 .Flow = Flow(match->Flow()),
                 .SharedSeat = match->shared_seat,
                 .NudgeAllowed = match->nudge && match->nudge->allowed,
                 .NudgeNextAt = match->nudge ? match->nudge->NextAt() : std::nullopt,
                 .Unseen = match->unseen,
                 .FillBy = match->FillBy()};
  for (const Wire::MatchSeat& seat : match->seats) duel.Seats.push_back(SeatOf(seat));
  ReadOutcome(*match, duel);
  ReadBlock(*match, duel);
  return duel;
}

std::optional<DuelPlayer> Player(const Wire::MatchProfile* profile) {
  if (!profile) return std::nullopt;
  return DuelPlayer{.Uuid = profile->uuid,
                    .PublicId = profile->public_id,
                    .Name = profile->name,
                    .Username = profile->username,
                    .AvatarAsset = profile->avatar_asset};
}

// Guesses and hints are appended in the client's order. A round status outside 2 to 4 reads as
// Picking.
std::optional<DuelRound> Round(const Wire::WordDuelRound* round) {
  if (!round) return std::nullopt;
  DuelRound duel{.Number = round->number,
                 .SetterSeat = round->setter_seat,
                 .GuesserSeat = round->guesser_seat,
                 .Status = Shifted(round->Status(), 2, 4, DuelRoundStatus::Picking),
                 .Tier = Tier(round->Tier()),
                 .Word = round->word,
                 .Darts = round->darts,
                 .Score = round->score,
                 .StartedAt = round->StartedAt(),
                 .FinishedAt = round->FinishedAt()};
  for (const Wire::WordGuess& guess : round->guesses) duel.Guesses.push_back({guess.word, guess.pattern});
  for (const Wire::RevealedLetter& hint : round->hints) duel.Hints.push_back({hint.index, hint.letter});
  return duel;
}

std::optional<DuelPairRecord> Pair(const Wire::MatchPairRecord* record, const Wire::Match* match) {
  if (!record || !match) return std::nullopt;
  // Assumes two seats numbered 0 and 1, so seat 0 faces seat 1. The loop replaces the guess with
  // the first listed seat that is not ours, and the guess stands when no such seat is listed.
  int theirs = 1 - match->my_seat;
  for (const Wire::MatchSeat& seat : match->seats) {
    if (seat.index != match->my_seat) {
      theirs = seat.index;
      break;
    }
  }
  const Wire::MatchPairSide mine = record->Side(match->my_seat);
  const Wire::MatchPairSide other = record->Side(theirs);
  return DuelPairRecord{.MyWins = mine.wins,
                        .TheirWins = other.wins,
                        .Draws = record->draws,
                        .MyForfeits = mine.forfeits,
                        .TheirForfeits = other.forfeits,
                        .Rounds = record->rounds};
}

std::optional<DuelFee> Fee(const Wire::MatchFee* fee) {
  if (!fee) return std::nullopt;
  // The fee statuses share their numbers with the duel's, so 0 to 7 are cast without a shift.
  const int status = static_cast<int>(fee->Status());
  return DuelFee{.Item = fee->item,
                 .Amount = fee->amount,
                 .Status = status >= 0 && status <= 7 ? static_cast<DuelFeeStatus>(status) : DuelFeeStatus::Unknown,
                 .CarriedFrom = fee->carried_from};
}

std::optional<std::vector<int>> RoundScores(const Wire::MatchSeatStats* stats) {
  // None means the stat is absent, while an empty list means it is there without scores.
  if (!stats || !stats->Has(PelmSdkNames::RoundScores)) return std::nullopt;
  return stats->Numbers(PelmSdkNames::RoundScores);
}

DuelStartFlow Flow(Wire::MatchFlow flow) {
  const int number = static_cast<int>(flow);
  return number >= 0 && number <= 6 ? static_cast<DuelStartFlow>(number) : DuelStartFlow::Unknown;
}

DuelCode Code(const Wire::MatchesResult* result) {
  // The word duel's own code is asked first and wins when it is known; the general match code is
  // used only when it is not.
  if (const Wire::WordDuelCode word = Wire::WordDuelNames::CodeOf(result); word != Wire::WordDuelCode::Unknown) {
    return Known(static_cast<int>(word));
  }
  if (!result) return DuelCode::Unknown;
  return Code(result->Code());
}

DuelCode Code(Wire::MatchCode code) {
  return code == Wire::MatchCode::Unknown ? DuelCode::Unknown : Known(static_cast<int>(code));
}

DuelCode Known(int number) {
  // Must come before the enum test, which would let MatchesBanned through as an ordinary member.
  if (number == static_cast<int>(DuelCode::MatchesBanned)) return DuelCode::MatchesOff;
  if (number < 0) return DuelCode::Unknown;
  const auto code = static_cast<DuelCode>(number);
  // A number the duel enum lacks becomes Unknown, so a new client code needs a DuelCode with the
  // same number before callers can see it.
  return IsEnumMember(code) ? code : DuelCode::Unknown;
}

DuelPresence Presence(Wire::MatchPresence presence) { return Shifted(presence, 2, 4, DuelPresence::Offline); }

// No presence and Offline both go out as Unknown.
Wire::MatchPresence Presence(std::optional<DuelPresence> presence) {
  if (presence == DuelPresence::Watching) return Wire::MatchPresence::Watching;
  if (presence == DuelPresence::Playing) return Wire::MatchPresence::Playing;
  return Wire::MatchPresence::Unknown;
}

// Undoes the outgoing Presence for the two values that one sends: Playing comes back as Playing,
// and the rest come back as none.
std::optional<DuelPresence> Sent(Wire::MatchPresence presence) {
  if (presence == Wire::MatchPresence::Playing) return DuelPresence::Playing;
  if (presence == Wire::MatchPresence::Watching) return DuelPresence::Watching;
  return std::nullopt;
}

// Tiers use the same numbers 1 to 5 on both sides, unshifted, so tier 3 stays 3 in either
// direction. Both enums must keep their order for the casts to hold.
Wire::WordTier Tier(DuelTier tier) {
  const int number = static_cast<int>(tier);
  return number >= 1 && number <= 5 ? static_cast<Wire::WordTier>(number) : Wire::WordTier::Unknown;
}

DuelTier Tier(Wire::WordTier tier) {
  const int number = static_cast<int>(tier);
  return number >= 1 && number <= 5 ? static_cast<DuelTier>(number) : DuelTier::None;
}

std::string ReasonName(DuelReportReason reason) {
  // Word has its own literal, while the others take their names from the client. A reason without
  // a case is reported as Other.
  switch (reason) {
    case DuelReportReason::Word: return "word";
    case DuelReportReason::Name: return Wire::MatchesNames::ReportReasonName(Wire::MatchReportReason::Name);
    case DuelReportReason::Behaviour: return Wire::MatchesNames::ReportReasonName(Wire::MatchReportReason::Behaviour);
    default: return Wire::MatchesNames::ReportReasonName(Wire::MatchReportReason::Other);
  }
}

}  // namespace Brackenhold::Duels::PelmDuelMapping
