// The moments between a solved word and its win view, watched frame by frame as a player sees them: the bonuses of
// the unused rows, and then the view's own celebration.
#include "drive/commands.h"
#include "engine/scene/scenes.h"
#include "journeys/journey_test.h"

namespace Brackenhold::Testing {
namespace {

constexpr double kFrame = 1.0 / 60;

std::vector<const Node*> Shown(std::string_view name) {
  std::vector<const Node*> nodes;
  const std::function<void(const Node&)> visit = [&](const Node& node) {
    if (!node.IsActiveSelf()) return;
    if (node.Name() == name && node.WorldBounds().Width() > 0) nodes.push_back(&node);
    for (int i = 0; i < node.ChildCount(); ++i) visit(node.Child(i));
  };
  visit(Scenes::Everything());
  return nodes;
}

class WinCelebrationJourneyTest : public JourneyTest {
 protected:
  WinCelebrationJourneyTest() { BeAnEnglishPlayerPastTheLessons(); }

  void SolveAtOnce(std::string_view modeButton) {
    player->Until("Menu");
    player->TapWhenReady(modeButton);
    player->Until("Main");
    player->Wait(2);
    player->Type(Drive::Commands{*player, 1}.Run("answer")["word"].ToString());
    player->TapWhenReady("SubmitButton");
  }

  /// Until the view has opened, frame by frame: how many bonuses stood at most, and what was wrong with them.
  std::pair<int, std::vector<std::string>> WatchTheBonusesUntil(std::string_view view) {
    int most = 0;
    std::vector<std::string> faults;
    for (double time = 0; time < 6 && !OnScreen::IsShown(view); time += kFrame) {
      player->Wait(kFrame);
      const std::vector<const Node*> badges = Shown("Bonus");
      most = std::max(most, static_cast<int>(badges.size()));
      const Node* grid = Scenes::Everything().FindDescendant("WordsTable");
      const bool viewComing = std::ranges::count(OnScreen::Panels(), view) > 0;
      for (const Node* badge : badges) {
        const Rect bounds = badge->WorldBounds();
        if (viewComing) faults.push_back(fmt::format("a bonus with the view at {:.2f} s", time));
        if (!grid->WorldBounds().Contains(bounds.min) || !grid->WorldBounds().Contains(bounds.max))
          faults.push_back(fmt::format("a bonus cut by the side at {:.2f} s", time));
        for (const Node* cell : Shown("LetterCell")) {
          if (bounds.Overlaps(cell->WorldBounds()))
            faults.push_back(fmt::format("a bonus over a cell at {:.2f} s", time));
        }
      }
    }
    return {most, faults};
  }
};

TEST_F(WinCelebrationJourneyTest, TheBonusesOfAFiveLetterWinStandBesideTheirRowsAndGoBeforeTheView) {
  AtJourneyLevel(11);  // LARGE
  SolveAtOnce("JourneyButton");
  const auto [most, faults] = WatchTheBonusesUntil("JourneyWinView");
  EXPECT_EQ(most, 5);
  EXPECT_THAT(faults, testing::IsEmpty());
}

TEST_F(WinCelebrationJourneyTest, InPersianTheBonusesOfASixLetterWinStandLeftOfTheirRowsInsideTheScreen) {
  BeAPersianPlayer();
  AtJourneyLevel(34, "Persian");
  SolveAtOnce("JourneyButton");
  const auto [most, faults] = WatchTheBonusesUntil("JourneyWinView");
  EXPECT_EQ(most, 5);
  EXPECT_THAT(faults, testing::IsEmpty());
}

}  // namespace
}  // namespace Brackenhold::Testing
