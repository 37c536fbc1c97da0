/*
 * Drives a toggle, a slider and a dropdown with simulated taps and drags and records what their
 * change callbacks report. The lists of heard values show both that a change is reported and that
 * silent or blocked ones are not.
 */
#include "engine/ui/dropdown.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "support/touch_test.h"

namespace Brackenhold::Testing {
namespace {

using ControlsTest = TouchTest;
using testing::ElementsAre;

TEST_F(ControlsTest, AToggleReportsTapsButNotSilentChanges) {
  auto& toggle = AddBox(Root(), "Toggle").Add<Toggle>();
  std::vector<bool> heard;
  toggle.onValueChanged.Add({this, [&](bool isOn) { heard.push_back(isOn); }});
  Tap(toggle.GetNode());
  // Turned off silently, so the next tap turns it on again: true is heard twice, with no false
  // between.
  toggle.SetOnSilently(false);
  Tap(toggle.GetNode());
  toggle.SetInteractable(false);
  Tap(toggle.GetNode());
  EXPECT_THAT(heard, ElementsAre(true, true));
}

TEST_F(ControlsTest, ABarFillsFromItsStartSideAndIgnoresTheFinger) {
  Node& bar = AddBox(Root(), "Bar", {400, 50});
  Node& fill = bar.AddChild("Fill").Stretch();
  auto& slider =
      bar.Add<Slider>({.fill = &fill, .maxValue = 8, .value = 2, .direction = Slider::Direction::RightToLeft});
  Drag(bar.WorldPosition(), {-150, 0});
  // 2 of 8 fills a quarter of the 400 units; the drag changed nothing, as the slider is not wired
  // as draggable.
  EXPECT_EQ(fill.Size().x, 100);
  EXPECT_EQ(fill.WorldBounds().max.x, bar.WorldBounds().max.x);

  // The narrower range pulls the value of 2 down to 1.
  slider.SetRange(0, 1);
  EXPECT_EQ(slider.Value(), 1);
  // Not a number shows as an empty bar.
  slider.SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(fill.Size().x, 0);
}

TEST_F(ControlsTest, ADraggableSliderFollowsTheFingerInWholeSteps) {
  Node& track = AddBox(Root(), "Slider", {400, 50});
  auto& slider = track.Add<Slider>({.maxValue = 4, .wholeNumbers = true, .draggable = true});
  std::vector<float> heard;
  slider.onValueChanged.Add({this, [&](float value) { heard.push_back(value); }});
  // The press in the middle gives 2, and the finger ends beyond the right edge, where the value
  // stops at 4.
  Drag(track.WorldPosition(), {400, 100});
  EXPECT_THAT(heard, ElementsAre(2, 3, 4));
}

TEST_F(ControlsTest, ADropdownOpensOverItsNeighboursAndClosesOnAChoiceOrATapBeside) {
  Node& node = AddBox(Root(), "Dropdown");
  Node& list = node.AddChild("List").Place(Anchor::kTop, {0, -200}, {200, 600});
  list.Add<ColumnLayout>();
  auto& caption = node.AddChild("Caption").Add<Label>();
  auto& dropdown = node.Add<Dropdown>({.caption = caption,
                                       .list = list,
                                       .items = list,
                                       .buildItem = [](Node& parent, const std::string& text, bool) -> Button& {
                                         return AddBox(parent, text).Add<Button>();
                                       }});
  Node& neighbour = AddBox(Root(), "Neighbour", {1000, 600}).SetPosition({0, -400});
  neighbour.Add<Button>().onClick.Add([] { ADD_FAILURE() << "The tap went through the open list"; });
  std::vector<int> heard;
  dropdown.onValueChanged.Add({this, [&](int value) { heard.push_back(value); }});
  dropdown.SetOptions({"Auto", "First", "Second"});

  Tap(node);
  Tap(*list.Find("Second"));
  EXPECT_EQ(caption.Text(), "Second");
  EXPECT_FALSE(dropdown.IsOpen());

  Tap(node);
  // A drag of no length is a tap, here on the neighbour and clear of the list. It closes the list
  // without clicking the neighbour.
  Drag(neighbour.WorldPosition() + Vec2(400, 0), {0, 0});
  EXPECT_FALSE(list.IsActiveSelf());

  // Choice 2 no longer exists; the fall back to the first option is not reported.
  dropdown.SetOptions({"Auto"});
  EXPECT_EQ(caption.Text(), "Auto");
  EXPECT_THAT(heard, ElementsAre(2));
}

}  // namespace
}  // namespace Brackenhold::Testing
