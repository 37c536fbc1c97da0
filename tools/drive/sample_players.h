// Another player as the gallery and the tests show one: far into the game, on a board, with a published profile.
#pragma once

#include <cstdint>
#include <string>

#include "cloud_save/public_profile/public_profile_model.h"
#include "game/statistics/stats_save_data_model.h"
#include "social/leaderboards/boards/leaderboard_model.h"

namespace Brackenhold::Drive::SamplePlayers {

/// The player's row on a board, with the shipped fox avatar.
Social::Leaderboards::LeaderboardProfileModel BoardRow(std::string name, int rank, std::int64_t score);
/// What that player published: 1,234 wins at 87.5%, a best streak of 21, 4,800 cups, 3.4 guesses on average, two
/// gold and five bronze weekly medals.
CloudSave::PublicProfile::PublicProfileModel Published(const Social::Leaderboards::LeaderboardProfileModel& row);
/// The games a player has played: sixteen wins in one to seven guesses, and a loss.
Game::StatsSaveDataModel Statistics();

}  // namespace Brackenhold::Drive::SamplePlayers
