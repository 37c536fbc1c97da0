// The saved statistics: every finished game, and the profiles that sum the player up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "game/statistics/economy_profiles.h"
#include "game/statistics/game_record.h"
#include "game/statistics/play_profiles.h"
#include "game/statistics/player_segmentation.h"

namespace Brackenhold::Game {

/// How often the player ended a week on this rank.
struct LeaderboardRankRecord {
  int rank = 0;
  int count = 0;

  bool operator==(const LeaderboardRankRecord&) const = default;

  LURBIN_JSON(rank, count)
};

/// All of the statistics that does not grow with the number of games.
struct StatsSummary {
  /// Of the Marathon.
  int currentStreak = 0;
  int bestStreak = 0;
  int journeyCurrentLevel = 0;
  std::vector<LeaderboardRankRecord> weeklyLeaderboardRankRecords;
  /// 0 while there is none.
  int bestWeeklyLeaderboardRank = 0;
  PurchaseProfile purchaseProfile;
  AbilityUsageProfile abilityUsageProfile;
  GameModePreferenceProfile gameModePreference;
  GameplayProfile gameplayProfile;
  EngagementProfile engagementProfile;
  ResourceSnapshot resourceSnapshot;
  OfferStateProfile offerState;
  PlayerSegmentProfile playerSegment;

  LURBIN_JSON(currentStreak, bestStreak, journeyCurrentLevel, weeklyLeaderboardRankRecords, bestWeeklyLeaderboardRank,
              purchaseProfile, abilityUsageProfile, gameModePreference, gameplayProfile, engagementProfile,
              resourceSnapshot, offerState, playerSegment)
};

struct StatsSaveDataModel : StatsSummary {
  /// Oldest first and never trimmed. Where a profile disagrees with them, they are right.
  std::vector<GameRecord> GameRecords;

  int TotalWordsGuessed() const;
  /// In whole percent, rounded down.
  int WinRate() const;
  /// Of the won games.
  float AverageGuess() const;
  int DailyChallengesCompleted() const;
  int CountWinsAtAttempt(int attempt) const;
  int CountWinsAtAttemptOrMore(int attempt) const;
  int BestWeeklyLeaderboardRank() const;

  void SubmitGameRecord(const GameRecord& record);
  /// An untimed game that ended now.
  void SubmitGameRecord(Modes mode, std::u16string word, std::vector<std::u16string> guesses, Result result);
  void RemoveLastGameRecord();
  void SubmitCurrentStreak(int score);
  void RecordWeeklyLeaderboardRank(int rank);

  /// Repairs a loaded record and drops what has grown too old to count.
  void Normalize(std::int64_t nowUtcTicks);
  void RebuildGameAggregates();

  LURBIN_JSON_DERIVED(StatsSummary, GameRecords)

 private:
  void Aggregate(const GameRecord& record);
};

}  // namespace Brackenhold::Game
