/*
 * Checks how the marathon flame answers a streak: its heat, the burst on a win, the grey unlit
 * phase and the breathing afterwards. The heat formula is tested alone, the rest on a small tree
 * with an icon and a count. Place stores a streak before it adds the component, and Win then
 * changes the stored value and raises the event as a finished level would.
 */
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "engine/ui/mesh.h"
#include "engine/ui/picture.h"
#include "game/board/streak/marathon_streak_juice.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;
using namespace Game::Board;

TEST(MarathonStreakJuiceTest, TheFlameHeatsUpFromAQuarterToFullAtTheFullHeatStreak) {
  EXPECT_FLOAT_EQ(MarathonStreakJuice::HeatForStreak(-2, 10), 0);
  EXPECT_FLOAT_EQ(MarathonStreakJuice::HeatForStreak(0, 10), 0);
  EXPECT_FLOAT_EQ(MarathonStreakJuice::HeatForStreak(1, 10), 0.25f);
  // Heat starts at 0.25 for a streak of 1 and spreads the other 0.75 over the steps up to full
  // heat: 0.25 + 0.75 * 3 / 9 = 0.5.
  EXPECT_FLOAT_EQ(MarathonStreakJuice::HeatForStreak(4, 10), 0.5f);
  EXPECT_FLOAT_EQ(MarathonStreakJuice::HeatForStreak(5, 10), 0.25f + 0.75f * 4 / 9);
  EXPECT_FLOAT_EQ(MarathonStreakJuice::HeatForStreak(25, 10), 1);
  // With a full heat of 1 there would be no steps to divide by, so the least is 2.
  EXPECT_FLOAT_EQ(MarathonStreakJuice::HeatForStreak(2, 1), 1) << "a full heat of 1 counts as 2";
}

class StreakFlameTest : public EngineTest {
 protected:
  MarathonStreakJuice& Place(int streak) {
    playerLevelInfoVariable->SetValue({.CurrentMarathonStreak = streak});
    return root.Add<MarathonStreakJuice>({.streakIcon = &icon,
                                          .streakText = &count,
                                          .playerLevelInfo = &*playerLevelInfoVariable,
                                          .progressChanged = &*playerLevelInfoGameEvent});
  }
  // The component makes this node itself, so it can be found only after Place.
  MarathonStreakEffectsGraphic& Effects() const {
    return *root.FindDescendant("StreakGlowAndEmbers")->Get<MarathonStreakEffectsGraphic>();
  }
  float UnlitAlpha() const { return icon.GetNode().FindDescendant("UnlitFlame")->Get<Picture>()->Alpha(); }
  // Stores the new streak before raising the event, so the variable and the argument agree for
  // whoever reads either.
  void Win() {
    PlayerLevelInfo info = playerLevelInfoVariable->Value();
    ++info.CurrentMarathonStreak;
    playerLevelInfoVariable->SetValue(info);
    playerLevelInfoGameEvent->Raise(info);
  }

  // Members are built in the order they are declared. The icon and the count are children of root,
  // so root has to stay first.
  Node& root = Root().AddChild("Streak").SetSize({300, 120});
  Picture& icon = root.AddChild("Flame").SetSize({100, 100}).Add<Picture>();
  Label& count = root.AddChild("Count").SetSize({100, 100}).Add<Label>();
};

TEST_F(StreakFlameTest, AFirstWinLightsAGreyFlameWithAFullBurstAfterTheEntrance) {
  Place(1);
  RunFrames();
  EXPECT_EQ(count.Text(), "1");
  // A streak of 1 has no earlier flame to keep burning, so the grey picture covers it until the
  // entrance is over.
  EXPECT_FLOAT_EQ(UnlitAlpha(), 1) << "unlit while the screen comes in";
  RunFor(1.2);
  EXPECT_FLOAT_EQ(Effects().Heat(), 0.25f);
  EXPECT_FLOAT_EQ(Effects().BurstStrength(), 1);
  EXPECT_FLOAT_EQ(UnlitAlpha(), 0);
  RunFor(1);
  EXPECT_NE(icon.GetNode().Scale(), Vec2(1)) << "breathing";
}

TEST_F(StreakFlameTest, AGainBurstsMoreGentlyAndTheSameStreakOnlyBreathes) {
  Place(4);
  RunFor(2);
  Win();
  EXPECT_EQ(count.Text(), "5");
  EXPECT_FLOAT_EQ(UnlitAlpha(), 0) << "no unlit phase";
  RunFor(0.15);
  EXPECT_FLOAT_EQ(Effects().BurstStrength(), 0.7f);
  // Streak 5 with full heat at 10 gives 0.25 + 0.75 * 4 / 9, about 0.583.
  EXPECT_NEAR(Effects().Heat(), 0.583f, 0.001f);
  RunFor(1);

  auto& juice = *root.Get<MarathonStreakJuice>();
  juice.SetStreak(5, true);
  EXPECT_EQ(juice.DisplayedStreak(), 5);
  root.SetActive(false);
  // Switching the node off in mid-breath must put the icon back to its normal size, or it would
  // stay swollen or shrunken.
  EXPECT_EQ(icon.GetNode().Scale(), Vec2(1));
  juice.SetStreak(-3, true);
  // A negative streak is shown as 0.
  EXPECT_EQ(count.Text(), "0");
  juice.SetStreak(12, true);
  EXPECT_FLOAT_EQ(Effects().Heat(), 1) << "set at once while inactive";
}

}  // namespace
}  // namespace Brackenhold::Testing
