// What a screen hands the public profile of another player: the row it already shows, the board it comes from, and
// what it knows of the player's published profile, so that the panel can skip a fetch.
#pragma once

#include <functional>
#include <optional>

#include "cloud_save/public_profile/public_profile_model.h"
#include "social/leaderboards/boards/leaderboard_model.h"
#include "social/leaderboards/boards/leaderboard_type.h"

namespace Brackenhold::Social::Friends {

class PublicProfileViewRequest {
 public:
  using OnResolved = std::function<void(const std::optional<CloudSave::PublicProfile::PublicProfileModel>&)>;

  PublicProfileViewRequest(Leaderboards::LeaderboardProfileModel leaderboardProfile,
                           Leaderboards::LeaderboardType leaderboardType,
                           std::optional<CloudSave::PublicProfile::PublicProfileModel> cachedProfile,
                           bool profileKnownMissing, OnResolved onProfileResolved, bool showStanding)
      : LeaderboardProfile(std::move(leaderboardProfile)),
        LeaderboardType(leaderboardType),
        CachedProfile(std::move(cachedProfile)),
        ProfileKnownMissing(profileKnownMissing),
        OnProfileResolved(std::move(onProfileResolved)),
        ShowStanding(showStanding) {}

  /// The row that names the player; its `playerId` is the player's uuid.
  const Leaderboards::LeaderboardProfileModel LeaderboardProfile;
  /// How the score is drawn, and which statistic it may raise.
  const Leaderboards::LeaderboardType LeaderboardType;
  /// Shown without a request.
  const std::optional<CloudSave::PublicProfile::PublicProfileModel> CachedProfile;
  /// The player has no published profile: nothing is asked.
  const bool ProfileKnownMissing;
  /// Told what a fetch found: the profile, or none for a player who never published one.
  const OnResolved OnProfileResolved;
  /// The rank and the score are shown.
  const bool ShowStanding;
};

}  // namespace Brackenhold::Social::Friends
