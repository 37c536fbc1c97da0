/*
 * Drives the pause panel and the two guides it opens by tapping their buttons, then checks the
 * open panels, the stored settings and the events that were raised. The fixture fixes the language
 * to English and counts the requests to go back to the menu. Nothing here acts on those requests,
 * so the pause panel stays open after the home button and can be tapped again in another game
 * mode.
 */
#include "engine/ui/toggle.h"
#include "game/board/hard_mode.h"
#include "game/board/views/pause_view.h"
#include "game/language/language_events.h"
#include "game/menu/menu_events.h"
#include "game/modes/level_events.h"
#include "view_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using Ui::LurbinPanelIds;

class GuideViewTest : public ViewTest {
 protected:
  void OnRunStarted() override {
    ViewTest::OnRunStarted();
    Game::languageVariable->SetValue(Game::LanguageModel::Of(Game::LanguageType::English));
    Game::onPlayerBackToMenu->RegisterListener({this, [this] { ++leftForMenu; }});
  }

  static bool IsShown(std::string_view name) { return Named(name).IsActiveInHierarchy(); }

  int leftForMenu = 0;
};

TEST_F(GuideViewTest, PauseResumesOrLeavesForTheMenu) {
  ShowPanel(LurbinPanelIds::PAUSEVIEW);
  Tap("ResumeButton");
  RunFor(1);
  EXPECT_THAT(OpenPanels(), IsEmpty());

  // The mode is read when the home button is tapped: Journey leaves the calendar flag false, and
  // DailyChallenge sets it.
  Game::gameModeVariable->SetValue(Game::GameMode::Journey);
  ShowPanel(LurbinPanelIds::PAUSEVIEW);
  Tap("HomeButton");
  EXPECT_EQ(leftForMenu, 1);
  EXPECT_FALSE(Game::openDailyChallengeCalendarOnMenuVariable->Value());

  Game::gameModeVariable->SetValue(Game::GameMode::DailyChallenge);
  Tap("HomeButton");
  EXPECT_EQ(leftForMenu, 2);
  EXPECT_TRUE(Game::openDailyChallengeCalendarOnMenuVariable->Value());

  int duelHomes = 0;
  Game::Board::onDuelHomeClicked->RegisterListener({this, [&duelHomes, this] {
                                                      ++duelHomes;
                                                      // Three home taps have been counted by now: one in
                                                      // Journey and two in DailyChallenge. The fourth must
                                                      // still be uncounted here, which proves that the
                                                      // duel's event goes out before the menu event.
                                                      EXPECT_EQ(leftForMenu, 3) << "before the round is left";
                                                    }});
  Tap("HomeButton");
  EXPECT_EQ(duelHomes, 0);
  Game::gameModeVariable->SetValue(Game::GameMode::Duel);
  Tap("HomeButton");
  EXPECT_EQ(duelHomes, 1);
  EXPECT_EQ(leftForMenu, 4);
}

TEST_F(GuideViewTest, TheHardModeSwitchShowsTheStoredChoiceAndWritesANewOne) {
  // Set before the panel opens, so the toggle has to take its state from the stored value.
  Game::Board::hardModeStatus->SetValue(true);
  ShowPanel(LurbinPanelIds::PAUSEVIEW);
  Toggle& toggle = *Named("HardModeToggle").Get<Toggle>();
  EXPECT_TRUE(toggle.IsOn());
  Tap("HardModeToggle");
  EXPECT_FALSE(Game::Board::hardModeStatus->Value());
  // The fallback is 1, so a key that was never written fails the check; only a stored 0 passes.
  EXPECT_FALSE(Prefs::GetInt("BH_HardMode", 1));
}

// The screen table adds the app's haptics switch and feedback entries to the board's own rows.
TEST_F(GuideViewTest, ThePauseViewListsTheAppsSettingsAmongItsOwn) {
  ShowPanel(LurbinPanelIds::PAUSEVIEW);
  std::vector<std::string> rows;
  for (const Node* row : Named("Toggles").Children()) rows.push_back(row->Name());
  // ElementsAre checks order and number too, so a new settings row has to be added to this list at
  // its place.
  EXPECT_THAT(rows, ElementsAre("HardModeToggle", "HapticToggle", "HardModeGuideButton", "TutorialButton",
                                "FeedbackButtonEntry", "WordSuggestionButtonEntry"));
}

TEST_F(GuideViewTest, ThePauseViewOpensBothGuides) {
  ShowPanel(LurbinPanelIds::PAUSEVIEW);
  Tap("HardModeGuideButton");
  RunFor(1);
  EXPECT_THAT(OpenPanels(), ElementsAre("PauseView", "HardModeGuideView"));
  EXPECT_THAT(Texts(), IsSupersetOf({"G", "I", "R", "L", "U", "E"}));
  // The guide lies over the pause panel and has to be gone before the next button below it can be
  // tapped.
  Tap("GotItButton");
  RunFor(1);

  Tap("TutorialButton");
  RunFor(1);
  EXPECT_THAT(OpenPanels(), ElementsAre("PauseView", "TutorialView"));
}

TEST_F(GuideViewTest, TheTutorialTurnsItsTwoPagesAndStartsOnTheFirst) {
  // The first round closes the tutorial from its second page, so the second round proves that a
  // new opening goes back to the first.
  for (int opening = 0; opening < 2; ++opening) {
    ShowPanel(LurbinPanelIds::TUTORIALVIEW);
    EXPECT_THAT(Texts(), IsSupersetOf({"A", "B", "O", "U", "T"}));
    EXPECT_TRUE(IsShown("NextButton"));
    EXPECT_FALSE(IsShown("PreviousButton"));
    EXPECT_FALSE(IsShown("GotItButton"));

    Tap("NextButton");
    RunFor(1);
    EXPECT_FALSE(IsShown("NextButton"));
    EXPECT_TRUE(IsShown("GotItButton"));
    Tap("PreviousButton");
    RunFor(1);
    EXPECT_TRUE(IsShown("NextButton"));
    Tap("NextButton");
    RunFor(1);
    Tap("GotItButton");
    RunFor(1);
    EXPECT_THAT(OpenPanels(), IsEmpty());
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
