/*
 * Exercises a text field through the same taps and keys a player would use, and checks the text,
 * caret, selection and events that result. The fixture builds a box with a label for the text and
 * another for the placeholder, and each test adds its own field to that box. The caret and the
 * selection are found by name as nodes under the label, so the tests depend on those names.
 */
#include "engine/ui/text_field.h"

#include <algorithm>
#include <utility>

#include "engine/core/unicode.h"
#include "engine/ui/shape.h"
#include "support/loop_pace.h"
#include "support/touch_test.h"

namespace Brackenhold::Testing {
namespace {

class TextFieldTest : public TouchTest {
 protected:
  // The field has to be on the box before the tap, or nothing would be there to take the focus.
  // Each call adds another field, so a test calls this once at most.
  TextField& FocusedField(bool multiLine = false) {
    auto& field = box.Add<TextField>({.label = label, .placeholder = &placeholder, .multiLine = multiLine});
    Tap(box);
    return field;
  }
  bool CaretIsInView() const { return box.WorldBounds().Contains(label.GetNode().Find("Caret")->WorldPosition()); }

  Node& box = AddBox(Root(), "Field", {400, 160});
  Label& label = box.AddChild("Text").Stretch().Add<Label>({.style = {.align = TextAlign::Start}});
  Label& placeholder = box.AddChild("Placeholder").Add<Label>();
};

TEST_F(TextFieldTest, KeysEditWholeCharactersAndArrowsGoTheWayTheyPoint) {
  TextField& field = FocusedField();
  // Left stops before the c, Backspace takes the emoji as one character and b fills the gap,
  // giving "abc". After Home, Backspace has nothing to remove and Delete takes the a, which leaves
  // "bc".
  Type("a🎁c");
  PressKey(Key::Left);
  PressKey(Key::Backspace);
  Type("b");
  PressKey(Key::Home);
  PressKey(Key::Backspace);
  PressKey(Key::Delete);
  EXPECT_EQ(label.Text(), "bc");
  EXPECT_FALSE(placeholder.IsEnabled());

  field.SetText("سام");
  // In right-to-left text Home is the right edge, so Left moves forward past the first letter and
  // the new one lands second.
  PressKey(Key::Home);
  PressKey(Key::Left);
  Type("ل");
  EXPECT_EQ(field.Text(), "سلام");
}

TEST_F(TextFieldTest, TheCaretBlinksWhileTheLoopWaitsBetweenItsBlinks) {
  FocusedField();
  RunFrames(3);
  const Shape& caret = *label.GetNode().Find("Caret")->Get<Shape>();
  int blinks = 0;
  bool shown = caret.IsEnabled();
  const int frames = LoopOf(*this).RunFor(2, [&] { blinks += std::exchange(shown, caret.IsEnabled()) != shown; });
  EXPECT_GE(blinks, 4) << "twice a second";
  // A loop that kept drawing at a steady rate would use far more frames than there are changes of
  // the caret, so this bound proves that it sleeps in between.
  EXPECT_LE(frames, blinks + 2) << "a frame at each blink";
}

TEST_F(TextFieldTest, TheFilterAndTheLimitHoldForTypedPastedAndSetText) {
  TextField& field = FocusedField();
  std::vector<std::string> heard;
  field.onValueChanged.Add({this, [&](const std::string& text) { heard.push_back(text); }});
  field.SetCharacterLimit(4);
  // A single-line field drops the line break. With "abc" in place the emoji does not fit within
  // the limit of 4, and it is left out whole rather than split.
  Type("a\nbc🎁");
  // The filter works on the character in place: it may rewrite it, and setting it to 0 drops it.
  field.SetFilter(
      [](char32_t& character) { character = Unicode::IsLetter(character) ? Unicode::ToUpper(character) : 0; });
  Type("-");
  // Filtering comes before the limit: the dashes go first and four letters remain, "WXYZ". Cutting
  // to four characters first would have left "WX".
  field.SetText("w-x-y-z-q");
  Type("q");
  field.SetTextSilently("");
  // The lone dash, the q typed into a full field and the silent reset raise no event, because the
  // text did not change or was set silently.
  EXPECT_THAT(heard, testing::ElementsAre("abc", "WXYZ"));
  EXPECT_TRUE(placeholder.IsEnabled());
}

TEST_F(TextFieldTest, EveryWayOutEndsTheEditingOnce) {
  TextField& field = FocusedField();
  int ended = 0;
  std::string submitted;
  field.onUnfocused.Add({this, [&] { ++ended; }});
  field.onSubmit.Add({this, [&](const std::string& text) { submitted += text; }});
  // Of these five, Enter alone also submits. The fourth switches the box back on so that the next
  // round can focus it, while the last leaves the field disabled and so has to stay at the end.
  const std::function<void()> waysOut[] = {
      [&] { PressKey(Key::Enter); },
      [&] { PressKey(Key::Back); },
      [&] { Drag({10, 10}, {0, 0}); },
      [&] { box.SetActive(false).SetActive(true); },
      [&] {
        field.SetInteractable(false);
        RunFrames();
      },
  };
  for (const auto& leave : waysOut) {
    field.Focus();
    Type("x");
    leave();
    // The Back press that closes the field must be used up by it, or the screen behind would react
    // to the same press.
    EXPECT_FALSE(Input::TextEntryArea() || Input::BackPressedThisFrame());
  }
  EXPECT_EQ(ended, 5);
  EXPECT_EQ(submitted, "x");
}

TEST_F(TextFieldTest, ALongLineScrollsToKeepTheCaretInViewInBothDirections) {
  TextField& field = FocusedField();
  // One text runs left to right and the other right to left, so the view has to follow the caret
  // towards opposite sides.
  for (const char* text : {"a line much longer than the field", "سطری که خیلی از کادر خودش بلندتر است"}) {
    field.SetText(text);
    RunFrames();
    EXPECT_TRUE(CaretIsInView()) << text;
    PressKey(Key::Home);
    EXPECT_TRUE(CaretIsInView()) << text;
  }
}

// A name the game made up is selected by the tap that opens the field, and typing replaces it; a second tap, or any key
// that moves the caret, keeps the text and edits from the caret.
TEST_F(TextFieldTest, AFieldThatSelectsOnFocusHasWhatIsTypedReplaceItsText) {
  auto& field = box.Add<TextField>({.label = label, .placeholder = &placeholder, .selectsAllOnFocus = true});
  const Shape& selection = *label.GetNode().Find("Selection")->Get<Shape>();
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { Type("Sara"); }, "Sara"},
      {[&] { PressKey(Key::Backspace); }, ""},
      {[&] { PressKey(Key::Delete); }, ""},
      {[&] {
         PressKey(Key::End);
         Type("!");
       },
       "Player 1A2B!"},
  };
  // Each round ends with Unfocus, so the next tap opens the field again instead of counting as a
  // second tap that places the caret.
  for (const auto& [edit, result] : cases) {
    field.SetTextSilently("Player 1A2B");
    Tap(box);
    RunFrames();
    EXPECT_TRUE(field.IsAllSelected());
    EXPECT_TRUE(selection.IsEnabled());
    EXPECT_GT(selection.GetNode().Size().x, 100) << "over the name";
    edit();
    RunFrames();
    EXPECT_EQ(field.Text(), result);
    EXPECT_FALSE(selection.IsEnabled());
    field.Unfocus();
  }
  field.SetTextSilently("Player 1A2B");
  Tap(box);
  Tap(box);
  EXPECT_FALSE(field.IsAllSelected()) << "the second tap places the caret";
  EXPECT_EQ(field.Text(), "Player 1A2B");
  field.Unfocus();
  field.SetTextSilently("");
  Tap(box);
  EXPECT_FALSE(field.IsAllSelected()) << "an empty field has nothing to select";
}

TEST_F(TextFieldTest, AMultiLineFieldTakesEnterAndMovesBetweenLines) {
  TextField& field = FocusedField(true);
  Type("1\n2\n3\n4\n5");
  // Enter opens an empty sixth line. Two steps up lead to the start of the fourth, so the x lands
  // before the 4.
  PressKey(Key::Enter);
  EXPECT_TRUE(CaretIsInView());
  PressKey(Key::Up);
  PressKey(Key::Up);
  Type("x");
  EXPECT_EQ(field.Text(), "1\n2\n3\nx4\n5\n");
}

}  // namespace
}  // namespace Brackenhold::Testing
