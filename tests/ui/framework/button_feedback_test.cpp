/*
 * Tests what a button gives back to a finger: its squeeze and squash, its sound and haptic cues,
 * the relays and the drawn hand. The fixture puts one ExtendedButton in the middle of the scene,
 * and the tests touch it through the real hit test. They then read the node's scale over frames,
 * or `heard`, to which callbacks add words, so that one comparison shows both what fired and in
 * which order.
 */
#include "support/touch_test.h"
#include "ui/framework/buttons/disabled_tap_relay.h"
#include "ui/framework/buttons/extended_button.h"
#include "ui/framework/buttons/finger_on_ui.h"
#include "ui/framework/buttons/handle_button_haptic.h"
#include "ui/framework/buttons/handle_button_on_click_animation.h"
#include "ui/framework/buttons/handle_button_press_animation.h"
#include "ui/framework/buttons/handle_button_sound.h"
#include "ui/framework/buttons/press_feedback_relay.h"
#include "ui/framework/buttons/view_opener_button.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ui;

class ButtonFeedbackTest : public TouchTest {
 protected:
  Callback Note(const char* word) {
    // Only the pointer is kept, so `word` must outlive the callback, as a literal does.
    return {this, [this, word] { heard += word; }};
  }

  /// The smallest and the largest width over the next second.
  std::pair<float, float> ScaleRange() {
    // Starts from the present scale, so that a value held before the first frame counts too.
    std::pair<float, float> range(node.Scale().x, node.Scale().x);
    for (int frame = 0; frame < 60; ++frame) {
      RunFrames();
      range = {std::min(range.first, node.Scale().x), std::max(range.second, node.Scale().x)};
    }
    return range;
  }

  std::string heard;
  // Needs a running scene, which the base class's constructor has started by now. `button` is
  // added to this node and so must stay below it.
  Node& node = AddBox(Root(), "Button");
  ExtendedButton& button = node.Add<ExtendedButton>();
};

TEST_F(ButtonFeedbackTest, AnExtendedButtonReportsALeaveEvenWhenItIsOff) {
  button.OnPress().Add(Note("press "));
  button.OnRelease().Add(Note("release "));
  Tap(node);
  button.SetInteractable(false);
  Tap(node);
  // Two taps but one press: the tap on the button that is off adds no "press", while releases are
  // still heard.
  EXPECT_EQ(heard, "press release release release ");
}

TEST_F(ButtonFeedbackTest, AHeldButtonIsSqueezedAndSpringsBackEvenIfItWasSwitchedOffMeanwhile) {
  node.Add<HandleButtonPressAnimation>();
  Press(node.WorldPosition());
  RunFor(0.5);
  EXPECT_EQ(node.Scale(), Vec2(0.9f, 0.85f));
  // Switched off with the finger still down: the release must undo the squeeze all the same, or
  // the button would stay small.
  button.SetInteractable(false);
  Release();
  // The overshoot peaks at 1.05 between two frames.
  const float peak = ScaleRange().second;
  EXPECT_GT(peak, 1.04f);
  EXPECT_LE(peak, 1.05f);
  EXPECT_EQ(node.Scale(), Vec2(1));

  // The button is still off, so this press must not move it: the smallest and the largest scale
  // are both 1.
  Press(node.WorldPosition());
  EXPECT_EQ(ScaleRange(), std::pair(1.0f, 1.0f));
}

TEST_F(ButtonFeedbackTest, AClickSquashesAndHidingTheButtonResetsIt) {
  node.Add<HandleButtonOnClickAnimation>();
  Tap(node);
  EXPECT_EQ(ScaleRange(), std::pair(0.9f, 1.0f));
  Tap(node);
  // Three frames into the second squash, so that hiding the node cuts it short. The scale must be
  // whole again without another frame.
  RunFrames(3);
  node.SetActive(false);
  EXPECT_EQ(node.Scale(), Vec2(1));
}

TEST_F(ButtonFeedbackTest, CuesPlayAtTheirMomentEvenWhenTheClickDestroysTheButton) {
  onAudioClipPlayed->RegisterListener({this, [this] { heard += "sound "; }});
  onHapticPresetPlayed->RegisterListener({this, [this] { heard += "haptic "; }});
  // Added before the sound and the haptic components exist, so the click's sound has to come
  // through although the node's end was asked for first.
  button.onClick.Add({&node, &Node::Destroy});
  node.Add<HandleButtonSound>({.clickSound = SoundClip{"click"}});
  node.Add<HandleButtonHaptic>({.playOn = PlayTrigger::OnPress});
  button.SetInteractable(false);
  // This tap finds the button off and must add nothing; the expected words come from the second
  // tap, the press's haptic before the click's sound.
  Tap(node);
  button.SetInteractable(true);
  Tap(node);
  EXPECT_EQ(heard, "haptic sound ");
}

TEST_F(ButtonFeedbackTest, OnlyATapOnAButtonThatWasAlreadyOffIsRelayed) {
  DisabledTapRelay::Attach(button, Note("refused "));
  // The first tap turns the button off by its own click and must not count as refused. Only the
  // second one finds it off from the start.
  button.onClick.Add({this, [this] { button.SetInteractable(false); }});
  Tap(node);
  Tap(node);
  EXPECT_EQ(heard, "refused ");
}

TEST_F(ButtonFeedbackTest, ARelayedPressPlaysTheFeedbackButLeavesTheButtonAlone) {
  node.Add<HandleButtonPressAnimation>();
  button.OnPress().Add(Note("press "));
  // The field has the button's size and place and covers it, so the press lands on the field. The
  // button shrinks as if pressed, yet its own OnPress stays silent.
  PressFeedbackRelay::Attach(AddBox(Root(), "Field"), node);
  Press(node.WorldPosition());
  EXPECT_FLOAT_EQ(ScaleRange().first, 0.9f);
  Release();
  EXPECT_EQ(heard, "");
}

TEST_F(ButtonFeedbackTest, AnOpenerAsksForItsPanel) {
  PanelSignals::ShowPanel->AddListener({this, [this](const PanelShowRequest& request) { heard += request.panelId; }});
  node.Add<ViewOpenerButton>({.vexaButton = button, .viewId = LurbinPanelIdsEnum::PAUSEVIEW});
  // Off and on again, the opener must still ask just once for a tap; a second listener would put
  // the id into `heard` twice.
  node.SetActive(false).SetActive(true);
  Tap(node);
  EXPECT_EQ(heard, LurbinPanelIds::PAUSEVIEW);
}

TEST_F(ButtonFeedbackTest, TheHandFollowsTheMouseShrinksWhileHeldAndCatchesNoPress) {
  Node& hand = Root().AddChild("Hand");
  auto& hovering = hand.AddChild("Hovering").Add<Picture>();
  auto& down = hand.AddChild("Down").Add<Picture>();
  hand.Add<FingerOnUI>(
      {.movingUI = hand, .hoveringImage = hovering, .onMouseDownImage = down, .scalingDownAmount = 0.25f});
  button.onClick.Add(Note("click "));
  // 30 units off the middle of a box that reaches 100 each way: still on the button, and it shows
  // that the hand goes to the pointer, not to the button.
  const Vec2 point = node.WorldPosition() + 30.0f;
  MoveTo(point);
  EXPECT_EQ(hand.WorldPosition(), point);

  Press(point);
  RunFor(1);
  EXPECT_TRUE(down.IsEnabled() && !hovering.IsEnabled());
  // 1 less the scalingDownAmount of 0.25.
  EXPECT_NEAR(down.GetNode().Scale().x, 0.75, 1e-5);
  Release();
  RunFor(1);
  EXPECT_NEAR(hovering.GetNode().Scale().x, 1, 1e-5);
  EXPECT_EQ(heard, "click ");
}

}  // namespace
}  // namespace Brackenhold::Testing
