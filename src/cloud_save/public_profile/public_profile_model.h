// The profile that other players see: the public cloud save "PublicProfile" that each player publishes of
// themselves. Every member is written, nulls included; a reader takes the members in any case.
#pragma once

#include <string>
#include <vector>

#include "backend/leaderboard/scientific_score.h"
#include "engine/core/json.h"
#include "game/statistics/stats_save_data_model.h"

namespace Brackenhold::CloudSave::PublicProfile {

struct PublicProfileModel {
  /// The backend's player id and public id; null without a player record.
  std::string playerId;
  std::string publicId;
  std::string name;
  std::string avatarUrl;
  /// The player level and total XP of the progression.
  int level = 0;
  /// On the all-time board, as last stored.
  int marathonRank = 0;
  std::optional<Pelm::Leaderboard::ScientificScore> leaderboardScore;
  int totalWins = 0;
  /// Whole percent, rounded down.
  float winRate = 0;
  int bestStreak = 0;
  int totalCups = 0;
  int dailyChallengeDaysCompleted = 0;
  int earnedBadgeCount = 0;
  /// Of the won games; 0 without wins.
  float averageGuesses = 0;
  int journeyLevel = 0;
  /// Wins in 1, 2, 3, 4 and 5 guesses, then in 6 or more. A stored profile may hold fewer or none.
  std::vector<int> guessDistribution;
  std::vector<Game::LeaderboardRankRecord> weeklyLeaderboardRankRecords;
  int bestWeeklyLeaderboardRank = 0;

  void MapJson(JsonMapper& json);
};

/// The key of the public save.
inline constexpr const char* PlayerPublicProfileSaveDataKey = "PublicProfile";
inline constexpr int GuessDistributionBuckets = 6;

/// What may never be published, nor shown as a profile: none, no player id or name, or a level below 0.
bool IsInitialOrInvalidProfile(const PublicProfileModel* profile);

/// The wins that took `guesses` attempts (bucket 6: 6 or more); 0 for a bucket that a short list lacks.
int WinsInBucket(const PublicProfileModel& profile, int bucket);

}  // namespace Brackenhold::CloudSave::PublicProfile
