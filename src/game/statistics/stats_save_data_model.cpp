/*
 * Answers questions about the finished games and keeps the profiles in step with them. The
 * counting methods go through the whole game list on each call, mostly by way of CountWins. A
 * submitted game is appended and added to the profiles by Aggregate; a removal, or a game count
 * that disagrees, makes RebuildGameAggregates run Aggregate over all games again. Streaks are not
 * derived from the games, so they are kept beside them.
 */
#include "game/statistics/stats_save_data_model.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "game/statistics/stats_time.h"
#include "game/statistics/tally.h"

namespace Brackenhold::Game {
namespace {

// Lost games are left out before the predicate is asked, so it needs to test only its own
// condition.
template <class Predicate>
int CountWins(const std::vector<GameRecord>& games, Predicate counts) {
  return static_cast<int>(
      std::ranges::count_if(games, [&](const GameRecord& game) { return game.IsWin() && counts(game); }));
}

}  // namespace

// No guess count is below 0, so this counts every win.
int StatsSaveDataModel::TotalWordsGuessed() const { return CountWinsAtAttemptOrMore(0); }

int StatsSaveDataModel::WinRate() const {
  // Multiplied before the whole-number division: 2 wins in 3 games give 200 / 3 = 66.
  return Tally::Ratio(TotalWordsGuessed() * 100, static_cast<int>(GameRecords.size()));
}

float StatsSaveDataModel::AverageGuess() const {
  int guesses = 0;
  for (const GameRecord& game : GameRecords) {
    if (game.IsWin()) guesses += game.GuessCount();
  }
  return Tally::Average(guesses, TotalWordsGuessed());
}

int StatsSaveDataModel::DailyChallengesCompleted() const {
  return CountWins(GameRecords, [](const GameRecord& game) { return game.mode == Modes::DailyChallenge; });
}

int StatsSaveDataModel::CountWinsAtAttempt(int attempt) const {
  return CountWins(GameRecords, [attempt](const GameRecord& game) { return game.GuessCount() == attempt; });
}

int StatsSaveDataModel::CountWinsAtAttemptOrMore(int attempt) const {
  return CountWins(GameRecords, [attempt](const GameRecord& game) { return game.GuessCount() >= attempt; });
}

int StatsSaveDataModel::BestWeeklyLeaderboardRank() const {
  // Without a stored best, the smallest positive rank in the list stands in: 7, 3 and 0 give 3.
  if (bestWeeklyLeaderboardRank > 0) return bestWeeklyLeaderboardRank;
  int best = 0;
  for (const LeaderboardRankRecord& record : weeklyLeaderboardRankRecords) {
    if (record.rank > 0 && (best == 0 || record.rank < best)) best = record.rank;
  }
  return best;
}

void StatsSaveDataModel::SubmitGameRecord(const GameRecord& record) {
  GameRecords.push_back(record);
  Aggregate(GameRecords.back());
}

void StatsSaveDataModel::SubmitGameRecord(Modes mode, std::u16string word, std::vector<std::u16string> guesses,
                                          Result result) {
  SubmitGameRecord({mode, std::move(word), std::move(guesses), result, StatsTime::Now()});
}

void StatsSaveDataModel::RemoveLastGameRecord() {
  if (GameRecords.empty()) return;
  GameRecords.pop_back();
  // Counts the remaining games afresh instead of taking one game's share back out of the profiles.
  RebuildGameAggregates();
}

void StatsSaveDataModel::SubmitCurrentStreak(int score) {
  currentStreak = std::max(0, score);
  bestStreak = std::max(bestStreak, currentStreak);
  gameplayProfile.currentStreak = currentStreak;
  gameplayProfile.bestStreak = std::max(gameplayProfile.bestStreak, bestStreak);
}

void StatsSaveDataModel::RecordWeeklyLeaderboardRank(int rank) {
  // A lower rank is better: after 5, a 3 replaces it and a later 4 changes nothing.
  if (rank > 0 && (bestWeeklyLeaderboardRank < 1 || rank < bestWeeklyLeaderboardRank)) bestWeeklyLeaderboardRank = rank;
}

void StatsSaveDataModel::Normalize(std::int64_t nowUtcTicks) {
  abilityUsageProfile.Normalize(nowUtcTicks);
  gameModePreference.Normalize();
  engagementProfile.Normalize(nowUtcTicks);
  offerState.Normalize(nowUtcTicks);
  // Only the number of games is compared; when it matches, the costly rebuild is skipped.
  if (gameplayProfile.totalGamesPlayed != std::ssize(GameRecords)) RebuildGameAggregates();
}

void StatsSaveDataModel::RebuildGameAggregates() {
  // The streaks are carried over from the model, as the games cannot restore them; everything else
  // starts from its defaults.
  gameplayProfile = {.currentStreak = currentStreak, .bestStreak = bestStreak};
  gameModePreference = {};
  for (const GameRecord& record : GameRecords) Aggregate(record);
  gameModePreference.Normalize();
}

void StatsSaveDataModel::Aggregate(const GameRecord& record) {
  gameplayProfile.Record(record);
  gameModePreference.Record(record.mode, record.completedAtUtcTicks);
}

}  // namespace Brackenhold::Game
