/*
 * Builds the menu scene around the home page. `MenuTabs` gives `App::BuildMenu` the builders of
 * the other pages, and the parts it returns are what the later steps attach to, so it has to run
 * first. Corner buttons are hung in the home's "CenterContainer", which is found by name, and two
 * small components tie such a button to its ad or its panel. The nodes added under the root carry
 * the controllers that work beside the pages.
 */
#include "ads/native/native_banner_ad_trigger.h"
#include "app/home/home_container_responsive_layout.h"
#include "app/home/home_page.h"
#include "app/sharing/share_controller.h"
#include "duels/ui/views/duels_home_button.h"
#include "game/content/game_content_variable.h"
#include "game/language/language_events.h"
#include "game/menu/menu_controller.h"
#include "game/words/rules/alphabets.h"
#include "meta/daily/quests/views/quest_container.h"
#include "meta/daily/views/daily_challenge_calendar_menu_auto_opener.h"
#include "meta/mosaic/screens/views/mosaic_fill_panel_opener.h"
#include "meta/mosaic/screens/views/mosaic_views.h"
#include "meta/shop/services/free_coins/free_coins_layout.h"
#include "meta/shop/services/pages/menu_shop_view.h"
#include "meta/shop/services/rewards/reward_handler.h"
#include "meta/shop/services/views/daily_reward_button.h"
#include "meta/shop/services/views/special_offer_home_button.h"
#include "meta/shop/services/wheel/views/spinner_home_button.h"
#include "meta/tutorial/scenarios/menu_tutorial_opportunity_checker.h"
#include "meta/tutorial/scenarios/tutorial_skip_markers.h"
#include "scenes/game_scenes.h"
#include "scenes/screens/screen_table.h"
#include "social/friends/profile/views/profile_head.h"
#include "social/leaderboards/screens/views/leaderboard_view.h"
#include "ui/framework/panel_signals.h"
#include "ui/framework/vexa_panel_manager.h"
#include "ui/kit/sounds.h"

namespace Brackenhold {
namespace {

/// The unlock announcements that the menu offers by itself. Those of screens the game lacks yet stay off.
void AddMenuTutorials(Node& root) {
  using Meta::Tutorial::TutorialId;
  using enum Game::ContentName;
  // Each opportunity pairs an announcement with the content it depends on: `MarathonUnlocked`, for
  // one, goes with `MarathonMode`. The `&*` turns each global holder into the plain pointer that
  // the settings take.
  Node& tutorials = root.AddChild("Tutorials");
  tutorials.Add<Meta::Tutorial::MenuTutorialOpportunityChecker>(
      {.unlockedContentVariable = &*Game::unlockedContentVariable,
       .gameContentVariable = &*Game::gameContentVariable,
       .playerLevelInfo = &*Game::playerLevelInfoVariable,
       .opportunities = {{.tutorialId = TutorialId::DailyChallengeUnlocked, .requiredContentName = DailyChallenge},
                         {.tutorialId = TutorialId::MarathonUnlocked, .requiredContentName = MarathonMode},
                         {.tutorialId = TutorialId::QuestUnlocked, .requiredContentName = Quests}},
       .delayBeforeCheck = 0.5f});
  // Names the same id that the checker above offers for `MarathonMode`, so a change of that id has
  // to be made in both places.
  tutorials.Add<Meta::Tutorial::MarathonHistoryTutorialSkipMarker>(
      {.tutorialsToRetire = {TutorialId::MarathonUnlocked}});
}

/// The home's corner button of the special offer, which the home's layout places.
void AddSpecialOfferButton(const App::HomePageParts& home) {
  Node& page = home.page.GetNode();
  Node* center = page.FindDescendant("CenterContainer");
  auto* layout = page.Get<App::HomeContainerResponsiveLayout>();
  // The button needs both: the container as its parent, and the layout as the target of its
  // callback. If either is absent, the home simply goes without the special offer.
  if (!center || !layout) return;
  // The layout goes in as an object and method pair, so the button can ask for a new layout
  // without knowing the home's type.
  Meta::Shop::BuildSpecialOfferHomeButton(*center, {layout, &App::HomeContainerResponsiveLayout::RequestLayout});
}

/// The home's free coins are the menu's: bound to their ad while it stands.
class MenuFreeCoins final : public Component {
 public:
  // Keeps a reference only and owns nothing: the button has to stand until `OnDestroyed` has run,
  // which still calls it.
  explicit MenuFreeCoins(Meta::Shop::FreeGemButton& button) : _button(button) {}

 private:
  // Bound once for the component's whole life, not on each activation, so hiding and showing the
  // node leaves the binding as it is.
  void OnStarted() override { _button.Initialize("Menu"); }
  void OnDestroyed() override { _button.DeInitialize(); }

  Meta::Shop::FreeGemButton& _button;
};

/// The home's corner button of free coins, which the home's layout places.
void AddFreeCoins(Node& root, const App::HomePageParts& home) {
  if (Node* center = home.page.GetNode().FindDescendant("CenterContainer")) {
    // The button is built inside the home's container, while the component that binds it gets a
    // node of its own under the root. Without the container neither is made.
    root.AddChild("FreeCoins").Add<MenuFreeCoins>(Meta::Shop::BuildFreeGemButtonMenu(*center));
  }
}

/// The home's wheel button opens the prize wheel's panel.
class SpinnerButtonOpener final : public Component {
 public:
  explicit SpinnerButtonOpener(Button& button) : _button(button) {}

 private:
  // Listens only while active, so a click does nothing once the component is deactivated. `Remove`
  // has to name the same object and method as `Add`; otherwise the handler would stay behind, and
  // the next activation would add a second one.
  void OnActivated() override { _button.onClick.Add({this, &SpinnerButtonOpener::Open}); }
  void OnDeactivated() override { _button.onClick.Remove({this, &SpinnerButtonOpener::Open}); }
  // Goes through the shared signal, so the opener needs no reference to the panel manager, which
  // is built only at the end of the scene.
  void Open() { Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::SPINNERVIEW}); }

  Button& _button;
};

/// The home's corner button of the prize wheel, which the home's layout places above the daily reward's.
void AddSpinnerButton(const App::HomePageParts& home) {
  Node* center = home.page.GetNode().FindDescendant("CenterContainer");
  if (!center) return;
  const Meta::Shop::SpinnerHomeButtonParts spinner = Meta::Shop::BuildSpinnerHomeButton(*center);
  // Sits on the node that the builder returned, so the opener is activated and destroyed together
  // with it.
  spinner.node.Add<SpinnerButtonOpener>(spinner.button);
}

// Each tab pairs a page builder with a tab builder. The page builders take more than the parent
// node, so lambdas wrap them to add the deck height; the tab builders fit as they are. The lambdas
// capture nothing and so may be called after this function has returned.
App::MenuTabs MenuTabs() {
  // The return type is spelled out because a lambda without it would deduce a plain `PageView` and
  // return a copy instead of the page that stands in the tree. The same holds for the three below.
  return {.shop = App::MenuTab{.buildPage = [](Node& pages) -> Ui::PageView& {
                                 return Meta::Shop::BuildMenuShopPage(pages, App::kDeckHeight);
                               },
                               .buildTab = &Meta::Shop::BuildShopTab},
          .quests = App::MenuTab{.buildPage = [](Node& pages) -> Ui::PageView& {
                                   return Meta::Daily::BuildQuestPage(pages, App::kDeckHeight);
                                 },
                                 .buildTab = &Meta::Daily::BuildQuestTab},
          .leaderboard = App::MenuTab{.buildPage = [](Node& pages) -> Ui::PageView& {
                                        return Social::Leaderboards::BuildLeaderboardPage(pages, App::kDeckHeight);
                                      },
                                      .buildTab = &Social::Leaderboards::BuildLeaderboardTab},
          .mosaic = App::MenuTab{.buildPage = [](Node& pages) -> Ui::PageView& {
                                   // The mosaic page also takes the event for choosing a pattern.
                                   // Its holder is dereferenced when the page is built, not when
                                   // the table of tabs is made.
                                   return Meta::Mosaic::BuildMosaicPage(pages, App::kDeckHeight,
                                                                        &*Meta::Mosaic::requestSelectMosaicPattern);
                                 },
                                 .buildTab = &Meta::Mosaic::BuildMosaicTab}};
}

}  // namespace

void BuildMenuScene(Node& root) {
  const App::MenuParts menu = App::BuildMenu(root, MenuTabs());
  // Relies on the home page having a descendant named "HUD"; a new name there has to be carried
  // over to this lookup.
  Social::Friends::BuildProfileHead(*menu.home.page.GetNode().FindDescendant("HUD"));
  AddFreeCoins(root, menu.home);
  AddSpecialOfferButton(menu.home);
  AddSpinnerButton(menu.home);
  // The controller is handed the home's three mode buttons from the parts above, so unlike the
  // corner buttons they are not looked up by name.
  root.AddChild("Menu").Add<Game::MenuController>({.journeyButton = menu.home.journeyButton,
                                                   .dailyChallengeButton = menu.home.dailyChallengeButton,
                                                   .marathonButton = menu.home.marathonButton,
                                                   .menuMusic = Ui::Kit::Sounds::kMenuMusic});
  root.AddChild("Sharing").Add<App::ShareController>();
  Meta::Shop::AddRewardHandler(root);
  // The home's layout finds the corner buttons and the duels' by name.
  Node& center = *menu.home.page.GetNode().FindDescendant("CenterContainer");
  Meta::Shop::BuildDailyRewardButton(center);
  Duels::Ui::BuildDuelsHomeButton(center);
  root.AddChild("DailyChallenge").Add<Meta::Daily::DailyChallengeCalendarMenuAutoOpener>();
  AddMenuTutorials(root);
  // A board is opened from the menu: meanwhile a worker makes its keyboard's table of the letters typed for a key.
  Game::PrepareLettersTyped(Game::CurrentLanguageName());
  root.AddChild("NativeBanner").Add<Ads::NativeBannerAdTrigger>();
  // Last, so that panels stand in front of everything else.
  Ui::BuildPanelManager(root, GameScreens());
}

}  // namespace Brackenhold
