// The loading screen between the menu and the board: a scene that starts under it is never seen before it.
#include "engine/scene/scenes.h"
#include "engine/ui/group.h"
#include "game/menu/game_manager.h"
#include "journeys/journey_test.h"

namespace Brackenhold::Testing {
namespace {

class LoadingScreenJourneyTest : public JourneyTest, public testing::WithParamInterface<bool> {
 protected:
  LoadingScreenJourneyTest() {
    MarkTutorialsDone();
    // Far enough for the Marathon to be open.
    AtJourneyLevel(12, "English");
    AtJourneyLevel(12, "Persian");
  }

  static bool IsPersian() { return GetParam(); }

  /// Opaque, and in front of every panel that the scene has opened, the keyboard among them.
  static bool LoadingScreenCovers() {
    const Node* splash = Scenes::Root() ? Scenes::Root()->FindDescendant("SplashScreenView") : nullptr;
    if (!splash || !splash->IsActiveInHierarchy() || Group::OpacityOf(*splash) < 1) return false;
    const Node& panels = *splash->Parent();
    for (int index = splash->SiblingIndex() + 1; index < panels.ChildCount(); ++index) {
      if (panels.Child(index).IsActiveSelf()) return false;
    }
    return true;
  }

  void EnterTheBoard(std::string_view button) {
    player->TapWhenReady(button);
    player->Until("Main");
    const int coveredFrames = static_cast<int>(Game::GameManager::kSplashSeconds / Drive::Device::kFrameSeconds);
    for (int frame = 0; frame < coveredFrames; ++frame) {
      ASSERT_TRUE(LoadingScreenCovers()) << button << ", frame " << frame << " of the board";
      player->device.RunFrame();
    }
    player->Until([] { return std::ranges::count(OnScreen::Buttons(), "PauseButton") > 0; }, "the board");
  }

  void BackToTheMenu() {
    player->TapWhenReady("PauseButton");
    player->TapWhenReady("HomeButton");
    player->Until("Menu");
    EXPECT_TRUE(LoadingScreenCovers()) << "the first frame of the menu";
    player->Until([] { return std::ranges::count(OnScreen::Buttons(), "JourneyButton") > 0; }, "the menu");
  }
};

TEST_P(LoadingScreenJourneyTest, TheBoardAndTheMenuComeInFromUnderTheLoadingScreen) {
  player->TapWhenReady(IsPersian() ? "PersianButton" : "EnglishButton");
  player->Until("Menu");
  EXPECT_TRUE(LoadingScreenCovers()) << "the first frame of the menu";

  for (const std::string_view mode : {"JourneyButton", "MarathonButton"}) {
    EnterTheBoard(mode);
    BackToTheMenu();
  }
}

INSTANTIATE_TEST_SUITE_P(, LoadingScreenJourneyTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Persian" : "English"; });

}  // namespace
}  // namespace Brackenhold::Testing
