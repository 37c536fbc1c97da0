// The words on the buttons of the views and the letters on the keys, in both languages: a long text or a wide letter
// shrinks before it reaches its button's rounded sides, where it would seem to touch the edge.
#include <algorithm>

#include "engine/localization/localized_label.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/shape.h"
#include "game/board/keyboard/vexa_lurbin_keyboard.h"
#include "journeys/journey_test.h"

namespace Brackenhold::Testing {
namespace {

class ButtonTextsJourneyTest : public JourneyTest {
 protected:
  /// The buttons of that panel whose words come closer to a side than the face's rounding, as "name: text".
  static std::vector<std::string> TextsInTheRoundedSides(std::string_view panel) {
    std::vector<std::string> tight;
    const Node* root = Scenes::Everything().FindDescendant(panel);
    if (!root) return {"no " + std::string(panel)};
    for (const Button* button : root->GetAllInChildren<Button>()) {
      const Node& node = button->GetNode();
      const Shape* face = node.Get<Shape>();
      if (!face || face->GetColor().a <= 0) continue;
      const Rect bounds = node.WorldBounds();
      const float scale = bounds.Width() / node.Size().x;
      const float radius = std::min(face->GetCorners().topLeft, node.Size().y / 2) * scale;
      // Words come from terms; an icon is a glyph of its own.
      for (const LocalizedLabel* words : node.GetAllInChildren<LocalizedLabel>()) {
        const Label* label = &words->GetLabel();
        if (label->Text().empty() || label->Alpha() <= 0) continue;
        const Rect text = label->GetNode().WorldBounds();
        const float room = std::min(text.min.x - bounds.min.x, bounds.max.x - text.max.x);
        if (room + 0.5f < radius || label->IsOverflowing()) tight.push_back(node.Name() + ": " + label->Text());
      }
    }
    return tight;
  }

  void OpenTheQuitDialog() {
    player->Until("Menu");
    player->Wait(1);
    player->Back();
    player->Until("QuitConfirmView");
    player->Wait(1);
  }
  /// Opens the quit dialog in the player's language, whose stay button reads `keepPlaying`, and checks its buttons:
  /// their words clear of the sides, at the size of every button's words.
  void ExpectTheQuitDialogsTextsClearOfTheSides(std::string_view keepPlaying) {
    OpenTheQuitDialog();
    ASSERT_TRUE(Shows(keepPlaying));
    EXPECT_THAT(TextsInTheRoundedSides("QuitConfirmView"), testing::IsEmpty());
    for (const Button* button : Scenes::Everything().FindDescendant("QuitConfirmView")->GetAllInChildren<Button>()) {
      for (const LocalizedLabel* words : button->GetNode().GetAllInChildren<LocalizedLabel>()) {
        const Label& label = words->GetLabel();
        EXPECT_EQ(label.ShownFontSize(), label.Style().size) << label.Text() << " is shrunk to fit its button";
      }
    }
  }
};

TEST_F(ButtonTextsJourneyTest, KeepPlayingStaysClearOfItsButtonsRoundedSidesInEnglish) {
  BeAnEnglishPlayerPastTheLessons();
  ExpectTheQuitDialogsTextsClearOfTheSides("Keep playing");
}

TEST_F(ButtonTextsJourneyTest, TheQuitDialogsButtonsStayClearOfTheirRoundedSidesInPersian) {
  BeAnEnglishPlayerPastTheLessons();
  BeAPersianPlayer();
  ExpectTheQuitDialogsTextsClearOfTheSides("ادامه‌ی بازی");
}

// The wide letters of the Persian keys (ض, ص, ش, س) filled their keys from side to side.
TEST_F(ButtonTextsJourneyTest, ThePersianKeysLettersStayClearOfTheirSides) {
  BeAnEnglishPlayerPastTheLessons();
  BeAPersianPlayer();
  player->Until("Menu");
  player->TapWhenReady("JourneyButton");
  player->Until("Main");
  player->Wait(2);
  const auto keys = Scenes::Find<Game::Board::VexaLurbinKeyboard>()->LetterKeys();
  ASSERT_EQ(keys.size(), 32u);
  for (const Game::Board::LurbinKeyboardLetterKey* key : keys) {
    const float room = (key->GetNode().Size().x - key->label->TextSize().x) / 2;
    EXPECT_GE(room, 8) << key->label->Text();
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
