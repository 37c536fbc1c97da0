// The loading screen between the menu and the board: a scene that starts under it is never seen before it.
#include <optional>
#include <tuple>

#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "engine/ui/group.h"
#include "game/menu/game_manager.h"
#include "journeys/journey_test.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Testing {
namespace {

using testing::IsEmpty;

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
    player->Until([] { return OnScreen::Reaches("PauseButton"); }, "the board");
  }

  void BackToTheMenu() {
    GoHomeFromTheBoard();
    EXPECT_TRUE(LoadingScreenCovers()) << "the first frame of the menu";
    player->Until([] { return OnScreen::Reaches("JourneyButton"); }, "the menu");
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

/// The menu coming in from under its loading screen, in a language and a window of a shape.
class MenuUnderTheLoadingScreenTest : public EveryShapeJourneyTest {
 protected:
  MenuUnderTheLoadingScreenTest() {
    // Far enough for the Marathon, which opens on the menu's first frame with a toast.
    AtJourneyLevel(12, "English");
    AtJourneyLevel(12, "Persian");
  }

  static Node* Splash() {
    Node* splash = Scenes::Root() ? Scenes::Root()->FindDescendant("SplashScreenView") : nullptr;
    return splash && splash->IsActiveInHierarchy() ? splash : nullptr;
  }

  static Rect TitleOf(const Node& screen) { return screen.FindDescendant("Title")->WorldBounds(); }

  /// What draws over the loading screen: the nodes that stand after it in the panels' layers and hold a picture.
  static std::vector<std::string> DrawnOverIt(const Node& splash) {
    std::vector<std::string> over;
    for (const Node* node = &splash; node->Parent() && !node->Get<Ui::VexaPanelManager>(); node = node->Parent()) {
      const Node& parent = *node->Parent();
      for (int index = node->SiblingIndex() + 1; index < parent.ChildCount(); ++index) {
        for (const Graphic* graphic : parent.Child(index).GetAllInChildren<Graphic>()) {
          over.push_back(graphic->GetNode().Name());
        }
      }
    }
    return over;
  }

  /// Every frame from the menu's first until its loading screen has gone: nothing of the menu over the loading
  /// screen, and its title where the menu's stands, as it stood before the menu came.
  void WatchTheMenuComeIn(std::string_view when) {
    std::optional<Rect> before;
    for (player->device.RunFrame(); !OnScreen::IsShown("Menu"); player->device.RunFrame()) {
      if (const Node* splash = Splash()) before = TitleOf(*splash);
    }
    const Rect menuTitle = TitleOf(*Scenes::Root()->FindDescendant("HomePage"));
    ASSERT_TRUE(Splash()) << when;
    if (before) ExpectSamePlace(*before, TitleOf(*Splash()), fmt::format("{}, the scene's change", when));
    for (int frame = 0; const Node* splash = Splash(); ++frame) {
      ASSERT_LT(frame, 120) << when << ": the loading screen stays";
      EXPECT_THAT(DrawnOverIt(*splash), IsEmpty()) << when << ", frame " << frame;
      ExpectSamePlace(TitleOf(*splash), menuTitle, fmt::format("{}, frame {}", when, frame));
      if (HasFailure()) return;
      player->device.RunFrame();
    }
  }

  static void ExpectSamePlace(const Rect& one, const Rect& other, const std::string& when) {
    constexpr float kUnits = 0.5f;
    EXPECT_NEAR(one.min.x, other.min.x, kUnits) << when;
    EXPECT_NEAR(one.min.y, other.min.y, kUnits) << when;
    EXPECT_NEAR(one.max.x, other.max.x, kUnits) << when;
    EXPECT_NEAR(one.max.y, other.max.y, kUnits) << when;
  }
};

TEST_P(MenuUnderTheLoadingScreenTest, TheMenuComesInWithoutAJumpAndNothingOfItOverTheLoadingScreen) {
  WatchTheMenuComeIn("the start");
  // The features opened by the profile's level are announced in turn.
  const std::string marathon = IsPersian() ? "ماراتن" : "Marathon is open!";
  player->Until([&] { return Shows(marathon); }, "the Marathon's announcement", 10);

  player->TapWhenReady("JourneyButton");
  player->Until("Main");
  player->TapWhenReady("PauseButton");
  player->TapWhenReady("HomeButton");
  WatchTheMenuComeIn("back from the board");

  player->TapWhenReady("SettingButton");
  player->TapWhenReady("LanguageButton");
  player->Until("ChangeLanguage");
  player->Tap(IsPersian() ? "EnglishButton" : "PersianButton");
  WatchTheMenuComeIn("after a change of language");
}

INSTANTIATE_TEST_SUITE_P(, MenuUnderTheLoadingScreenTest, EveryShapeJourneyTest::Cases(),
                         EveryShapeJourneyTest::NameOf);

}  // namespace
}  // namespace Brackenhold::Testing
