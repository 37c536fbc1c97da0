/*
 * Checks the small duel widgets by the nodes, meshes and colours they produce. The spinner and
 * round slot tests change a widget's state and read back what is shown, running frames where
 * drawing or time matters. The layout tests place content of a fixed size on screens of different
 * sizes and read the scale of the viewport that the layout puts between them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "duels/ui/duel_busy_spinner.h"
#include "duels/ui/duel_round_indicator.h"
#include "duels/ui/duel_screen_layout.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "engine/ui/mesh.h"
#include "engine/ui/shape.h"
#include "support/engine_test.h"

namespace Brackenhold::Duels::Ui {
namespace {

using DuelWidgetsTest = Testing::EngineTest;
using State = DuelRoundIndicatorState;
using Style = DuelRoundIndicatorStyle;

/// The farthest and nearest distances from `centre` of the vertices in `color`.
std::pair<float, float> Radii(const Mesh& mesh, Vec2 centre, Color color) {
  // The pair is returned nearest first. Colours must match exactly, and when no vertex has the
  // colour the result is 1e9 and 0, which fails the radius checks below.
  float nearest = 1e9f;
  float farthest = 0;
  for (const auto& quad : mesh.Quads()) {
    for (const MeshVertex& vertex : quad) {
      if (vertex.color != color) continue;
      const float distance = glm::length(vertex.position - centre);
      nearest = std::min(nearest, distance);
      farthest = std::max(farthest, distance);
    }
  }
  return {nearest, farthest};
}

TEST_F(DuelWidgetsTest, ASpinnerIsMadeOnceOverItsAnchorAndHidesWhatItCovers) {
  Node& button = Root().AddChild("Button").SetSize({100, 60});
  auto& label = button.AddChild("Label").Add<Label>();
  auto& icon = button.AddChild("Icon").Add<Shape>();
  // With false, On only looks for a spinner: it returns null and adds no child to the button.
  EXPECT_EQ(DuelBusySpinner::On(&button, false), nullptr);
  EXPECT_EQ(button.ChildCount(), 2);
  EXPECT_EQ(DuelBusySpinner::On(nullptr, true), nullptr);

  DuelBusySpinner* spinner = DuelBusySpinner::On(&button, true);
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(DuelBusySpinner::On(&button, true), spinner);
  EXPECT_EQ(button.ChildCount(), 3);
  EXPECT_FALSE(spinner->Showing());

  // Pushed to the back on purpose: Show has to bring it to the front again, index 2 of the three
  // children, or the label and icon would be drawn over it.
  spinner->GetNode().SetSiblingIndex(0);
  spinner->Show(true, &label);
  EXPECT_TRUE(spinner->Showing());
  EXPECT_EQ(spinner->GetNode().SiblingIndex(), 2);
  EXPECT_FALSE(label.IsEnabled());
  // Covering the icon gives the label back first, so one spinner can move between contents without
  // leaving the earlier one hidden.
  spinner->Show(true, &icon);
  EXPECT_TRUE(label.IsEnabled());
  EXPECT_FALSE(icon.IsEnabled());
  spinner->Show(false, nullptr);
  EXPECT_FALSE(spinner->Showing());
  EXPECT_TRUE(icon.IsEnabled());
  EXPECT_TRUE(label.IsEnabled());
}

TEST_F(DuelWidgetsTest, ASpinnerDrawsADiscAndAThreeQuarterRingAndTurnsOnRealTime) {
  Node& button = Root().AddChild("Button").SetSize({100, 60});
  DuelBusySpinner& spinner = *DuelBusySpinner::On(&button, true);
  spinner.Show(true, nullptr);
  RunFrames();
  const Mesh& mesh = spinner.Shape();
  const Vec2 centre = spinner.GetNode().LocalRect().Center();
  // The disc takes a full turn of 48 quads and the ring three quarters of that, 36, which makes
  // 84.
  EXPECT_EQ(mesh.Quads().size(), 48 + 36);
  const auto [discInner, discOuter] = Radii(mesh, centre, Color::Black().WithAlpha(0.45f));
  // A nearest distance of 0 means the disc is filled to its centre, while the ring below keeps a
  // hole of radius 10.5.
  EXPECT_NEAR(discInner, 0, 1e-4);
  EXPECT_NEAR(discOuter, 21, 1e-4);
  const auto [arcInner, arcOuter] = Radii(mesh, centre, Color::White());
  EXPECT_NEAR(arcInner, 10.5, 1e-4);
  EXPECT_NEAR(arcOuter, 14.7, 1e-4);
  EXPECT_FALSE(mesh.BlocksTouch());

  // Scale 0 stops scaled time, so a rotation that still changes must come from real time. The
  // scale is global and is put back at the end.
  Time::SetScale(0);
  const float before = spinner.GetNode().Rotation();
  RunFor(0.1);
  EXPECT_NE(spinner.GetNode().Rotation(), before);
  Time::SetScale(1);
}

TEST_F(DuelWidgetsTest, ARoundSlotShowsItsScoreOrItsMarkByStyle) {
  struct Case {
    State state;
    bool numbered;
    std::optional<int> score;
    std::string icons;
    std::string numberOnly;
  };
  // Style matters where a mark can replace the score: a lost round with score 3 shows a cross with
  // Icons and 3 with NumberOnly. A current round shows no label even when a score of 4 is passed.
  for (const Case& c : std::vector<Case>{
           {State::Upcoming, false, std::nullopt, "\u2013", ""},
           {State::Upcoming, true, std::nullopt, "", ""},
           {State::Unavailable, true, std::nullopt, "\u2013", ""},
           {State::Lost, true, 3, "\u00D7", "3"},
           {State::Solved, true, 5, "5", "5"},
           {State::Completed, true, 2, "2", "2"},
           {State::Completed, true, std::nullopt, "", ""},
           {State::Current, true, 4, "", ""},
       }) {
    EXPECT_EQ(DuelRoundIndicator::LabelFor(c.state, c.numbered, Style::Icons, c.score), c.icons);
    EXPECT_EQ(DuelRoundIndicator::LabelFor(c.state, c.numbered, Style::NumberOnly, c.score), c.numberOnly);
  }
}

TEST_F(DuelWidgetsTest, ARoundSlotTakesTheColoursCheckAndRingOfItsState) {
  DuelRoundIndicator& slot = AddRoundIndicator(Root());
  RunFrames();
  const auto& colors = slot.GetColors();
  auto& fill = *slot.GetNode().Get<Shape>();
  auto& number = *slot.GetNode().Find("Number")->Get<Label>();
  Node& check = *slot.GetNode().Find("Check");
  Node& ring = *slot.GetNode().Find("CurrentRing");

  // With Icons a solved round shows the check in place of its number; NumberOnly, further down,
  // swaps them back and shows the score 5.
  slot.SetState(2, State::Solved, true, Style::Icons, 5);
  EXPECT_EQ(fill.GetColor(), colors.completedColor);
  EXPECT_TRUE(check.IsActiveSelf());
  EXPECT_FALSE(number.GetNode().IsActiveSelf());
  EXPECT_FALSE(ring.IsActiveSelf());
  slot.SetState(2, State::Solved, true, Style::NumberOnly, 5);
  EXPECT_FALSE(check.IsActiveSelf());
  EXPECT_EQ(number.Text(), "5");
  EXPECT_EQ(number.GetColor(), colors.solvedText);

  slot.SetState(3, State::Running, true, Style::Icons, std::nullopt);
  EXPECT_TRUE(slot.IsLive());
  EXPECT_TRUE(ring.IsActiveSelf());
  EXPECT_EQ(fill.GetColor(), colors.runningColor);
  EXPECT_EQ(number.GetColor(), colors.liveText);
  // The colour names do not follow the state names: Completed is filled with unknownResultColor,
  // while Solved above took completedColor.
  slot.SetState(1, State::Completed, true, Style::Icons, 1);
  EXPECT_EQ(fill.GetColor(), colors.unknownResultColor);
  EXPECT_EQ(slot.Round(), 1);
  EXPECT_EQ(slot.Score(), 1);

  slot.Flash(Color::White(), 1);
  // Still white after 0.35 seconds; by 1.05 seconds in all the flash is over and the fill of the
  // current state is back.
  RunFor(0.35);
  EXPECT_EQ(fill.GetColor(), Color::White());
  RunFor(0.7);
  EXPECT_EQ(fill.GetColor(), colors.unknownResultColor);
}

class DuelScreenLayoutTest : public Testing::EngineTest {
 protected:
  // Each call adds another screen and points content at the new one, so checks on an earlier
  // screen's content have to come before the next call.
  DuelScreenLayout& Place(Vec2 size) {
    Node& screen = Root().AddChild("Screen").SetSize(size);
    content = &screen.AddChild("Content").SetSize({1170, 2800});
    return screen.Add<DuelScreenLayout>(DuelScreenLayout::Wiring{.contentRoot = content});
  }

  Node* content = nullptr;
};

// The narrow screen gives 585 / 1170 = 0.5. The viewport is then 1600 / 0.5 = 3200 high, so that
// it fills the screen's height once scaled, while the content keeps its own size.
TEST_F(DuelScreenLayoutTest, ContentShrinksToANarrowSafeAreaAndNeverGrows) {
  DuelScreenLayout& narrow = Place({585, 1600});
  RunFrames();
  ASSERT_NE(narrow.Viewport(), nullptr);
  EXPECT_EQ(content->Parent(), narrow.Viewport());
  EXPECT_FLOAT_EQ(narrow.Viewport()->Scale().x, 0.5f);
  EXPECT_FLOAT_EQ(narrow.Viewport()->Size().y, 3200);
  EXPECT_EQ(content->Size(), Vec2(1170, 2800));

  // 1400 / 1170 is about 1.2, but the scale stops at 1: the viewport stays 1170 wide, centred, and
  // takes the full 3000 of height.
  DuelScreenLayout& wide = Place({1400, 3000});
  RunFrames();
  EXPECT_FLOAT_EQ(wide.Viewport()->Scale().x, 1);
  EXPECT_EQ(wide.Viewport()->Size(), Vec2(1170, 3000));
  EXPECT_NEAR(wide.Viewport()->LocalPosition().x, 0, 1e-3);
}

TEST_F(DuelScreenLayoutTest, OnlyANewPositiveReferenceHeightLaysOutAgain) {
  DuelScreenLayout& layout = Place({585, 1400});
  RunFrames();
  EXPECT_FLOAT_EQ(layout.Viewport()->Scale().x, 0.5f);
  // 1400 / 2800 is 0.5, the same as the width's 585 / 1170, so nothing moves. Zero and negative
  // heights are ignored, so they never reach the division.
  layout.SetReferenceHeight(2800);
  layout.SetReferenceHeight(0);
  layout.SetReferenceHeight(-5);
  EXPECT_FLOAT_EQ(layout.Viewport()->Scale().x, 0.5f);
  // 1400 / 5600 = 0.25 is below the width's 0.5, and the smaller scale wins. No frame runs before
  // the check, so the call itself lays out again.
  layout.SetReferenceHeight(5600);
  EXPECT_FLOAT_EQ(layout.Viewport()->Scale().x, 0.25f);
}

}  // namespace
}  // namespace Brackenhold::Duels::Ui
