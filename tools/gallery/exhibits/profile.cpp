// The player's profile and level.
#include "gallery/exhibit.h"
#include "social/friends/profile/progression/player_progression.h"
#include "social/friends/profile/progression/shipped_progression.h"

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

const Exhibits kProfile{
    {"LevelUpView", LevelUp},
};

}  // namespace
}  // namespace Brackenhold::Gallery
