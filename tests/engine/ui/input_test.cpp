/*
 * Feeds fingers and keys to a button inside a list and checks which events arrive, in what order,
 * and whether the button clicks. A spy on the button's node writes a word for each event to the
 * fixture's string, and a drag spy on the list can write to the same string, so the text shows how
 * the events interleave.
 */
#include "engine/ui/button.h"
#include "engine/ui/group.h"
#include "engine/ui/key_shortcut.h"
#include "support/touch_test.h"

namespace Brackenhold::Testing {
namespace {

struct PointerSpy final : Component, PointerHandler {
  explicit PointerSpy(std::string& log) : heard(log) {}

  void OnPointerPressed(const PointerEvent&) override { heard += "press "; }
  void OnPointerReleased(const PointerEvent&) override { heard += "release "; }
  void OnPointerClicked(const PointerEvent&) override { heard += "click "; }
  void OnPointerLeft(const PointerEvent&) override { heard += "leave "; }

  std::string& heard;
};

struct DragSpy final : Component, DragHandler {
  explicit DragSpy(std::string& log) : heard(log) {}

  void OnPotentialDrag(const PointerEvent&) override { heard += "potential "; }
  void OnDragBegin(const PointerEvent&) override { heard += "begin "; }
  void OnDragMove(const PointerEvent&) override { heard += "move "; }
  void OnDragEnd(const PointerEvent&) override { heard += "end "; }

  std::string& heard;
};

class InputTest : public TouchTest {
 protected:
  InputTest() {
    button.onClick.Add({this, [this] { ++clicks; }});
    node.Add<PointerSpy>(heard);
    // The middle of the button lies under this child, so the taps also test that events reach the
    // button from a node inside it.
    AddBox(node, "Icon", {50, 50});
  }

  std::string heard;
  int clicks = 0;
  // Members are made in this order: the button needs its node, the node needs the list, and the
  // middle is read before a test moves anything.
  Node& list = AddBox(Root(), "List", {800, 800});
  Node& node = AddBox(list, "Button");
  Button& button = node.Add<Button>();
  const Vec2 middle = node.WorldPosition();
};

TEST_F(InputTest, ATapReachesEveryHandlerButClicksOnlyAnInteractableButton) {
  Tap(node);
  EXPECT_EQ(clicks, 1);

  button.SetInteractable(false);
  heard.clear();
  Tap(node);
  // The spy still hears the click of a disabled button, while the count of clicks stays at 1.
  EXPECT_EQ(heard, "press release click leave ");

  button.SetInteractable(true);
  list.Add<Group>().SetInteractable(false);
  Tap(node);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, AGroupBuiltFromItsWiringHoldsItFromTheStart) {
  const Group& group = list.Add<Group>({.opacity = 2, .interactable = false, .blocksTouch = false});
  EXPECT_EQ(group.Opacity(), 1);
  EXPECT_FALSE(group.BlocksTouch());
  EXPECT_FALSE(group.IsInteractable());
  Tap(node);
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, AFingerLiftedElsewhereOrTakenAwayDoesNotClick) {
  Press(middle);
  EXPECT_TRUE(button.IsPressed());
  MoveTo(middle + Vec2(300, 0));
  EXPECT_FALSE(button.IsPressed());
  Release();
  EXPECT_EQ(heard, "press leave release ");

  Press(middle);
  InputFeed::Cancel();
  Release();
  EXPECT_EQ(clicks, 0);
}

// A button that moves from under a finger that stays still, as on a page that makes room for a message, is tapped all
// the same; one that something has covered by the lift is not.
TEST_F(InputTest, AButtonThatMovesFromUnderAStillFingerIsTappedUnlessSomethingCoversIt) {
  const Vec2 resting = node.Position();
  Press(middle);
  node.SetPosition(resting + Vec2(0, 300));
  Release();
  EXPECT_EQ(clicks, 1);

  node.SetPosition(resting);
  Press(middle);
  node.SetPosition(resting + Vec2(0, 300));
  // Added last to the root and large enough to lie over the button's new place.
  AddBox(Root(), "Cover", {800, 800});
  Release();
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ADragGoesToTheAncestorAndCancelsTheClickButAWobbleDoesNot) {
  list.Add<DragSpy>(heard);
  Drag(middle, {10, 0});
  EXPECT_EQ(clicks, 1);

  heard.clear();
  Press(middle);
  MoveTo(middle + Vec2(40, 0));
  Release();
  // 40 units start a drag, where 10 above did not. The button is released as the drag begins, so
  // the lift brings no click.
  EXPECT_EQ(heard, "press potential release begin move end leave ");
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, APressedNodeThatGoesAwayGetsItsRelease) {
  Press(middle);
  node.SetActive(false);
  RunFrames();
  // The release comes without a click, and lifting the finger later adds none, even with the
  // button back.
  EXPECT_EQ(heard, "press release leave ");
  node.SetActive(true);
  Release();
  EXPECT_EQ(clicks, 0);

  heard.clear();
  Press(middle);
  list.Destroy();
  RunFrames(3);
  Release();
  EXPECT_EQ(heard, "press release leave ");
}

TEST_F(InputTest, AClickMayThrowOrDestroyItsOwnButton) {
  button.onClick.Add([] { throw std::runtime_error("broken"); });
  Tap(node);
  ExpectContainedExceptions(1);
  EXPECT_EQ(heard, "press release click leave ");

  button.onClick.Clear();
  // The list that holds the button goes while the click is still being delivered.
  button.onClick.Add({this, [this] { list.Destroy(); }});
  Tap(node);
  EXPECT_EQ(Root().ChildCount(), 0);
}

TEST_F(InputTest, KeysTapTheirControlOnlyWhereAFingerCouldReachIt) {
  // Case is ignored: of a, b and ي two match, and Enter makes three.
  node.Add<KeyShortcut>({.letters = u"Aیي", .key = Key::Enter});
  Type("abي");
  PressKey(Key::Enter);
  PressKey(Key::Backspace);
  EXPECT_EQ(clicks, 3);

  // Part of the button stays in reach beside the small cover, and nothing once the cover is
  // stretched.
  Node& cover = AddBox(Root(), "Cover", {100, 100});
  Type("a");
  EXPECT_EQ(clicks, 4);
  cover.Stretch();
  Type("a");
  EXPECT_EQ(clicks, 4);
}

TEST_F(InputTest, ATapPointIsOnTheScreenAndNotOnAnotherControl) {
  EXPECT_EQ(Input::FindTapPoint(node.AddChild("Caption")), middle);

  list.Add<Button>();
  // The list's own middle lies under the button, so a tap point for the list has to be found
  // beside it.
  const std::optional<Vec2> besideTheButton = Input::FindTapPoint(list);
  EXPECT_TRUE(besideTheButton && !node.WorldBounds().Contains(*besideTheButton));

  list.SetPosition({5000, 0});
  EXPECT_FALSE(Input::FindTapPoint(node));
}

TEST_F(InputTest, TheBackKeyAndAQuickTapShowForExactlyOneFrame) {
  // Both arrive between two frames, so the press and its release show in the same frame instead of
  // being lost.
  InputFeed::Press(middle);
  InputFeed::Release(middle);
  PressKey(Key::Back);
  EXPECT_TRUE(Input::BackPressedThisFrame() && Input::PointerPressedThisFrame() && Input::PointerReleasedThisFrame());
  RunFrames();
  EXPECT_FALSE(Input::BackPressedThisFrame() || Input::PointerPressedThisFrame() || Input::PointerHeld());
}

}  // namespace
}  // namespace Brackenhold::Testing
