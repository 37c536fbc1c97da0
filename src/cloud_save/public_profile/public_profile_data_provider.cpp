/*
 * Gathers the profile that other players see from several local sources: the statistics, the
 * stored row of the all-time board, the player's own profile, the progression and the Journey
 * level. The statistics are the one source it can't do without. Each other source leaves defaults
 * behind when it is absent, so the caller still has to check the result.
 */
#include "cloud_save/public_profile/public_profile_data_provider.h"

#include "backend/core/pelm_services.h"
#include "foundation/logging/my_debug.h"
#include "game/progress/progression_data_model.h"
#include "game/records/player_level_info.h"
#include "game/statistics/stats_data_variable.h"
#include "meta/daily/service/daily_challenge_service.h"

namespace Brackenhold::CloudSave::PublicProfile {

std::optional<PublicProfileModel> PublicProfileDataProvider::BuildPublicProfile() const {
  // Loaded before anything else, since without statistics the wins, rates and guesses would go out
  // as zeros over a good published profile.
  const Game::StatsSaveDataModel* stats = Game::statsVariable->Load();
  if (!stats) {
    MyDebug::Verbose("[PublicProfile] Sync skipped - stats are not available yet");
    return std::nullopt;
  }
  const OwnBoardRow row = _wiring.boardRow ? _wiring.boardRow() : OwnBoardRow();
  PublicProfileModel profile;
  // Without the backend's user both ids stay empty, and UploadPlayerProfile then rejects the
  // profile.
  if (Pelm::Core::PelmServices::BasicReady()) {
    profile.playerId = Pelm::Core::PelmServices::UserInfo().uuid;
    profile.publicId = Pelm::Core::PelmServices::UserInfo().public_id;
  }
  const std::optional<OwnProfile> own = _wiring.playerProfile ? _wiring.playerProfile() : std::nullopt;
  // An own profile wins even where its name is empty; the board row stands in only when there is
  // no own profile.
  profile.name = own ? own->name : row.name;
  profile.avatarUrl = own ? own->avatarUrl : row.avatarUrl;
  if (const Game::ProgressionDataModel* progression = Game::progressionVariable->Load()) {
    profile.level = progression->level;
    profile.totalCups = progression->totalXP;
  }
  profile.marathonRank = row.rank;
  profile.leaderboardScore = row.score;
  profile.totalWins = stats->TotalWordsGuessed();
  profile.winRate = static_cast<float>(stats->WinRate());
  profile.bestStreak = stats->bestStreak;
  profile.dailyChallengeDaysCompleted = stats->DailyChallengesCompleted();
  profile.earnedBadgeCount = Meta::Daily::DailyChallengeService::GetEarnedBadgeCount();
  profile.averageGuesses = stats->AverageGuess();
  profile.bestWeeklyLeaderboardRank = stats->BestWeeklyLeaderboardRank();
  profile.journeyLevel = Game::playerLevelInfoVariable->Value().CurrentJourneyLevel;
  // Fills buckets 1 to 5, and the line after the loop adds the sixth: a win in 8 guesses counts in
  // the last entry.
  for (int bucket = 1; bucket < GuessDistributionBuckets; ++bucket) {
    profile.guessDistribution.push_back(stats->CountWinsAtAttempt(bucket));
  }
  profile.guessDistribution.push_back(stats->CountWinsAtAttemptOrMore(GuessDistributionBuckets));
  profile.weeklyLeaderboardRankRecords = stats->weeklyLeaderboardRankRecords;
  return profile;
}

}  // namespace Brackenhold::CloudSave::PublicProfile
