// How the lobby orders, sections and labels matches, and how long ago a card's match changed. Nothing here draws.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "duels/core/duel_records.h"

namespace Brackenhold::Duels::Core {

enum class DuelLobbySection { YourTurn = 0, TheirTurn = 1, Finished = 2 };
LURBIN_ENUM_NAMES(DuelLobbySection, YourTurn, TheirTurn, Finished);
enum class DuelCardPhase {
  YourTurn = 0,
  SeeResults = 1,
  IsGuessing = 2,
  PickingWord = 3,
  WaitingForOpponent = 4,
  Finished = 5
};
LURBIN_ENUM_NAMES(DuelCardPhase, YourTurn, SeeResults, IsGuessing, PickingWord, WaitingForOpponent, Finished);

namespace DuelLobby {

/// Whether the replay store knows that round of that match as replayed.
using RoundReplayed = std::function<bool(const std::string& matchId, int round)>;

/// The player's turns first, then the other live matches, then the rest; newest first within each, then by id.
std::vector<DuelMatch> Sort(std::vector<DuelMatch> matches);
int YourTurnCount(const std::vector<DuelMatch>& matches);
DuelLobbySection SectionOf(const DuelMatch* match);
std::string_view SectionTerm(DuelLobbySection section);
/// The opponent finished guessing the player's word and the player has not seen it yet: the round is replayed first.
bool NeedsReplay(const DuelMatch& match, const RoundReplayed& roundReplayed = {});
DuelCardPhase PhaseOf(const DuelMatch* match, const RoundReplayed& roundReplayed = {});
std::string PhaseTerm(DuelCardPhase phase, const DuelMatch* match);
/// A finished card's result.
std::string_view EndTerm(const DuelMatch* match);
std::optional<int> LeaderSeat(const DuelMatch* match);
/// The time a card shows.
std::optional<DateTime> ActivityAt(const DuelMatch* match);
/// Empty below 1, "99+" from 100.
std::string BadgeText(int count);

}  // namespace DuelLobby

namespace DuelTimeAgo {

struct Label {
  std::string_view term;
  /// For the term's "value".
  int value = 0;
};

Label Format(std::optional<DateTime> at, DateTime now);

}  // namespace DuelTimeAgo

}  // namespace Brackenhold::Duels::Core
