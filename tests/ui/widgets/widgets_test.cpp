/*
 * Checks small widgets on a bare stage: a countdown, a rotator, a slider, a reward row, the layout
 * aligners and the loading indicator. The animated ones are run for set times and then judged by
 * position, rotation or scale. The count of live tweens shows that a repeated start adds no second
 * animation and that stopping or deactivating leaves none running.
 */
#include "game/board/widgets/lurbin_loading.h"
#include "game/resources/views/reward_amount_row.h"
#include "support/screen_test.h"
#include "ui/kit/kit.h"
#include "ui/widgets/object_rotator.h"
#include "ui/widgets/rtl_alligners.h"
#include "ui/widgets/ui_timer.h"

namespace Brackenhold::Ui {
namespace {

using WidgetsTest = Testing::ScreenTest;

TEST_F(WidgetsTest, TheTimerCountsHoursPastADayAndSlidesBackToWhereItWasBuilt) {
  Label& text = Ui::Kit::AddLabel(Stage(), "Timer");
  Node& block = text.GetNode().SetPosition({5, 40});
  auto& timer = block.Add<UITimer>({.timerText = text, .timerObject = block, .hidePosition = {5, -100}});
  // Hours are not wrapped into days: 93784 s is 26 * 3600 + 3 * 60 + 4. Part seconds are cut off,
  // not rounded, so 59.9 shows 59.
  const std::pair<double, const char*> cases[] = {{93784, "26:03:04"}, {360000, "100:00:00"}, {59.9, "00:00:59"}};
  for (const auto& [seconds, shown] : cases) {
    // The timer takes ticks of 100 ns, ten million to a second.
    timer.UpdateTimerByTick(static_cast<std::int64_t>(seconds * 1e7));
    EXPECT_EQ(text.Text(), shown);
  }

  timer.HideTimer();
  EXPECT_EQ(block.Position(), Vec2(5, -100));
  timer.ShowTimer();
  RunFor(0.3);
  // Called again in mid-slide, it must still head for the place where the block was built, not for
  // where the block is now, and arrive within the next 0.25 s.
  timer.ShowTimer();
  RunFor(0.25);
  EXPECT_EQ(block.Position(), Vec2(5, 40));
  timer.HideTimerWithAnimation();
  RunFor(0.6);
  EXPECT_EQ(block.Position(), Vec2(5, -100));
}

TEST_F(WidgetsTest, ARotatorStartedTwiceTurnsAtItsSpeed) {
  Node& node = Stage().AddChild("Rays");
  auto& rotator = node.Add<ObjectRotator>({.rotationSpeed = 30});
  rotator.StartRotation();
  // Rotation is already on, so this must not add a second tween: 30 degrees a second for 2.5 s
  // gives 75, and one tween is alive.
  rotator.Refresh();
  RunFor(2.5);
  EXPECT_NEAR(node.Rotation(), 75, 1);
  EXPECT_EQ(Tweens::LiveCount(), 1);
  node.SetActive(false);
  EXPECT_EQ(Tweens::LiveCount(), 0);
}

TEST_F(WidgetsTest, ARotatorTurnsWheneverItsNodeIsActiveFromItsStartUntilItIsStopped) {
  Node& rays = Stage().AddChild("Rays");
  auto& rotator = rays.Add<ObjectRotator>({.rotationSpeed = 30});
  rays.SetActive(false);
  // A start on an inactive node is remembered: nothing turns until the node is activated.
  rotator.StartRotation();
  RunFor(1);
  EXPECT_EQ(rays.Rotation(), 0) << "started away";
  rays.SetActive(true);
  RunFor(1);
  EXPECT_NEAR(rays.Rotation(), 30, 1) << "turning from its activation";
  rays.SetActive(false);
  rays.SetActive(true);
  // Activation has already resumed the turning, so this start must change nothing: one more second
  // takes the angle from 30 to 60.
  rotator.StartRotation();
  RunFor(1);
  EXPECT_NEAR(rays.Rotation(), 60, 1) << "back, and once";
  EXPECT_EQ(Tweens::LiveCount(), 1);
  // A stop also cancels the resuming, so switching the node off and on leaves it at 60.
  rotator.StopRotation();
  rays.SetActive(false);
  rays.SetActive(true);
  RunFor(1);
  EXPECT_NEAR(rays.Rotation(), 60, 1) << "stopped";
}

TEST_F(WidgetsTest, ASliderWritesItsValueAndMarksWhenItIsFull) {
  Label& text = Ui::Kit::AddLabel(Stage(), "Value");
  Node& full = Stage().AddChild("Full");
  // Each call builds a new slider on the same label and the same full mark, so setting a value has
  // to update both.
  const auto shown = [&](bool whole, bool percent, float value) {
    Stage()
        .AddChild("Bar")
        .Add<ExtendedSlider>({{.maxValue = 10, .wholeNumbers = whole}, &text, &full, percent})
        .SetValue(value);
    return text.Text() + (full.IsActiveSelf() ? " full" : "");
  };
  EXPECT_EQ(shown(true, false, 3), "3/10");
  // Without whole numbers the fraction is cut off and the maximum is left out; as a percentage,
  // 2.75 of 10 is 27.5%.
  EXPECT_EQ(shown(false, false, 2.7f), "2");
  EXPECT_EQ(shown(false, true, 2.75f), "27.5%");
  // A value over the maximum is held to it, so 12 reads 10/10 and turns the full mark on.
  EXPECT_EQ(shown(true, false, 12), "10/10 full");
}

TEST_F(WidgetsTest, ARewardOfAnUnknownTypeKeepsTheIcon) {
  const Ui::Kit::AmountParts parts = Ui::Kit::AddAmount(Stage(), "Reward", {});
  auto& row = parts.node.Add<Game::RewardAmountRow>({.icon = parts.icon, .amountText = parts.amount});
  row.SetRewardAmountRow(Game::ResourceType::Heart, 2);
  // 99 is no known type: the heart stays, yet the amount still changes to 7.
  row.SetRewardAmountRow(static_cast<Game::ResourceType>(99), 7);
  EXPECT_EQ(parts.icon.GetSprite().Name(), Ui::Kit::Art::kHeart.file);
  EXPECT_EQ(parts.amount.Text(), "7");
}

TEST_F(WidgetsTest, TheAlignersFollowTheLanguage) {
  auto& row = Stage().AddChild("Row").Add<RowLayout>();
  auto& grid = Stage().AddChild("Grid").Add<GridLayout>({.startCorner = Anchor::kBottomLeft});
  Stage().Add<RtlLayoutAlligner>(row);
  Stage().Add<RtlGridLayoutAlligner>(grid);
  // No frame has run: the aligners act as soon as they are added, and again as soon as the
  // language changes.
  EXPECT_TRUE(row.IsReversed());
  EXPECT_EQ(grid.StartCorner(), Anchor::kTopLeft);
  Localization::SetLanguage(Localization::kPersian);
  EXPECT_FALSE(row.IsReversed());
  EXPECT_EQ(grid.StartCorner(), Anchor::kTopRight);
}

TEST_F(WidgetsTest, EveryLoadingTileKeepsTurningFromTheRightInPersian) {
  Localization::SetLanguage(Localization::kPersian);
  Game::Board::LurbinLoading& loading = Game::Board::BuildLurbinLoading(Stage());
  loading.FlipSequntially();
  loading.FlipSequntially();
  ASSERT_EQ(loading.GetNode().ChildCount(), 1);
  Node& last = Named("Loading Block 8");
  EXPECT_LT(last.WorldPosition().x, Named("Loading Block 1").WorldPosition().x);
  // Two full turns of the last tile show that the wave reaches the end and repeats.
  for (const float scale : {-1.0f, 1.0f, -1.0f, 1.0f})
    EXPECT_TRUE(RunUntil([&] { return last.Scale().y == scale; }, 2));

  // Catches the tile in mid-turn, so that stopping has to bring it to rest flat, on either face,
  // rather than leave it squashed.
  RunUntil([&] { return last.Scale().y < 0.5f; });
  loading.StopFlipping();
  RunFor(2);
  EXPECT_EQ(std::abs(last.Scale().y), 1);
  EXPECT_EQ(Tweens::LiveCount(), 0);
}

TEST_F(WidgetsTest, ALoadingIndicatorShownAgainStartsItsWaveOverOnItsTilesUntilTheLanguageChanges) {
  Game::Board::LurbinLoading& loading = Game::Board::BuildLurbinLoading(Stage());
  loading.FlipSequntially();
  Node& first = Named("Loading Block 1");
  ASSERT_TRUE(RunUntil([&] { return first.Scale().y == -1; }, 2));

  loading.FlipSequntially();
  // The same node is used again, and its scale is back at 1 before any frame runs.
  EXPECT_EQ(&Named("Loading Block 1"), &first);
  EXPECT_EQ(first.Scale().y, 1) << "each tile back on its front";
  EXPECT_TRUE(RunUntil([&] { return first.Scale().y == -1; }, 2)) << "and turning again";

  Localization::SetLanguage(Localization::kPersian);
  // The new language takes effect at this call, so the tiles are looked up by name again instead
  // of through first.
  loading.FlipSequntially();
  EXPECT_NE(Root().FindDescendant("Loading Block 8"), nullptr) << "the Persian word has a letter more";
  EXPECT_EQ(Named("Loading Block 1").GetInChildren<Label>()->Text(), "ب");
}

TEST_F(WidgetsTest, ANarrowOrInactiveLoadingIndicatorStillBuildsItsTiles) {
  Game::Board::LurbinLoading& loading = Game::Board::BuildLurbinLoading(Stage());
  loading.GetNode().SetWidth(50).SetActive(false);
  loading.FlipSequntially();
  // At this width there are seven direct children, while the Persian test at full width finds its
  // eight tiles under one. The tiles are built although the node is inactive, but no tween starts.
  EXPECT_EQ(loading.GetNode().ChildCount(), 7);
  EXPECT_EQ(Tweens::LiveCount(), 0);
}

}  // namespace
}  // namespace Brackenhold::Ui
