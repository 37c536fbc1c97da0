#include "journeys/economy_journey_test.h"

#include <map>
#include <string>

#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "game/resources/resource_events.h"
#include "game/resources/resource_variable.h"
#include "game/statistics/stats_data_variable.h"

namespace Brackenhold::Testing {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

TEST_F(EconomyJourneyTest, HeartsComeBackOneEveryTwentyMinutesAlsoWhileTheGameIsClosedOrTheMachineSleeps) {
  SetBalance("Heart", 0);
  OpenMenu();
  EXPECT_THAT(OnScreen::Texts(), Contains(HasSubstr("00:19:")));

  player->device.Clock().MoveWallClock(45 * 60);
  player->device.Restart();
  OpenMenu();
  EXPECT_THAT(OnScreen::Texts(), Contains("2"));
  EXPECT_THAT(OnScreen::Texts(), Contains(HasSubstr("00:14:")));

  // Asleep with the game open, no frame runs: the hearts of minutes 60 and 80 come, and the next at 100.
  player->device.Clock().MoveWallClock(40 * 60);
  player->Wait(3);
  EXPECT_THAT(OnScreen::Texts(), Contains("4"));
  EXPECT_THAT(OnScreen::Texts(), Contains(HasSubstr("00:14:")));
}

// A player who leaves the offer of hearts open while they come back has nothing left to buy: the offer closes, and
// a tap on it can no longer take the coins for hearts that are full already.
TEST_F(EconomyJourneyTest, HeartsThatComeBackWhileTheirOfferWaitsCloseItAndCostNothing) {
  SetBalance("Heart", 0);
  OpenMenu();
  const int coins = StoredBalance("Coin");
  player->TapWhenReady("JourneyButton");
  player->Until("NoHeartView");
  player->device.Clock().MoveWallClock(2 * 60 * 60);
  player->Wait(2);
  EXPECT_FALSE(OnScreen::IsShown("NoHeartView"));
  EXPECT_EQ(StoredBalance("Heart"), 5);
  EXPECT_EQ(StoredBalance("Coin"), coins);

  // One heart that comes back is enough: the five on offer could not all arrive.
  SetBalance("Heart", 0);
  player->device.Restart();
  OpenMenu();
  player->TapWhenReady("JourneyButton");
  player->Until("NoHeartView");
  player->device.Clock().MoveWallClock(20 * 60);
  player->Wait(2);
  EXPECT_FALSE(OnScreen::IsShown("NoHeartView"));
  EXPECT_EQ(StoredBalance("Coin"), coins);
  player->TapWhenReady("JourneyButton");
  player->Until("Main");
}

TEST_F(EconomyJourneyTest, TheLockedMarathonSaysWhereItOpens) {
  AtJourneyLevel(9);
  OpenMenu();
  player->Tap("MarathonButton");
  player->Wait(0.3);
  EXPECT_TRUE(Shows("Opens at Journey level 10"));
}

// The button that opens is seen opening: its lock stands when the menu comes in, shakes, falls and fades.
TEST_F(EconomyJourneyTest, WinningLevelNineOpensTheMarathonWithAToastAndItsButtonUnlocksOnce) {
  const auto lockStands = [] {
    const Node* lock = Scenes::Everything().FindDescendant("MarathonButton")->FindDescendant("Lock");
    return lock && lock->IsActiveInHierarchy();
  };
  AtJourneyLevel(9);
  OpenJourney();
  player->Type(Text::ToUtf8(Answer()));
  player->Tap("SubmitButton");
  player->Wait(1.5);
  EXPECT_TRUE(Shows("Marathon is open!"));
  player->Until("JourneyWinView");
  player->TapWhenReady("HomeButton");
  player->Until("Menu");
  player->Wait(0.5);
  EXPECT_TRUE(lockStands());
  player->Wait(3);
  EXPECT_FALSE(lockStands());
  EXPECT_THAT(OnScreen::Buttons(), Contains("MarathonButton"));
  EXPECT_EQ(Prefs::GetString("Unlocked_Content"),
            R"({"UnlockingContentName":[6],"UnlockedContentName":[10,4,3,12,8,11,7,2,1]})")
      << "the daily challenge's and the daily reward's buttons, the shop's, the leaderboard's and the mosaic's tabs, "
         "the wheel's button, the duels' entry and the free coins on the home have played their unlocks too";

  player->device.Restart();
  OpenMenu();
  EXPECT_FALSE(Shows("Marathon is open!"));
  EXPECT_THAT(OnScreen::Buttons(), Contains("MarathonButton"));
}

TEST_F(EconomyJourneyTest, TheCoinsOfAWinFlyToTheirCounterAndEndOnTheBalanceWhatHappensMeanwhile) {
  AtJourneyLevel(3);
  OpenJourney();
  player->Type(Text::ToUtf8(Answer()));
  player->Tap("SubmitButton");
  player->Until("JourneyWinView");
  player->TapWhenReady("NextButton");
  player->Wait(0.3);
  EXPECT_THAT(OnScreen::Texts(), Contains("+15"));
  // Spent elsewhere while the coins are in the air.
  Game::consumeResourceGameEvent->Raise({.type = Game::ResourceType::Coin, .amount = 100});
  player->Wait(4);
  EXPECT_EQ(Game::VariableOf(Game::ResourceType::Coin).Value().currentValue, 415);
  EXPECT_THAT(OnScreen::Texts(), Contains("415"));
  EXPECT_THAT(OnScreen::Texts(), Not(Contains("515")));

  const std::vector<Game::GameRecord>& games = Game::statsVariable->Value().GameRecords;
  ASSERT_EQ(games.size(), 1);
  EXPECT_TRUE(games[0].IsWin());
  EXPECT_EQ(games[0].GuessCount(), 1);
  EXPECT_GT(games[0].solveTimeSeconds, 0) << "timed from the level's start";
}

TEST_F(EconomyJourneyTest, AnIdleMenuWritesNothing) {
  OpenMenu();
  // The ad networks start one after another; the last, house ads, stores its groups and files once they are cached.
  player->Until([] { return Prefs::GetInt("Mediation_Pelm_Initialized") > 0; }, "the house ads' start", 30);
  player->Wait(5);
  std::map<std::string, std::uint64_t> revisions;
  for (const std::string& key : Prefs::Keys()) revisions[key] = Prefs::Revision(key);
  player->Wait(30);
  std::map<std::string, std::uint64_t> later;
  for (const std::string& key : Prefs::Keys()) later[key] = Prefs::Revision(key);
  EXPECT_EQ(later, revisions);
}

}  // namespace
}  // namespace Brackenhold::Testing
