// The moments of praise in a round, played through the real screens with the tutorials done.
#include "engine/scene/scenes.h"
#include "journeys/journey_test.h"

namespace Brackenhold::Testing {
namespace {

class EffectsJourneyTest : public JourneyTest {
 protected:
  EffectsJourneyTest() { MarkTutorialsDone(); }
};

TEST_F(EffectsJourneyTest, SolvingAtTheSecondGuessPlaysAComplimentBeforeTheWinView) {
  player->TapWhenReady("EnglishButton");
  player->Until("Menu");
  player->TapWhenReady("JourneyButton");
  player->Until("Main");
  player->Until([] { return OnScreen::Reaches("SubmitButton"); }, "the board");
  player->Guess("STAR");  // Against SALT: one letter in place and two elsewhere.
  player->Wait(1);
  EXPECT_TRUE(Shows("The answer is taking shape!"));

  player->Guess("SALT");
  player->Wait(0.6);
  const auto solved = {"Crushed it!", "Flawless!", "Victory!"};
  EXPECT_TRUE(std::ranges::any_of(solved, [](const char* text) { return Shows(text); }));
  player->Until("JourneyWinView", 4);
  EXPECT_TRUE(Shows("2/6"));
}

}  // namespace
}  // namespace Brackenhold::Testing
