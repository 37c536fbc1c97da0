/*
 * Plays levels on the full board and checks what the view around the grid shows and what it tells
 * the tutorial. Lesson requests and guess progress are caught by listeners, while the offer box
 * and the hint buttons are looked up by node name. The mode or the duel session is set before
 * Load, and the duel test loads again after each change before it looks at the buttons.
 */
#include "backend/data/config/multiplayer_config.h"
#include "duels/core/duel_session.h"
#include "engine/scene/screen.h"
#include "game/board/board_test.h"
#include "game/board/word_help_suggestion_data.h"
#include "game/menu/menu_events.h"
#include "meta/tutorial/hooks/tutorial_events.h"

namespace Brackenhold::Game::Board::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class InGameViewTest : public BoardTest {
 protected:
  void OnRunStarted() override {
    BoardTest::OnRunStarted();
    tryPlayTutorial->RegisterListener({this, [this](const std::string& name) { requested.push_back(name); }});
  }

  std::vector<std::string> requested;
};

TEST_F(InGameViewTest, TheFirstLevelAsksForItsLessonOnlyWithTheLessonsWord) {
  // The lower-case word still matches the lesson's word. RAIN on level 1 and SALT on level 2 each
  // meet only one of the two conditions, so neither asks for the lesson.
  Load(u"salt", 1);
  EXPECT_THAT(requested, ElementsAre("FirstGameRules"));
  requested.clear();
  Load(u"RAIN", 1);
  Load(u"SALT", 2);
  Load(u"SALT", 3);  // The abilities lesson needs a tutorial manager to play it.
  EXPECT_THAT(requested, IsEmpty());
}

TEST_F(InGameViewTest, TheWordHelpsOfferCoversNoRowOfTheGridAtAnyShape) {
  // Three window shapes, from tall and narrow to nearly square, times rows of four, five and six
  // letters give nine layouts.
  for (const Vec2 window : {Vec2{585, 1266}, Vec2{1080, 1920}, Vec2{1080, 1440}}) {
    Screen::Resize(window);
    for (const std::u16string& word : {u"SALT", u"PLANT", u"PLANTS"}) {
      Load(word, 3);
      onWordHelpSuggested->Raise(WordHelpSuggestionData{.SuggestedWord = u"SAIL"});
      RunFor(0.6);
      const Rect offer = Named("SuggestionBox").WorldBounds();
      // A box without width would overlap nothing and let the row checks below pass for no reason.
      EXPECT_GT(offer.Size().x, 0);
      for (const NewWord* row : Table().Words()) {
        EXPECT_FALSE(offer.Overlaps(row->GetNode().WorldBounds())) << window.x << "x" << window.y << " " << word.size();
      }
    }
  }
}

TEST_F(InGameViewTest, AMarathonRevealTellsTheTutorialTheStreakAndTheRowsLeft) {
  gameModeVariable->SetValue(GameMode::Marathon);
  Load(u"SALT", 12);
  std::vector<Meta::Tutorial::TutorialGuessProgress> reported;
  Meta::Tutorial::TutorialEvents::GuessRevealCompleted->Add(
      {this, [&reported](const Meta::Tutorial::TutorialGuessProgress& progress) { reported.push_back(progress); }});
  Guess(u"STAR");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].guessesRemaining, 5);
  EXPECT_TRUE(reported[0].isMarathonMode);
  // The 12 given to Load as the level number comes back as the marathon streak.
  EXPECT_EQ(reported[0].currentMarathonStreak, 12);
  EXPECT_EQ(reported[0].greenCount, 0);
}

TEST_F(InGameViewTest, ADuelShowsTheHintButtonsOnlyToItsGuesserWithBoostersOn) {
  using namespace Duels::Core;
  gameModeVariable->SetValue(GameMode::Duel);
  // True only when both buttons are active, so an EXPECT_FALSE on it also passes with just one of
  // them hidden.
  const auto shown = [] { return Named("LampButton").IsActiveSelf() && Named("DartButton").IsActiveSelf(); };
  Load(u"?????", 1);
  EXPECT_FALSE(shown()) << "no round on the board yet";
  DuelSession::Begin(DuelMatch{.Id = "m"}, DuelRoundMode::Guess);
  Load(u"?????", 1);
  EXPECT_TRUE(shown());
  DuelSession::SetMode(DuelRoundMode::Watch);
  Load(u"?????", 1);
  EXPECT_FALSE(shown()) << "the setter watches";
  // The player guesses again before the boosters go off, so the setting alone accounts for the
  // hidden buttons.
  DuelSession::SetMode(DuelRoundMode::Guess);
  Pelm::Config::MultiplayerConfigPrefs::Save({.duelsEnabled = true, .duelBoostersEnabled = false});
  Load(u"?????", 1);
  EXPECT_FALSE(shown()) << "boosters switched off";
}

}  // namespace
}  // namespace Brackenhold::Game::Board::Testing
