/*
 * Drives the join code form through simulated typing, pasting and key presses, and checks which
 * characters it keeps, when its button works and what reaches the service. The form reads pasted
 * text from a clipboard that the fixture provides before building it, and the field has focus from
 * the start so that typed text lands there.
 */
#include "duels/ui/views/duel_join_code_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "duel_ui_test.h"
#include "engine/core/service.h"
#include "engine/ui/input.h"
#include "platform/clipboard.h"

namespace Brackenhold::Duels::Ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the text in memory, so a test sets the clipboard by writing the public field.
class HeldClipboard final : public Platform::IClipboard {
 public:
  void SetText(const std::string& value) override { text = value; }
  std::string Text() const override { return text; }
  std::string text;
};

class DuelJoinCodeContentTest : public Testing::DuelUiTest {
 protected:
  void OnRunStarted() override {
    Provide<Platform::IClipboard>(clipboard);
    form = &AddDuelJoinCodeForm(Root());
    RunFrames();
    Field().Focus();
  }

  TextField& Field() const { return *Root().FindDescendant("JoinCodeInput")->Get<TextField>(); }
  Button& JoinButton() const { return *Root().FindDescendant("JoinCodeButton")->Get<Button>(); }
  // Runs frames after the input, so the form has handled the text when the checks read it.
  void Type(std::string text) {
    InputFeed::Type(std::move(text));
    RunFrames();
  }

  std::shared_ptr<HeldClipboard> clipboard = std::make_shared<HeldClipboard>();
  DuelJoinCodeContent* form = nullptr;
};

TEST_F(DuelJoinCodeContentTest, TypingKeepsCodeCharactersOnlyAndJoinWaitsForAWholeCode) {
  Type("ab-");
  EXPECT_EQ(Field().Text(), "AB");
  EXPECT_FALSE(JoinButton().IsInteractable());
  Type("c");
  EXPECT_FALSE(JoinButton().IsInteractable()) << "three characters are no code";
  // This is the Persian digit three. It is stored as a plain 3 and is the fourth character, which
  // makes the code long enough to join.
  Type("\u06F3");
  EXPECT_EQ(Field().Text(), "ABC3");
  EXPECT_TRUE(JoinButton().IsInteractable());
  Type("DEFG");
  EXPECT_EQ(Field().Text(), "ABC3DEF") << "seven at most";
}

TEST_F(DuelJoinCodeContentTest, PastingTakesAJoinCodeThatStandsAloneAndNoFriendCode) {
  clipboard->text = "Enter this code in the \"Duel invite code\" box \U0001F511 K7PQ2M3";
  form->Paste();
  EXPECT_EQ(Field().Text(), "K7PQ2M3");
  // The caret stands behind the last of the seven pasted characters.
  EXPECT_EQ(Field().Caret(), 7);
  // Emptied first, so that the ignored friend code of ten characters can be told from a successful
  // paste.
  Field().SetText("");
  clipboard->text = "My friend code: AB12CD34EF";
  form->Paste();
  EXPECT_EQ(Field().Text(), "");
  EXPECT_EQ(DuelJoinCodeContent::CodeFrom("code K7PQ"), "K7PQ");
  // Nine characters are refused as a whole, not cut down to the first seven.
  EXPECT_EQ(DuelJoinCodeContent::CodeFrom("code K7PQ2M3X9"), std::nullopt) << "too long for a join code";
  EXPECT_EQ(DuelJoinCodeContent::CodeFrom(""), std::nullopt);
}

TEST_F(DuelJoinCodeContentTest, ASubmittedCodeJoinsOnceAndTheFieldEmpties) {
  Type("abc3");
  InputFeed::PressKey(Key::Enter);
  // The second Enter comes before a frame has run, yet only one preview reaches the service.
  InputFeed::PressKey(Key::Enter);
  RunFrames(3);
  EXPECT_THAT(service->previewed, ElementsAre("ABC3"));
  EXPECT_EQ(Field().Text(), "");
  EXPECT_FALSE(JoinButton().IsInteractable());
  EXPECT_FALSE(form->Joining());
}

}  // namespace
}  // namespace Brackenhold::Duels::Ui
