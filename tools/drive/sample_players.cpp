/*
 * Builds made-up player values in memory and touches no store. A published profile takes its id
 * and name from the board row it is given, so the two agree; the statistics stand alone.
 */
#include "drive/sample_players.h"

namespace Brackenhold::Drive::SamplePlayers {

Social::Leaderboards::LeaderboardProfileModel BoardRow(std::string name, int rank, std::int64_t score) {
  Social::Leaderboards::LeaderboardProfileModel row;
  row.playerId = "a6f1c2d0-0000-4000-8000-000000000001";
  row.name = std::move(name);
  row.rank = rank;
  // Only the mantissa is set; the rest of the score keeps its defaults.
  row.scientificScore = Pelm::Leaderboard::ScientificScore{.mantissa = score};
  row.avatarUrl = "fox";
  return row;
}

CloudSave::PublicProfile::PublicProfileModel Published(const Social::Leaderboards::LeaderboardProfileModel& row) {
  // The six guess counts add up to the wins, 12 + 160 + 430 + 390 + 180 + 62 = 1234, so change
  // them together.
  return {.playerId = row.playerId,
          .name = row.name,
          .level = 14,
          .totalWins = 1234,
          .winRate = 87.5f,
          .bestStreak = 21,
          .totalCups = 4800,
          .dailyChallengeDaysCompleted = 96,
          .earnedBadgeCount = 7,
          .averageGuesses = 3.4f,
          .journeyLevel = 188,
          .guessDistribution = {12, 160, 430, 390, 180, 62},
          .weeklyLeaderboardRankRecords = {{.rank = 1, .count = 2}, {.rank = 3, .count = 5}}};
}

Game::StatsSaveDataModel Statistics() {
  Game::StatsSaveDataModel stats;
  // Each number is one game's guess count: 4 occurs six times, 7 once.
  for (const int guesses : {4, 3, 4, 5, 2, 4, 3, 6, 4, 3, 7, 5, 4, 1, 3, 4}) {
    stats.GameRecords.push_back({.word = u"PLATE",
                                 .guesses = std::vector<std::u16string>(static_cast<std::size_t>(guesses), u"CLOUD"),
                                 .result = Game::Result::Win});
  }
  stats.GameRecords.push_back({.word = u"PLATE", .guesses = {u"CLOUD"}, .result = Game::Result::Lose});
  return stats;
}

}  // namespace Brackenhold::Drive::SamplePlayers
