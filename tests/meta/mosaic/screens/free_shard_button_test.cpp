/*
 * Takes the free shard button through its daily claims, its countdown and the stored days it must
 * refuse, moving the wall clock instead of waiting for midnight. The day is kept in
 * freeShardRewardVariable as a count of claims and the local ticks at which it ends. The tests
 * either claim through the button or write that variable, then read the label, the timer and the
 * stock. The fixture sets up the resources, the limit and the restoration session before it hands
 * the button its session.
 */
#include "meta/mosaic/screens/views/free_shard_button.h"

#include <gmock/gmock.h>

#include <limits>

#include "backend/data/config/economy_config.h"
#include "game/records/content_events.h"
#include "game/resources/resource_manager.h"
#include "game/resources/reward_resolver.h"
#include "meta/mosaic/board/session/mosaic_restoration_service.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"
#include "meta/mosaic/model/mosaic_test_patterns.h"
#include "support/loop_pace.h"
#include "support/screen_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Mosaic;
using Game::ResourceType;

class FreeShardButtonTest : public ScreenTest {
 protected:
  void OnRunStarted() override {
    ScreenTest::OnRunStarted();
    Root().AddChild("Resources").Add<Game::ResourceManager>();
    *Game::rewardResolver = &MosaicShardRewardAdapter::TryResolveForGrant;
    // Answers yes for whatever content is asked about, so no unlock rule stands in the way of the
    // button.
    Game::checkForUnlockContent->RegisterListener(
        {this, [](Game::ContentName, const Delegate<bool>& answer) { answer(true); }});
    *patternCatalog = MosaicPatternCatalogSO({{.pattern = &picture, .unlockedByDefault = true}});
    Pelm::Config::Economy economy;
    // Saved before the button is built; the limit of two is the second number in labels such as
    // "1/2".
    economy.freeShardDailyLimit = 2;
    Pelm::Config::EconomyPrefs::Save(economy);
    auto& service = Root()
                        .AddChild("Restoration")
                        .Add<MosaicRestorationService>(MosaicRestorationService::Wiring{
                            .session = {.restorationProgressVariable = &*restorationProgressVariable,
                                        .consumeResourceEvent = &*Game::consumeResourceGameEvent,
                                        .addResourceEvent = &*Game::addResourceGameEvent}});
    button = &BuildFreeShardButton(Stage());
    RunFrames();
    // The button is given the session of the picture, and the colours it may grant follow from
    // what that picture needs.
    button->Initialize(service.StartOrResume(&picture));
  }

  // The claims still left today, then the daily limit; it is not the number already claimed.
  static std::string Left() { return Named("FreeShardButton").FindDescendant("Count")->Get<Label>()->Text(); }
  static bool TimerShown() { return Named("Timer").IsActiveSelf(); }
  static int Stock(ResourceType type) { return Game::VariableOf(type).Value().currentValue; }

  // Both regions need green, so a grant has one colour to choose from and the tests can expect an
  // exact stock. The catalogue and the session hold a pointer to this member.
  TilePatternSO picture =
      MakePattern("p", {Shard(ResourceType::MosaicGreenShard), Shard(ResourceType::MosaicGreenShard)});
  FreeShardButton* button = nullptr;
};

TEST_F(FreeShardButtonTest, TwoClaimsADayGiveOnlyTheColoursThePictureNeedsUntilMidnight) {
  EXPECT_EQ(Left(), "2/2");
  EXPECT_FALSE(TimerShown());
  button->GrantReward();
  EXPECT_EQ(Left(), "1/2");
  // A claim gives three shards, so the stock goes from 0 to 3 and then to 6.
  EXPECT_EQ(Stock(ResourceType::MosaicGreenShard), 3);
  button->GrantReward();
  EXPECT_EQ(Left(), "0/2");
  EXPECT_EQ(Stock(ResourceType::MosaicGreenShard), 6);
  EXPECT_TRUE(TimerShown());
  button->GrantReward();  // the day's claims are used up
  EXPECT_EQ(Stock(ResourceType::MosaicGreenShard), 6);

  const DateTime now = DateTime::Now();
  // Moves to one second past the coming midnight: at 18:00 that is 6 * 3600 + 1 = 21601 seconds.
  clock->MoveWallClock((now.Date().AddDays(1) - now).TotalSeconds() + 1);
  // A little over a second, so that the button's refresh each second falls within the run.
  RunFor(1.2);
  EXPECT_EQ(Left(), "2/2");
  EXPECT_FALSE(TimerShown());
}

TEST_F(FreeShardButtonTest, TheUsedUpDaysTimerCountsDownEverySecondToTheMidnightThatBringsTheClaimsBack) {
  const DateTime now = DateTime::Now();
  // The clock is set 10.5 seconds before midnight. The timer drops the fraction and shows 10, and
  // the half second keeps the readings away from the moment at which the number changes.
  clock->MoveWallClock((now.Date().AddDays(1) - now).TotalSeconds() - 10.5);
  button->GrantReward();
  button->GrantReward();
  const auto timer = [] { return Named("Timer").Get<Label>()->Text(); };
  EXPECT_EQ(timer(), "00:00:10");
  EXPECT_THAT(ReadEachSecond(*this, timer, 3), testing::ElementsAre("00:00:09", "00:00:08", "00:00:07"));
  // The last reading was seven seconds, so eight more pass midnight.
  LoopOf(*this).RunFor(8);
  EXPECT_EQ(Left(), "2/2");
  EXPECT_FALSE(TimerShown());
}

TEST_F(FreeShardButtonTest, AStoredDayThatHasEndedStartsAgain) {
  const DateTime yesterday = DateTime::Now().AddDays(-1);
  // Yesterday's next reset is the midnight that began today, so this day is already over. Its
  // three claims are above the limit of two, and none of them may carry over.
  freeShardRewardVariable->SetValue({3, FreeShardRewardState::GetNextResetLocal(yesterday).Ticks()});
  const FreeShardRewardState state = button->GetCurrentState(DateTime::Now());
  EXPECT_EQ(state.claimedCount, 0);
  EXPECT_EQ(state.resetAtLocalTicks, FreeShardRewardState::GetNextResetLocal(DateTime::Now()).Ticks());
  // GetCurrentState does more than answer: it also writes the new day back to the variable.
  EXPECT_EQ(freeShardRewardVariable->Value().claimedCount, 0);
}

// No day holds fewer than no claims, nor ends after the next midnight: such a stored day (damaged, or left by a clock
// set forward) starts again rather than give claims beyond the limit or keep them away for years.
TEST_F(FreeShardButtonTest, AStoredDayThatNoDayCanHoldStartsAgain) {
  // The latest end a day can have now; one tick more already makes the stored day impossible.
  const std::int64_t nextMidnight = FreeShardRewardState::GetNextResetLocal(DateTime::Now()).Ticks();
  // The first two have a good end but a count below zero; the last two have a possible count but
  // an end that is too late. Each fault must be enough by itself to start the day again.
  for (const FreeShardRewardState stored :
       {FreeShardRewardState{-5, nextMidnight}, FreeShardRewardState{std::numeric_limits<int>::min(), nextMidnight},
        FreeShardRewardState{2, nextMidnight + 1}, FreeShardRewardState{2, std::numeric_limits<std::int64_t>::max()}}) {
    freeShardRewardVariable->SetValue(stored);
    RunFor(1.2);
    EXPECT_EQ(Left(), "2/2") << stored.claimedCount << " " << stored.resetAtLocalTicks;
    EXPECT_FALSE(TimerShown());
    EXPECT_EQ(freeShardRewardVariable->Value().claimedCount, 0);
    EXPECT_EQ(freeShardRewardVariable->Value().resetAtLocalTicks, nextMidnight);
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
