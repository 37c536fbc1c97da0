// Matches that this device still owes a settlement and that the lobby no longer lists: a heart paid here whose match
// may owe it back, or what an earlier run paid for a move that went out without an answer. An ended match leaves the
// list after some days and a deleted one at once, so a game away for longer would keep them owed for good; each is
// read by itself, once a run, and its copy settles as a listed one does. Only the player that the lobby listed the
// match for reads it: the stored fees and payments are the device's, whoever signs in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Brackenhold::Duels::Ui::DuelUnlistedMatches {

/// The account each owed match was listed for, as a JSON object of match ids.
inline constexpr std::string_view OwnersKey = "Duels.OwedMatches";

/// After the first scene: each change of the hub notes whose the owed matches it holds are, and once a lobby read has
/// come back, reads those of the signed-in player that it does not hold.
void Hook();
void OnHubChanged();
/// The signed-in player's owed matches that the hub does not hold.
std::vector<std::string> Unlisted();

}  // namespace Brackenhold::Duels::Ui::DuelUnlistedMatches
