/*
 * Assembles the small keyboard by hand from a letter key, the delete, sound and space keys and a
 * preview, then taps them. The view gathers the taps into one text, sends the whole text out after
 * each change and clears it on a long press of delete. Text outputs and clears end up in one list,
 * so the tests see them in order.
 */
#include "game/board/keyboard/language_handler.h"
#include "game/board/keyboard/minimal_keyboard_view.h"
#include "support/touch_test.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {
namespace {

using testing::ElementsAre;

class MinimalKeyboardTest : public Testing::TouchTest {
 protected:
  void OnRunStarted() override {
    Node& root = Root().AddChild("Keyboard");
    // The handler sits on the root above the keys, and its font is the one the letter's label is
    // expected to end up with.
    root.Add<LanguageHandler>(Font::Medium);
    Node& preview = Ui::Kit::Fix(root.AddChild("Preview"), {600, 100}).SetPosition({0, 600});
    auto& fitter = preview.Add<TypingContentSizeFitter>();
    Label& text = Ui::Kit::AddLabel(preview, "Text");
    // Boxes 120 wide stand 150 apart, which leaves a gap of 30, so a tap on the centre of one
    // cannot hit its neighbour. The lambda holds root by reference and is used only inside this
    // method.
    const auto key = [&root](std::string name, float x) -> Button& {
      return AddBox(root, std::move(name), {120, 120}).SetPosition({x, 0}).Add<Button>();
    };
    Button& a = key("KeyA", -300);
    Label& label = Ui::Kit::AddLabel(a.GetNode(), "Letter");
    a.GetNode().Add<KeyboardLetterKey>({.key = {.button = a, .data = {KeyType::A, u"a"}, .label = &label}});
    Button& del = key("Delete", -150);
    deleteKey = &del.GetNode().Add<KeyboardDeleteKey>({.button = del, .data = {KeyType::Delete, {}}});
    Button& sound = key("Sound", 0);
    soundKey = &sound.GetNode().Add<KeyboardSoundKey>({.button = sound, .data = {KeyType::Sound, {}}});
    Button& space = key("Space", 150);
    auto& spaceKey = space.GetNode().Add<KeyboardSpaceKey>({.button = space, .data = {KeyType::Space, {}}});
    view = &root.Add<MinimalKeyboardView>({.previewText = text,
                                           .deleteKey = *deleteKey,
                                           .soundKey = *soundKey,
                                           .spaceKey = &spaceKey,
                                           .sizeFitter = fitter});
    // The output event belongs to the class and not to this view, so it is reached without an
    // instance.
    MinimalKeyboardView::keyboardOutput->Add({this, [this](const std::u16string& text) { outputs.push_back(text); }});
    // The marker is not a text the test's keys can type, so a clear stands apart from an output of
    // empty text.
    view->onKeyboardClear.Add({this, [this] { outputs.emplace_back(u"<clear>"); }});
    RunFrames(2);
    letterLabel = &label;
    previewLabel = &text;
  }

  void TapNamed(std::string_view name) { Tap(*Root().FindDescendant(name)); }

  MinimalKeyboardView* view = nullptr;
  KeyboardDeleteKey* deleteKey = nullptr;
  KeyboardSoundKey* soundKey = nullptr;
  Label* letterLabel = nullptr;
  Label* previewLabel = nullptr;
  std::vector<std::u16string> outputs;
};

TEST_F(MinimalKeyboardTest, TypesDeletesAndPreviewsSpaces) {
  EXPECT_EQ(letterLabel->Text(), "a");
  EXPECT_EQ(letterLabel->Style().font, Font::Medium) << "The alphabet's font";
  TapNamed("Delete");
  TapNamed("KeyA");
  TapNamed("Space");
  TapNamed("KeyA");
  // Delete on an empty text still sends an output, the empty one at the front. The others hold the
  // whole text so far, not the last letter.
  EXPECT_THAT(outputs, ElementsAre(u"", u"a", u"a ", u"a a"));
  EXPECT_EQ(previewLabel->Text(), "a ");

  // The long press is raised directly, with no finger held down. It removes the whole text at
  // once.
  deleteKey->onButtonLongClick.Raise();
  EXPECT_EQ(view->TypedText(), u"");
  EXPECT_EQ(previewLabel->Text(), "");
  EXPECT_EQ(outputs.back(), u"<clear>");
}

TEST_F(MinimalKeyboardTest, TheSoundKeyMutesAndUnmutesTheClicks) {
  TapNamed("Sound");
  // One tap changes the state of both keys, and the second tap takes it back.
  EXPECT_TRUE(deleteKey->IsMuted());
  EXPECT_TRUE(soundKey->IsMuted());
  TapNamed("Sound");
  EXPECT_FALSE(deleteKey->IsMuted());
}

}  // namespace
}  // namespace Brackenhold::Game::Board
