/*
 * Drives the menu through its buttons, the mode event and the back key, and checks which panel
 * opens or whether the board scene loads. The fixture stands in for the panel system: it records
 * what is shown and confirms each hide at once, so the menu gets past its splash without real
 * panels. ResourceManager is added before the menu because starting a mode depends on the hearts
 * left.
 */
#include "game/menu/menu_controller.h"

#include "engine/scene/scenes.h"
#include "engine/ui/input.h"
#include "foundation/scene_names.h"
#include "game/menu/menu_events.h"
#include "game/resources/resource_events.h"
#include "game/resources/resource_manager.h"
#include "support/engine_test.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;
using testing::ElementsAre;
using testing::IsEmpty;
using Ui::LurbinPanelIds;

class MenuControllerTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    shown.clear();
    Scenes::Register(SceneNames::kMain, [] {});
    Scenes::AddKeptNode("Resources").Add<ResourceManager>();
    Ui::PanelSignals::ShowPanel->AddListener(
        {this, [this](const Ui::PanelShowRequest& request) { shown.push_back(request.panelId); }});
    // The menu waits for this callback before it counts the splash as finished; without the call
    // it would never be ready.
    Ui::PanelSignals::HidePanel->AddListener({this, [](const Ui::PanelHideRequest& request) { request.onComplete(); }});
    journey = &Root().AddChild("JourneyButton").Add<Button>();
    marathon = &Root().AddChild("MarathonButton").Add<Button>();
    daily = &Root().AddChild("DailyChallengeButton").Add<Button>();
    // The buttons go in as journey, daily, marathon, which is not the order in which they are made
    // above.
    Root().AddChild("Menu").Add<MenuController>({*journey, *daily, *marathon});
    RunFrames(2);
  }

  // Takes the 5 hearts the player starts with, then forgets the panels shown so far, including the
  // splash.
  void SpendAllHearts() {
    consumeResourceGameEvent->Raise({.type = ResourceType::Heart, .amount = 5});
    shown.clear();
  }
  void PressBack() {
    InputFeed::PressKey(Key::Back);
    RunFrames();
  }
  static bool IsBoardOpen() { return Scenes::Active().name == SceneNames::kMain; }

  Button* journey = nullptr;
  Button* marathon = nullptr;
  Button* daily = nullptr;
  std::vector<std::string> shown;
};

TEST_F(MenuControllerTest, TheSplashHidesAtOnceAndThenTheMenuIsReady) {
  EXPECT_THAT(shown, ElementsAre(LurbinPanelIds::SPLASHSCREENVIEW));
  EXPECT_TRUE(MenuController::SplashFinished());
  EXPECT_EQ(gameModeVariable->Value(), GameMode::None);
}

TEST_F(MenuControllerTest, TheJourneyButtonOpensTheBoardWhenAHeartIsLeft) {
  journey->onClick.Raise();
  EXPECT_EQ(gameModeVariable->Value(), GameMode::Journey);
  RunFrames();
  EXPECT_TRUE(IsBoardOpen());
  EXPECT_FALSE(MenuController::SplashFinished()) << "the menu is gone";
}

TEST_F(MenuControllerTest, WithoutHeartsTheMenuStaysAndShowsWhereToGetOne) {
  SpendAllHearts();
  marathon->onClick.Raise();
  RunFrames();
  EXPECT_EQ(gameModeVariable->Value(), GameMode::None);
  EXPECT_FALSE(IsBoardOpen());
  EXPECT_THAT(shown, ElementsAre(LurbinPanelIds::NOHEARTVIEW));
}

TEST_F(MenuControllerTest, AModeIsStartedByItsExactName) {
  // A different case, an unknown name and even "None" must all be ignored without changing the
  // mode.
  for (const char* name : {"marathon", "Duel", "None", "Nothing"}) onGameModeCalled->Raise(name);
  RunFrames();
  EXPECT_FALSE(IsBoardOpen());
  EXPECT_EQ(gameModeVariable->Value(), GameMode::None);

  onGameModeCalled->Raise("DailyChallenge");
  // The daily challenge leads to its calendar first, so a day can be chosen, instead of straight
  // to the board.
  EXPECT_THAT(shown, ElementsAre(LurbinPanelIds::SPLASHSCREENVIEW, LurbinPanelIds::DAILYCHALLENGECALENDARVIEW));
  onGameModeCalled->Raise("Marathon");
  EXPECT_EQ(gameModeVariable->Value(), GameMode::Marathon);
}

TEST_F(MenuControllerTest, TheBackKeyOpensTheQuitConfirmationOnceUntilItCloses) {
  shown.clear();
  PressBack();
  // The second press is swallowed while the confirmation is open. The close request below makes
  // the key work again.
  PressBack();
  EXPECT_THAT(shown, ElementsAre(LurbinPanelIds::QUITCONFIRMVIEW));
  Ui::PanelSignals::PanelCloseRequested->Raise(std::string(LurbinPanelIds::QUITCONFIRMVIEW));
  PressBack();
  EXPECT_THAT(shown, ElementsAre(LurbinPanelIds::QUITCONFIRMVIEW, LurbinPanelIds::QUITCONFIRMVIEW));
}

}  // namespace
}  // namespace Brackenhold::Testing
