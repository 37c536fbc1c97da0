/*
 * Maps the public profile to and from JSON, tells whether one is fit to publish or show, and reads
 * its guess counts by bucket.
 */
#include "cloud_save/public_profile/public_profile_model.h"

namespace Brackenhold::CloudSave::PublicProfile {

void PublicProfileModel::MapJson(JsonMapper& json) {
  // Texts are null rather than empty, as a profile without a player record has always been written.
  const JsonFieldRules text{.emptyAsNull = true};
  json.Field("playerId", playerId, text);
  json.Field("publicId", publicId, text);
  json.Field("name", name, text);
  json.Field("avatarUrl", avatarUrl, text);
  // The names in the text and the members after it run in the same order, so a new member goes
  // into both at the same place.
  json.Fields(
      "level, marathonRank, leaderboardScore, totalWins, winRate, bestStreak, totalCups, "
      "dailyChallengeDaysCompleted, earnedBadgeCount, averageGuesses, journeyLevel, guessDistribution, "
      "weeklyLeaderboardRankRecords, bestWeeklyLeaderboardRank",
      level, marathonRank, leaderboardScore, totalWins, winRate, bestStreak, totalCups, dailyChallengeDaysCompleted,
      earnedBadgeCount, averageGuesses, journeyLevel, guessDistribution, weeklyLeaderboardRankRecords,
      bestWeeklyLeaderboardRank);
}

bool IsInitialOrInvalidProfile(const PublicProfileModel* profile) {
  return profile == nullptr || profile->playerId.empty() || profile->name.empty() || profile->level < 0;
}

int WinsInBucket(const PublicProfileModel& profile, int bucket) {
  // Buckets count from 1 and the list from 0: with three stored entries, bucket 3 reads index 2
  // and bucket 4 gives 0.
  if (bucket < 1 || bucket > static_cast<int>(profile.guessDistribution.size())) return 0;
  return profile.guessDistribution[bucket - 1];
}

}  // namespace Brackenhold::CloudSave::PublicProfile
