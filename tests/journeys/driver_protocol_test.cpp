#include "drive/commands.h"
#include "drive/on_screen.h"
#include "journeys/economy_journey_test.h"

namespace Brackenhold::Testing {
namespace {

using DriverProtocolTest = JourneyTest;
using DriverOnABoardTest = EconomyJourneyTest;

TEST_F(DriverProtocolTest, APreparedProfileKeepsItsTypesAcrossARestart) {
  Drive::Commands commands(*player, 1);
  for (const char* line : {"set Count 7", R"(set Record {"a": 1})", "wait 0.5", "restart"}) {
    EXPECT_EQ(commands.Run(line).Dump(), R"({"ok":true})") << line;
  }
  EXPECT_EQ(commands.Run("pref Count")["value"], 7);
  EXPECT_EQ(commands.Run("pref Record")["value"], R"({"a": 1})");
  EXPECT_EQ(commands.Run("pref Absent").Dump(), R"({"ok":true,"value":null})");
  EXPECT_EQ(commands.Run("stats")["frames"], 30);
}

TEST_F(DriverProtocolTest, ABadCommandIsRefusedWithItsReason) {
  Drive::Commands commands(*player, 1);
  const std::pair<const char*, const char*> cases[] = {
      {"dance", "Unknown command"},
      {"wait", "argument is missing"},
      {"wait soon", "Not a usable number"},
      {"net maybe", "on or off"},
      {"tap NoSuchButton", "is missing"},
      {"until Nowhere 0.1", "No Nowhere after"},
      {"type a", "No key for 'a'"},
      {"answer", "No level is being played"},
      {"background 5 forever", "stay or nothing"},
      {"background -1", "cannot be negative"},
      {"clock 60 later", "device or nothing"},
  };
  for (const auto& [line, reason] : cases) {
    EXPECT_THAT(commands.Run(line)["error"].ToString(), testing::HasSubstr(reason)) << line;
  }
}

// A tap on a button that would lose it, as the win view's Next does while the view comes in, is refused, so that a
// script does not carry on as if it had been taken; a locked button that says why it is locked takes its tap.
TEST_F(DriverOnABoardTest, ATapThatAButtonWouldLoseIsRefusedAndALockedButtonTakesIt) {
  AtJourneyLevel(8);
  Drive::Commands commands(*player, 1);
  OpenMenu();
  EXPECT_EQ(commands.Run("tap MarathonButton").Dump(), R"({"ok":true})");
  player->Wait(0.3);
  EXPECT_TRUE(Shows("Opens at Journey level 10"));

  OpenJourney();
  Guess(Answer());
  player->Until("JourneyWinView");
  EXPECT_THAT(commands.Run("tap NextButton")["error"].ToString(), testing::HasSubstr("takes no taps yet"));
  EXPECT_EQ(commands.Run("press NextButton").Dump(), R"({"ok":true})");
  player->Until([] { return !Drive::OnScreen::IsOpen("JourneyWinView"); }, "the next level", 5);
}

}  // namespace
}  // namespace Brackenhold::Testing
