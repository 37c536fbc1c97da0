// The player's profile and level.
#include "gallery/exhibit.h"
#include "meta/mosaic/model/mosaic_pattern_collection.h"
#include "social/friends/profile/progression/player_progression.h"
#include "social/friends/profile/progression/shipped_progression.h"
#include "social/friends/profile/views/change_name_view.h"
#include "social/friends/profile/views/public_profile_view_request.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Social::Friends;

/// Level 3 reached from level 2, then a fifth of level 3: its rewards listed with the mosaic's picture that it grants,
/// the claim offered.
void LevelUp(Studio& studio) {
  Meta::Mosaic::MosaicPatternCollectionData collection;
  collection.QueueReward("medallion", 3);
  Meta::Mosaic::collectionVariable->SetValue(collection);
  const ProgressionConfig& config = ShippedProgressionConfig();
  studio.ShowPanel(LurbinPanelIds::LEVELUPVIEW,
                   LevelUpViewData{.steps = {{2, 1, false, config.GetXPForLevel(2), {}},
                                             {3, 0, true, config.GetXPForLevel(3), *config.GetRewardsForLevel(3)},
                                             {3, 0.2f, false, config.GetXPForLevel(3), {}}}});
  studio.Wait(8);
}

/// The profile of a player far into the game, from the avatar in the menu's head.
void Profile(Studio& studio) {
  studio.PlayToMenu();
  studio.Tap("PlayerAvatar");
  studio.Wait(1);
}

/// The Friends tab, with the player's code and whatever friends the backend has.
void ProfileFriends(Studio& studio) {
  Profile(studio);
  studio.Tap("FriendsTab");
  studio.Wait(2);
}

void ChangeName(Studio& studio) {
  studio.ShowPanel(
      LurbinPanelIds::CHANGENAMEVIEW,
      ChangeNameViewModel{.PlayerCurrentNameString = studio.Pick("Mina 7", "مینا ۷"), .PlayerCurrentAvatarUrl = "owl"});
}

/// Another player's profile from the weekly board, with the statistics they published and medals.
void PublicProfile(Studio& studio) {
  Social::Leaderboards::LeaderboardProfileModel row;
  row.playerId = "a6f1c2d0-0000-4000-8000-000000000001";
  row.name = studio.Pick("Mina 7", "علی 21");
  row.rank = 2;
  row.scientificScore = Pelm::Leaderboard::ScientificScore{.mantissa = 5120};
  row.avatarUrl = "fox";
  CloudSave::PublicProfile::PublicProfileModel profile{
      .playerId = row.playerId,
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
  studio.ShowPanel(
      LurbinPanelIds::PUBLICPROFILEVIEW,
      PublicProfileViewRequest(row, Social::Leaderboards::LeaderboardType::Weekly, profile, false, nullptr, true));
}

/// A player who never published a profile: the row's name and standing, and why there is nothing more.
void PublicProfileUnavailable(Studio& studio) {
  Social::Leaderboards::LeaderboardProfileModel row;
  row.playerId = "a6f1c2d0-0000-4000-8000-000000000002";
  row.name = studio.Pick("Sam", "سارا");
  row.rank = 41;
  row.scientificScore = Pelm::Leaderboard::ScientificScore{.mantissa = 38};
  studio.ShowPanel(
      LurbinPanelIds::PUBLICPROFILEVIEW,
      PublicProfileViewRequest(row, Social::Leaderboards::LeaderboardType::Global, std::nullopt, true, nullptr, true));
}

const Exhibits kProfile{
    {"LevelUpView", LevelUp},
    {"ProfileView", Profile},
    {"ChangeNameView", ChangeName},
    {"ProfileViewFriends", ProfileFriends},
    {"PublicProfileView", PublicProfile},
    {"PublicProfileViewUnavailable", PublicProfileUnavailable},
};

}  // namespace
}  // namespace Brackenhold::Gallery
