// Which words of praise a moment of a duel earns.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "duels/core/duel_records.h"
#include "engine/core/enum_names.h"

namespace Brackenhold::Duels::Core {

// Ties the moments worth praising to the terms that can voice them. ForRow and ForMatch turn the
// state of a duel into one moment or none, and TermsFor turns a moment into its candidate terms by
// filtering one constant table. Nothing here keeps state or chooses among the candidates, so that
// choice is left to the caller.
enum class DuelComplimentMoment { GoodGuess, QuickSolve, LastGuessSolve, OpponentMissed, MatchWon };
// Repeats the enumerators in their declared order. The two lists are written by hand, so a moment
// added to the enum has to be added here as well.
LURBIN_ENUM_NAMES(DuelComplimentMoment, GoodGuess, QuickSolve, LastGuessSolve, OpponentMissed, MatchWon);

// One row holds one term, not one moment: GoodGuess takes six rows and MatchWon four. It stays a
// plain aggregate so that the table can be built at compile time, and the table's braces rely on
// the order of these two fields.
struct DuelComplimentRow {
  DuelComplimentMoment moment;
  // Does not own its text. The table's rows point at string literals, which live as long as the
  // program; a row made from a temporary string would dangle.
  std::string_view term;
};

namespace DuelCompliments {

/// The compliment table, in its order; the Persian and English texts of its terms are in the duel terms.
inline constexpr std::array Translations{
    DuelComplimentRow{DuelComplimentMoment::GoodGuess, "Duels/Compliment/GoodGuess/Sharp"},
    DuelComplimentRow{DuelComplimentMoment::GoodGuess, "Duels/Compliment/GoodGuess/WhatAGuess"},
    DuelComplimentRow{DuelComplimentMoment::GoodGuess, "Duels/Compliment/GoodGuess/Calculated"},
    DuelComplimentRow{DuelComplimentMoment::GoodGuess, "Duels/Compliment/GoodGuess/PowerMove"},
    DuelComplimentRow{DuelComplimentMoment::GoodGuess, "Duels/Compliment/GoodGuess/BigBrain"},
    DuelComplimentRow{DuelComplimentMoment::GoodGuess, "Duels/Compliment/GoodGuess/OnTheTrail"},
    DuelComplimentRow{DuelComplimentMoment::QuickSolve, "Duels/Compliment/QuickSolve/NoBreathingRoom"},
    DuelComplimentRow{DuelComplimentMoment::QuickSolve, "Duels/Compliment/QuickSolve/Lightning"},
    DuelComplimentRow{DuelComplimentMoment::QuickSolve, "Duels/Compliment/QuickSolve/Surprise"},
    DuelComplimentRow{DuelComplimentMoment::QuickSolve, "Duels/Compliment/QuickSolve/MindReader"},
    DuelComplimentRow{DuelComplimentMoment::QuickSolve, "Duels/Compliment/QuickSolve/AlreadySolved"},
    DuelComplimentRow{DuelComplimentMoment::QuickSolve, "Duels/Compliment/QuickSolve/Incredible"},
    DuelComplimentRow{DuelComplimentMoment::LastGuessSolve, "Duels/Compliment/LastGuessSolve/LastSecond"},
    DuelComplimentRow{DuelComplimentMoment::LastGuessSolve, "Duels/Compliment/LastGuessSolve/WhatASave"},
    DuelComplimentRow{DuelComplimentMoment::LastGuessSolve, "Duels/Compliment/LastGuessSolve/FoughtToTheEnd"},
    DuelComplimentRow{DuelComplimentMoment::LastGuessSolve, "Duels/Compliment/LastGuessSolve/Clutch"},
    DuelComplimentRow{DuelComplimentMoment::LastGuessSolve, "Duels/Compliment/LastGuessSolve/FinalShot"},
    DuelComplimentRow{DuelComplimentMoment::LastGuessSolve, "Duels/Compliment/LastGuessSolve/LastChance"},
    DuelComplimentRow{DuelComplimentMoment::OpponentMissed, "Duels/Compliment/OpponentMissed/GreatPick"},
    DuelComplimentRow{DuelComplimentMoment::OpponentMissed, "Duels/Compliment/OpponentMissed/Thinking"},
    DuelComplimentRow{DuelComplimentMoment::OpponentMissed, "Duels/Compliment/OpponentMissed/ToughOne"},
    DuelComplimentRow{DuelComplimentMoment::OpponentMissed, "Duels/Compliment/OpponentMissed/DidTheTrick"},
    DuelComplimentRow{DuelComplimentMoment::OpponentMissed, "Duels/Compliment/OpponentMissed/Challenge"},
    DuelComplimentRow{DuelComplimentMoment::OpponentMissed, "Duels/Compliment/OpponentMissed/SecretSafe"},
    DuelComplimentRow{DuelComplimentMoment::MatchWon, "Duels/Compliment/MatchWon/YourDuel"},
    DuelComplimentRow{DuelComplimentMoment::MatchWon, "Duels/Compliment/MatchWon/WhatAWin"},
    DuelComplimentRow{DuelComplimentMoment::MatchWon, "Duels/Compliment/MatchWon/Champion"},
    DuelComplimentRow{DuelComplimentMoment::MatchWon, "Duels/Compliment/MatchWon/WellPlayed"},
};

/// Never empty for a moment of the table.
inline std::vector<std::string_view> TermsFor(DuelComplimentMoment moment) {
  // A new vector on each call, but its views still point at the table's literals, so it can be
  // kept without keeping anything else alive.
  std::vector<std::string_view> terms;
  // Goes through the whole table instead of stopping when the moment changes, so the rows of one
  // moment need not stand together. The terms come out in table order.
  for (const DuelComplimentRow& row : Translations) {
    if (row.moment == moment) terms.push_back(row.term);
  }
  // A moment without a row would give an empty vector, so code that indexes into the result
  // depends on the table covering that moment.
  return terms;
}

/// The moment that the guess row just revealed earns (rows counted from 1), if any.
std::optional<DuelComplimentMoment> ForRow(const DuelMatch* match, DuelRoundMode mode, const DuelRound* round,
                                           int rowsShown);
/// A match the player won.
std::optional<DuelComplimentMoment> ForMatch(const DuelMatch* match);

}  // namespace DuelCompliments
}  // namespace Brackenhold::Duels::Core
