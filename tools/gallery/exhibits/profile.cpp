// The player's profile and level.
#include "gallery/exhibit.h"
#include "social/friends/profile/progression/player_progression.h"
#include "social/friends/profile/progression/shipped_progression.h"
#include "social/friends/profile/views/change_name_view.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Social::Friends;

/// Level 3 reached from level 2, then a fifth of level 3: its rewards listed, the claim offered.
void LevelUp(Studio& studio) {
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

const Exhibits kProfile{
    {"LevelUpView", LevelUp},
    {"ProfileView", Profile},
    {"ChangeNameView", ChangeName},
    {"ProfileViewFriends", ProfileFriends},
};

}  // namespace
}  // namespace Brackenhold::Gallery
