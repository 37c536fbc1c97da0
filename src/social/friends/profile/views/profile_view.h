// The player's own profile, from the avatar in the menu's head: the Overview tab with the statistics, the weekly
// medals and the account's link, and the Friends tab with the friends page.
#pragma once

#include <vector>

#include "engine/core/ease.h"
#include "engine/localization/localized_label.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "game/progress/progression_data_model.h"
#include "game/records/player_level_info.h"
#include "game/statistics/stats_data_variable.h"
#include "social/friends/profile/views/profile_widgets.h"
#include "social/friends/profile_model.h"
#include "ui/framework/vexa_panel.h"
#include "ui/widgets/share_button.h"

namespace Brackenhold::Social::Friends {

/// The statistics that the own profile shows, with their cards; each card is optional.
struct ProfileStatCards {
  ProfileStatCardView* totalWinsCard = nullptr;
  ProfileStatCardView* totalXpCard = nullptr;
  ProfileStatCardView* winRateCard = nullptr;
  ProfileStatCardView* currentStreakCard = nullptr;
  ProfileStatCardView* bestStreakCard = nullptr;
  ProfileStatCardView* dailyChallengesCard = nullptr;
  ProfileStatCardView* averageGuessesCard = nullptr;
  ProfileStatCardView* journeyLevelCard = nullptr;
  ProfileStatCardView* badgeCountCard = nullptr;
};

class ProfileView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    PlayerProfileVariable& profileVariable;
    Game::ProgressionVariable& progressionVariable;
    Game::PlayerLevelInfoVariable* playerLevelInfoVariable = nullptr;
    Game::StatsDataVariable& statsDataReference;
    Label& nameText;
    Picture& avatarBlock;
    std::vector<Button*> editProfileButtons;
    ProfileStatCards cards;
    ProfileGuessDistributionView* guessDistribution = nullptr;
    WeeklyLeaderboardMedalPanelView* weeklyLeaderboardMedals = nullptr;
    Ui::ShareButton* shareButton = nullptr;
    ProfileTabsView& tabs;
    std::vector<Node*> overviewContent;
    Node& friendsContent;
    /// "value" is the coins that a friend's first request by this player's code brings.
    LocalizedLabel* referralRewardAmount = nullptr;
  };

  explicit ProfileView(const Wiring& wiring);

  void ShowTab(ProfileTab tab);
  void OpenChangeNameView();
  void SetNameWithCorrection(const std::string& name);
  /// Fills the name, the avatar and the statistics.
  void Fill();

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  void OnProfileChanged(ProfileModel profile);

  Wiring _wiring;
};

ProfileView& BuildProfileView(Node& parent);

}  // namespace Brackenhold::Social::Friends
