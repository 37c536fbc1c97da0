// Duel rounds on the board, with the opponent on a second phone of the same backend.
#include <string>

#include "duels/mode/duel_game_mode.h"
#include "duels/ui/views/duel_round_hud.h"
#include "engine/core/text.h"
#include "engine/scene/scenes.h"
#include "journeys/duel_journey.h"
#include "local_backend/backend.h"

namespace Brackenhold::Testing {
namespace {

using namespace Duels::Core;

class DuelRoundJourneyTest : public DuelJourneyTest {
 protected:
  DuelRoundJourneyTest() { ReadyToDuel(); }

  static Duels::DuelGameMode* Round() { return Scenes::Find<Duels::DuelGameMode>(); }
};

// The guesser never holds the word, each of its rows reaches the watching setter, and the watched guesser is told.
TEST_F(DuelRoundJourneyTest, TheSetterWatchesTheGuessersRowsAndTheSolvedRoundPlaysItsPointsIn) {
  SecondPhone& other = OpenSecondPhone();
  JoinOn(other, Text::ToLower(InviteFromTheLobby()));
  const std::string word = SetTheMediumWord();

  OpenTheDuelOn(other);
  EXPECT_EQ(other.Run("answer")["word"].ToString(), "?????") << "the guesser's board holds no word";

  // This phone opens the match from its lobby while the other guesses: it watches, without a keyboard.
  player->Wait(1);
  player->TapWhenReady("OpenButton");
  player->Until("Main", 10);
  player->Until([] { return Round() && Round()->Mode() == DuelRoundMode::Watch; }, "the watched round");
  player->Wait(2);
  EXPECT_FALSE(OnScreen::Reaches("SubmitButton"));

  const std::string first = word == "CRANE" ? "SLATE" : "CRANE";
  other.Run("guess " + first);
  player->Until([] { return Round()->RowsOnBoard() == 1; }, "the first row", 4);
  other.Run("wait 4");
  EXPECT_TRUE(ShowsOn(other, "Your opponent is watching!"));

  // Offline, the row is sent until its patience runs out, and stays typed; online again, one submit makes one row.
  const std::string second = word == "MOIST" ? "PLUMB" : "MOIST";
  other.Run("net off");
  other.Run("type " + second);
  other.Run("tap SubmitButton");
  other.Run("wait 1");
  EXPECT_TRUE(ShowsOn(other, "Sending…"));
  other.Run("wait 15");
  EXPECT_TRUE(ShowsOn(other, "Check your internet connection"));
  other.Run("net on");
  other.Run("wait 1");
  other.Run("tap SubmitButton");
  other.Run("wait 3");
  player->Until([] { return Round()->RowsOnBoard() == 2; }, "the row sent again", 8);
  player->Wait(3);
  EXPECT_EQ(Round()->RowsOnBoard(), 2) << "one row, though it was submitted twice";

  other.Run("guess " + word);
  player->Until([] { return Round()->RowsOnBoard() == 3; }, "the solving row", 4);
  EXPECT_TRUE(Round()->RoundOver());
  other.Run("wait 2.5");
  const Json screen = other.Run("screen");
  EXPECT_TRUE(Text::Contains(screen["texts"].Dump(), "\"4\""))
      << "the round's 4 points are in the score" << screen.Dump();
}

}  // namespace
}  // namespace Brackenhold::Testing
