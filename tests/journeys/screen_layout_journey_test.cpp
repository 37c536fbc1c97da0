// How the screens stand in play: in both languages, at the three shapes of phone.
#include <algorithm>
#include <optional>
#include <string_view>
#include <tuple>

#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "game/board/grid/new_words_table.h"
#include "game/modes/level_events.h"
#include "journeys/journey_test.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Testing {
namespace {

class ScreenLayoutJourneyTest : public EveryShapeJourneyTest {
 protected:
  static const Node& Shown(std::string_view name) {
    const Node* node = Scenes::Everything().FindDescendant(name);
    EXPECT_TRUE(node && node->IsActiveInHierarchy()) << name;
    return *node;
  }

  /// What the node's active children cover.
  static Rect ContentOf(const Node& node) {
    std::optional<Rect> content;
    for (const Node* child : node.Children()) {
      if (!child->IsActiveSelf()) continue;
      const Rect bounds = child->WorldBounds();
      content = content ? Rect{glm::min(content->min, bounds.min), glm::max(content->max, bounds.max)} : bounds;
    }
    return content.value_or(Rect{});
  }

  struct Room {
    float above;
    float below;
  };

  /// The room left above and below the page's content, in the canvas units of the design.
  static Room RoomOnPage(std::string_view name) {
    const Node& page = Shown(name);
    const Rect bounds = page.WorldBounds();
    const Rect content = ContentOf(page);
    const float unitsPerWorld = page.Size().y / bounds.Size().y;
    return {(bounds.max.y - content.max.y) * unitsPerWorld, (content.min.y - bounds.min.y) * unitsPerWorld};
  }
};

TEST_P(ScreenLayoutJourneyTest, TheHowToPlayPagesHoldTheirContentWithoutAGap) {
  player->Until("Menu");
  player->TapWhenReady("JourneyButton");
  player->Until("Main");
  player->TapWhenReady("PauseButton");
  player->TapWhenReady("TutorialButton");
  player->Until("TutorialView");
  player->Wait(1);
  for (const char* page : {"Example", "Legend"}) {
    const Room room = RoomOnPage(page);
    EXPECT_GE(room.above, -0.5f) << page << ": cut";
    EXPECT_GE(room.below, -0.5f) << page << ": cut";
    EXPECT_NEAR(room.above, room.below, 1) << page;
    EXPECT_LE(room.above + room.below, 4 * Ui::Kit::Theme::kStep) << page;
    if (page == std::string_view("Example")) {
      player->TapWhenReady("NextButton");
      player->Wait(1);
    }
  }
}

// Without the corner buttons of areas still to come, the title, the figures and the game's modes stand as one block
// in the middle of the room between the heads-up display and the tab bar.
TEST_P(ScreenLayoutJourneyTest, TheMenuStandsInTheMiddleOfItsRoom) {
  player->Until("Menu");
  player->Wait(2);
  const Node& page = Shown("HomePage");
  const float unitsPerWorld = page.Size().y / page.WorldBounds().Size().y;
  const float above = (Shown("HUD").WorldBounds().min.y - Shown("StatsContainer").WorldBounds().max.y) * unitsPerWorld;
  const float below =
      (Shown("HomeButtonContainer").WorldBounds().min.y - Shown("Deck").WorldBounds().max.y) * unitsPerWorld;
  EXPECT_GT(below, Ui::Kit::Theme::kStep);
  EXPECT_NEAR(above, below, 2 * Ui::Kit::Theme::kStep);
}

// On a tall phone the rows, as wide as the screen lets them be, leave height over: it stands as much above them as
// under them, not as one empty band between the rows and the keys. On a short phone they fill their room.
TEST_P(ScreenLayoutJourneyTest, TheRowsStandInTheMiddleOfTheirRoomAboveTheKeys) {
  // A word of four letters and one of five, in each language.
  AtJourneyLevel(7, IsPersian() ? "Persian" : "English");
  player->Until("Menu");
  player->TapWhenReady("JourneyButton");
  for (const int level : {7, 8}) {
    player->Until([] { return OnScreen::Reaches("SubmitButton"); }, "the board");
    player->Wait(1);
    const auto& table = *Scenes::Find<Game::Board::NewWordsTable>();
    const Node& room = table.contentRect();
    std::optional<Rect> rows;
    for (const Game::Board::NewWord* row : table.Words()) {
      const Rect bounds = row->GetNode().WorldBounds();
      rows = rows ? Rect{glm::min(rows->min, bounds.min), glm::max(rows->max, bounds.max)} : bounds;
    }
    ASSERT_TRUE(rows) << level;
    const float unitsPerWorld = room.Size().y / room.WorldBounds().Size().y;
    const float above = (room.WorldBounds().max.y - rows->max.y) * unitsPerWorld;
    const float below = (rows->min.y - room.WorldBounds().min.y) * unitsPerWorld;
    EXPECT_GE(below, 0) << "level " << level;
    EXPECT_NEAR(above, below, 2) << "level " << level;
    player->Guess(Text::ToUtf8(Game::loadLevelVariable->Value().CurrentWord));
    player->TapWhenReady("NextButton");
  }
}

// Every row that opens another screen says so the same way, the language's row too, which also names the language.
TEST_P(ScreenLayoutJourneyTest, TheSettingsRowsThatOpenAScreenShowAChevron) {
  player->Until("Menu");
  player->TapWhenReady("SettingButton");
  player->Until("SettingView");
  player->Wait(1);
  for (const char* row : {"LanguageButton", "FeedbackButton", "WordSuggestionButton", "SupportButton"}) {
    std::vector<std::string> shown;
    for (const Label* label : Shown(row).GetAllInChildren<Label>()) {
      if (label->IsActiveAndEnabled()) shown.push_back(label->Text());
    }
    EXPECT_THAT(shown, testing::Contains(std::string(Ui::Kit::Icon::kChevronRight.text))) << row;
    if (row == std::string_view("LanguageButton")) {
      EXPECT_THAT(shown, testing::Contains(IsPersian() ? "فارسی" : "English"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, ScreenLayoutJourneyTest, EveryShapeJourneyTest::Cases(), EveryShapeJourneyTest::NameOf);

}  // namespace
}  // namespace Brackenhold::Testing
