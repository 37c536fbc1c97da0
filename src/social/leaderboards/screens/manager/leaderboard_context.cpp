/*
 * Answers what the manager's parts ask of their shared context: the board id and score of a
 * category, and the player's name and picture, with a default picture where no callback is wired.
 */
#include "social/leaderboards/screens/manager/leaderboard_context.h"

#include <stdexcept>

#include "backend/core/pelm_services.h"
#include "ui/kit/art.h"

namespace Brackenhold::Social::Leaderboards {

const std::string& LeaderboardBoardIds::AdditionalLeaderboardId(LeaderboardCategory category) const {
  switch (category) {
    case LeaderboardCategory::OverallXp: return overallXpLeaderboardId;
    case LeaderboardCategory::DailyChallenge: return dailyChallengeLeaderboardId;
    case LeaderboardCategory::JourneyLevel: return journeyLevelLeaderboardId;
    default: throw std::out_of_range("category");
  }
}

// Marathon and weekly have fixed ids, so the other categories go to the configurable ones, where
// an unlisted category throws.
std::string LeaderboardBoardIds::FriendsLeaderboardId(LeaderboardCategory category) const {
  if (category == LeaderboardCategory::Marathon) return std::string(Global);
  if (category == LeaderboardCategory::Weekly) return std::string(Weekly);
  return AdditionalLeaderboardId(category);
}

PlayerLook LeaderboardContext::OwnLook() const {
  if (ownProfile) return ownProfile();
  const Pelm::Core::UserInfo& record = Pelm::Core::PelmServices::UserInfo();
  // The raw key stays in `avatarUrl`, while the sprite still goes through `AvatarOf`, so a wired
  // picture lookup applies here too.
  return {.name = record.name, .avatarUrl = record.avatar_asset, .avatar = AvatarOf(record.avatar_asset)};
}

Sprite LeaderboardContext::AvatarOf(const std::string& avatarUrl) const {
  return avatarOf ? avatarOf(avatarUrl) : Sprite(Ui::Kit::Art::kAvatarDefault);
}

// Covers the same three categories as `AdditionalLeaderboardId`; extend both together, or the new
// category has an id without a score or the reverse.
int LeaderboardContext::AdditionalScore(LeaderboardCategory category) const {
  switch (category) {
    case LeaderboardCategory::OverallXp: return scores.OverallXp();
    case LeaderboardCategory::DailyChallenge: return scores.DailyChallengesPlayed();
    case LeaderboardCategory::JourneyLevel: return scores.JourneyLevel();
    default: throw std::out_of_range("category");
  }
}

}  // namespace Brackenhold::Social::Leaderboards
