// Between the matches client's records and the duel's own: a word-duel match becomes a duel match, an answer's code a
// duel code, and the duel's presence, tiers and report reasons become what the client sends. Nothing is kept here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/matches/logic/match.h"
#include "backend/matches/logic/matches_results.h"
#include "backend/matches/logic/word_duel.h"
#include "duels/core/duel_records.h"

namespace Brackenhold::Duels {

namespace PelmSdkNames {
inline constexpr std::string_view WordDuel = "word_duel";
inline constexpr std::string_view RoundScores = "round_scores";
/// The service keeps this many of a seat's latest round scores.
inline constexpr int RoundScoresKept = 20;
}  // namespace PelmSdkNames

namespace PelmDuelMapping {

namespace Wire = Pelm::Matches::Logic;

/// None for a match without an id.
std::optional<Core::DuelMatch> ToDuel(const Wire::Match* match);
std::optional<Core::DuelPlayer> Player(const Wire::MatchProfile* profile);
std::optional<Core::DuelRound> Round(const Wire::WordDuelRound* round);
/// From the signed-in player's side of the match.
std::optional<Core::DuelPairRecord> Pair(const Wire::MatchPairRecord* record, const Wire::Match* match);
std::optional<Core::DuelFee> Fee(const Wire::MatchFee* fee);
std::optional<std::vector<int>> RoundScores(const Wire::MatchSeatStats* stats);
Core::DuelStartFlow Flow(Wire::MatchFlow flow);
Core::DuelCode Code(const Wire::MatchesResult* result);
Core::DuelCode Code(Wire::MatchCode code);
/// A banned player sees duels as switched off.
Core::DuelCode Known(int number);
Core::DuelPresence Presence(Wire::MatchPresence presence);
/// What a read reports of the reader: only watching and playing are said.
Wire::MatchPresence Presence(std::optional<Core::DuelPresence> presence);
/// What a poller reported, back in the duel's terms.
std::optional<Core::DuelPresence> Sent(Wire::MatchPresence presence);
Wire::WordTier Tier(Core::DuelTier tier);
Core::DuelTier Tier(Wire::WordTier tier);
std::string ReasonName(Core::DuelReportReason reason);

}  // namespace PelmDuelMapping
}  // namespace Brackenhold::Duels
