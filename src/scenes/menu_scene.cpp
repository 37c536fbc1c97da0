#include "ads/native/native_banner_ad_trigger.h"
#include "app/home/home_page.h"
#include "app/sharing/share_controller.h"
#include "game/content/game_content_variable.h"
#include "game/menu/menu_controller.h"
#include "meta/tutorial/scenarios/menu_tutorial_opportunity_checker.h"
#include "meta/tutorial/scenarios/tutorial_skip_markers.h"
#include "scenes/game_scenes.h"
#include "scenes/screens/screen_table.h"
#include "ui/framework/vexa_panel_manager.h"
#include "ui/kit/sounds.h"

namespace Brackenhold {
namespace {

/// The unlock announcements that the menu offers by itself. Those of screens the game lacks yet stay off.
void AddMenuTutorials(Node& root) {
  using Meta::Tutorial::TutorialId;
  using enum Game::ContentName;
  Node& tutorials = root.AddChild("Tutorials");
  tutorials.Add<Meta::Tutorial::MenuTutorialOpportunityChecker>(
      {.unlockedContentVariable = &*Game::unlockedContentVariable,
       .gameContentVariable = &*Game::gameContentVariable,
       .playerLevelInfo = &*Game::playerLevelInfoVariable,
       .opportunities = {{.enabled = false,
                          .tutorialId = TutorialId::DailyChallengeUnlocked,
                          .requiredContentName = DailyChallenge},
                         {.tutorialId = TutorialId::MarathonUnlocked, .requiredContentName = MarathonMode},
                         {.enabled = false, .tutorialId = TutorialId::QuestUnlocked, .requiredContentName = Quests}},
       .delayBeforeCheck = 0.5f});
  tutorials.Add<Meta::Tutorial::MarathonHistoryTutorialSkipMarker>(
      {.tutorialsToRetire = {TutorialId::MarathonUnlocked}});
}

}  // namespace

void BuildMenuScene(Node& root) {
  const App::MenuParts menu = App::BuildMenu(root);
  root.AddChild("Menu").Add<Game::MenuController>({.journeyButton = menu.home.journeyButton,
                                                   .marathonButton = menu.home.marathonButton,
                                                   .menuMusic = Ui::Kit::Sounds::kMenuMusic});
  root.AddChild("Sharing").Add<App::ShareController>();
  AddMenuTutorials(root);
  root.AddChild("NativeBanner").Add<Ads::NativeBannerAdTrigger>();
  // Last, so that panels stand in front of everything else.
  Ui::BuildPanelManager(root, GameScreens());
}

}  // namespace Brackenhold
