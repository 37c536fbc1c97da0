/*
 * Tests three small board widgets that react to grants, raised events and shared variables. The
 * fixture builds the inventory strip and the suggestion box anew for each run; tests then grant
 * resources or raise events and read position, opacity and label text as time passes. The strip
 * rests off screen and slides in when a grant arrives, so its checks depend on how long the
 * simulated clock has run.
 */
#include "game/board/guess_events.h"
#include "game/board/widgets/in_game_inventory.h"
#include "game/board/widgets/streak_display.h"
#include "game/board/widgets/suggestion_box.h"
#include "game/records/player_level_info.h"
#include "game/resources/economy_test.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {
namespace {

class BoardWidgetsTest : public Testing::EconomyTest {
 protected:
  void OnRunStarted() override {
    EconomyTest::OnRunStarted();
    inventory = &BuildInGameInventory(Root());
    box = &BuildSuggestionBox(Root());
    RunFrames();
    // The strip is built at its off-screen place, so taking the offset away gives the place where
    // it comes to rest when shown. This must be read before a grant moves it.
    shown = inventory->GetNode().Position() - inventory->offScreenOffset;
  }

  Vec2 Where() const { return inventory->GetNode().Position(); }
  float BoxOpacity() const { return box->GetNode().Get<Group>()->Opacity(); }

  InGameInventory* inventory = nullptr;
  SuggestionBox* box = nullptr;
  Vec2 shown{0};
};

TEST_F(BoardWidgetsTest, TheInventoryComesInForTheFirstFlightAndLeavesAfterTheLast) {
  EXPECT_FALSE(inventory->IsVisible());
  Grant(Type::Hint, 2);
  RunFor(0.3);
  // The second grant arrives while the first is still under way, so the strip has to stay until
  // both are done.
  Grant(Type::RemoveLetter, 3);
  RunFor(0.7);
  EXPECT_TRUE(inventory->IsVisible());
  EXPECT_EQ(Where(), shown);
  RunFor(6);
  EXPECT_FALSE(inventory->IsVisible());
  EXPECT_EQ(Where(), inventory->GetOutOfScreenPosition());
}

// The slot beside the one that fills shows its stock too, not an empty place, nor one that changed while the strip
// was away.
TEST_F(BoardWidgetsTest, TheSlotBesideTheOneThatFillsShowsItsStock) {
  const Label& stock = *inventory->GetNode().FindDescendant("RemoveLetter")->FindDescendant("Amount")->Get<Label>();
  Grant(Type::Hint, 2);
  RunFor(0.3);
  ASSERT_TRUE(inventory->IsVisible());
  EXPECT_EQ(stock.Text(), std::to_string(Balance(Type::RemoveLetter)));

  // The stock changes while the strip is inactive and cannot follow it. The next Hint grant brings
  // the strip back, and the neighbouring slot must then show the new balance.
  inventory->GetNode().SetActive(false);
  Grant(Type::RemoveLetter, 4);
  inventory->GetNode().SetActive(true);
  Grant(Type::Hint, 1);
  RunFor(0.3);
  EXPECT_EQ(stock.Text(), std::to_string(Balance(Type::RemoveLetter)));
}

TEST_F(BoardWidgetsTest, DeactivatedMidSlideTheInventoryWaitsHiddenOffScreen) {
  Grant(Type::Hint, 2);
  // After 0.1 s the slide is still running. Deactivating has to end it and put the strip back at
  // once, or it would resume half way in.
  RunFor(0.1);
  inventory->GetNode().SetActive(false);
  EXPECT_EQ(Where(), inventory->GetOutOfScreenPosition());
  inventory->GetNode().SetActive(true);
  RunFor(0.5);
  EXPECT_FALSE(inventory->IsVisible());
  EXPECT_EQ(inventory->GetNode().Get<Group>()->Opacity(), 0);
}

TEST_F(BoardWidgetsTest, ASuggestionGrowsInAndGoesWithTheNextGuessOrAnEmptyOne) {
  EXPECT_EQ(BoxOpacity(), 0);
  EXPECT_EQ(box->GetNode().GetInChildren<Label>()->Text(), "") << "no sentence without its word";
  onWordHelpSuggested->Raise(WordHelpSuggestionData{.SuggestedWord = u"CLEAR"});
  // Read before a frame has run: the box starts flat and reaches full scale within 0.6 s.
  EXPECT_EQ(box->GetNode().Scale().y, 0);
  RunFor(0.6);
  EXPECT_EQ(BoxOpacity(), 1);
  EXPECT_EQ(box->GetNode().Scale(), Vec2(1));
  EXPECT_NE(box->GetNode().GetInChildren<Label>()->PlainText().find("CLEAR"), std::string::npos);

  onPlayerSubmittedCorrectWord->Raise({});
  EXPECT_EQ(BoxOpacity(), 0);
  onWordHelpSuggested->Raise(WordHelpSuggestionData{.SuggestedWord = u"CLEAR"});
  // A suggestion without a word counts as a dismissal, even right after a real one.
  onWordHelpSuggested->Raise(WordHelpSuggestionData{});
  EXPECT_EQ(BoxOpacity(), 0);
}

TEST_F(BoardWidgetsTest, TheStreakShowsWhatItWasWhenTheBoardCameUp) {
  PlayerLevelInfo info;
  info.CurrentMarathonStreak = 7;
  // The record is stored before the display is added, because the label is read straight
  // afterwards without running a frame.
  playerLevelInfoVariable->SetValue(info);
  Label& label = Ui::Kit::AddLabel(Root(), "Streak");
  label.GetNode().Add<StreakDisplay>({.streakTextBlock = label});
  EXPECT_EQ(label.Text(), "7");
}

}  // namespace
}  // namespace Brackenhold::Game::Board
