/*
 * Judges a duel from the player's own seat and answers with the praise it earns, or nothing.
 * ForRow looks only at the last row shown, so it can be asked again after each reveal; ForMatch
 * waits for the match to be over and leaves the choice of winner to the lobby's LeaderSeat.
 */
#include "duels/core/duel_compliments.h"

#include <algorithm>

#include "duels/core/duel_lobby.h"

namespace Brackenhold::Duels::Core::DuelCompliments {
namespace {

/// At least half of the row's letters are in the word.
bool IsWarm(std::string_view pattern) {
  const auto found = std::ranges::count_if(pattern, [](char mark) { return mark != DuelPattern::Absent; });
  // Doubling avoids a rounded half: of 5 letters, 2 found gives 4 and stays cold, 3 gives 6 and is
  // warm.
  return 2 * static_cast<std::size_t>(found) >= pattern.size();
}

}  // namespace

std::optional<DuelComplimentMoment> ForRow(const DuelMatch* match, DuelRoundMode mode, const DuelRound* round,
                                           int rowsShown) {
  if (!match || !round || rowsShown < 1 || static_cast<int>(round->Guesses.size()) < rowsShown) return std::nullopt;
  const bool isLastRow = rowsShown == static_cast<int>(round->Guesses.size());
  if (mode != DuelRoundMode::Guess) {
    const bool theyMissedMyWord =
        round->GuesserSeat != match->MySeat && isLastRow && round->Status == DuelRoundStatus::Missed;
    return theyMissedMyWord ? std::optional(DuelComplimentMoment::OpponentMissed) : std::nullopt;
  }
  const std::string& pattern = round->Guesses[static_cast<std::size_t>(rowsShown - 1)].Pattern;
  if (round->GuesserSeat != match->MySeat || pattern.empty()) return std::nullopt;
  if (DuelPattern::IsSolved(pattern)) {
    // Tested before the quick solve, so with MaxGuesses of 2 a solve on row 2 is a LastGuessSolve.
    if (rowsShown == match->MaxGuesses) return DuelComplimentMoment::LastGuessSolve;
    return rowsShown <= 2 ? DuelComplimentMoment::QuickSolve : DuelComplimentMoment::GoodGuess;
  }
  // A finished round that ends unsolved earns no praise, however warm its last row.
  if (isLastRow && round->IsFinished()) return std::nullopt;
  return IsWarm(pattern) ? std::optional(DuelComplimentMoment::GoodGuess) : std::nullopt;
}

std::optional<DuelComplimentMoment> ForMatch(const DuelMatch* match) {
  if (!match || !match->IsOver() || DuelLobby::LeaderSeat(match) != match->MySeat) return std::nullopt;
  return DuelComplimentMoment::MatchWon;
}

}  // namespace Brackenhold::Duels::Core::DuelCompliments
