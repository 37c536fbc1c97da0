// The daily reward as a player meets it: its panel opens by itself back in the menu, a claim pays the day and slides
// the row on, the next day pays the next package, and a streak left for days starts over.
#include <filesystem>

#include "drive/commands.h"
#include "engine/core/date_time.h"
#include "engine/scene/scenes.h"
#include "engine/ui/shape.h"
#include "journeys/economy_journey_test.h"
#include "meta/shop/services/views/daily_reward_view.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Testing {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr double kDay = 24 * 60 * 60;

/// On 2026-11-17 at 09:00 UTC, at Journey level 8 with 300 coins, and no daily reward taken yet.
class DailyRewardJourneyTest : public EconomyJourneyTest {
 protected:
  DailyRewardJourneyTest() { BeAPlayerOfDayOne(); }

  void BeAPlayerOfDayOne() const {
    player->device.Clock().SetUtcTicks(DateTime(2026, 11, 17, 9, 0, 0, TimeKind::Utc).Ticks());
    Prefs::DeleteKey("Daily_Reward");
    AtJourneyLevel(8);
    // Duels opened at an earlier launch: switched on by the server only after the first menu, their unlock would
    // otherwise be the news that keeps the reward for the next visit.
    Prefs::SetString("Unlocked_Content", R"({"UnlockedContentName":[12]})");
    SetBalance("Coin", 300);
  }

  /// Wins a level and goes home from its win view.
  void PlayALevelAndGoHome() {
    OpenJourney();
    Guess(Answer());
    player->Until("JourneyWinView", 6);
    player->TapWhenReady("HomeButton");
    player->Until("Menu");
  }

  /// Once the button has come in.
  void OpenFromTheHome() {
    player->Wait(1);
    player->Tap("DailyRewardButton");
    player->Until("DailyReward", 3);
    player->Wait(0.5);
  }

  /// The current day's button, which always stands first.
  void Claim() { player->TapWhenReady("ClaimButton"); }

  static int Stored(const char* record, const char* field) { return StoredRecord(record)[field].AsInt().value_or(-1); }

  /// The shards of every colour in stock.
  static int Shards() {
    int shards = 0;
    for (const char* colour : {"Warm", "Blue", "Green", "Neutral", "Dark"})
      shards += StoredBalance(fmt::format("MosaicResource.Mosaic{}Shard", colour));
    return shards;
  }

  /// Starts again from the device's folder as the kill left it, and expects the day paid once.
  void ClaimTheSecondDayAndKillTheGameHalfASecondLater(bool sentAwayFirst) {
    const std::int64_t now = player->device.Clock().UtcTicks();
    Prefs::SetString("Daily_Reward", fmt::format(R"({{"currentStreak":1,"lastClaimedTimestamp":{0},)"
                                                 R"("nextClaimedTimestamp":{0},"lastOpenedTimestamp":{0},)"
                                                 R"("isRewardReady":true}})",
                                                 now));
    OpenMenu();
    OpenFromTheHome();
    const int coins = StoredBalance("Coin");
    const int hints = StoredBalance("Hint");
    const int shards = Shards();
    Claim();
    player->Wait(0.5);
    EXPECT_EQ(StoredBalance("Hint"), hints) << "the hint waits for its turn";
    if (sentAwayFirst) {
      Drive::Commands commands(*player, 1);
      EXPECT_EQ(commands.Run("background 10 stay").Dump(), R"({"ok":true})");
    }
    const Path killed = DataFolder().parent_path() / "killed";
    std::filesystem::copy(DataFolder(), killed, std::filesystem::copy_options::recursive);

    UsePhone({.dataFolder = killed});
    OpenMenu();
    player->Wait(3);
    EXPECT_EQ(StoredBalance("Coin"), coins + 120);
    EXPECT_EQ(StoredBalance("Hint"), hints + 1);
    EXPECT_EQ(Shards(), shards + 3);
    EXPECT_EQ(Stored("Daily_Reward", "currentStreak"), 2);
  }
};

TEST_F(DailyRewardJourneyTest, BackFromALevelTheFirstDayPaysSlidesTheRowOnAndCountsDownToMidnight) {
  PlayALevelAndGoHome();
  player->Until("DailyReward", 5);
  player->Wait(0.5);
  EXPECT_TRUE(Shows("Day 1"));
  const int coins = StoredBalance("Coin");

  Claim();
  player->Wait(1);
  EXPECT_EQ(StoredBalance("Coin"), coins + 100);
  EXPECT_EQ(Stored("Daily_Reward", "currentStreak"), 1);
  EXPECT_THAT(OnScreen::Texts(), Not(Contains("Day 1")));
  EXPECT_THAT(OnScreen::Texts(), Contains("Day 6")) << "a new day came in at the end of the row";
  EXPECT_THAT(OnScreen::Texts(), Contains(HasSubstr("14:5"))) << "midnight is just under 15 hours away";
  EXPECT_EQ(Scenes::Everything().FindDescendant("ClaimButton")->Get<Shape>()->GetColor(), Ui::Kit::Theme::kDisabled)
      << "the next day's claim does not look ready";

  Claim();
  player->Wait(0.3);
  EXPECT_TRUE(Shows("Not ready yet"));
  player->Wait(2);
  EXPECT_EQ(StoredBalance("Coin"), coins + 100);
}

// With the mosaic open (from level 3) the day shows its shards too; they are rolled into the colours that the
// player's pictures need, so they come once the mosaic has pictures.
TEST_F(DailyRewardJourneyTest, TheNextDayShowsItsShardsAndPaysItsCoinsAtOnceAndItsHintASecondLater) {
  OpenMenu();
  OpenFromTheHome();
  Claim();
  player->Wait(1);
  player->TapWhenReady("CloseButton");

  player->device.Clock().MoveWallClock(kDay);
  player->Wait(1);
  EXPECT_TRUE(Shows("Ready"));
  const int coins = StoredBalance("Coin");
  const int hints = StoredBalance("Hint");
  const int shards = Shards();
  OpenFromTheHome();
  const auto* today = Scenes::Find<Meta::Shop::DailyRewardView>()->Elements().at(0);
  EXPECT_EQ(today->GetNode().GetAllInChildren<Meta::Shop::PrizeInfo>().size(), 3U) << "coins, a hint and shards";
  Claim();
  player->Wait(0.2);
  EXPECT_EQ(StoredBalance("Coin"), coins + 120);
  EXPECT_EQ(StoredBalance("Hint"), hints);
  player->Wait(1);
  EXPECT_EQ(StoredBalance("Hint"), hints + 1);
  EXPECT_EQ(Shards(), shards);
  player->Wait(1);
  EXPECT_EQ(Shards(), shards + 3) << "the shards a second after the hint";
  EXPECT_EQ(Stored("Daily_Reward", "currentStreak"), 2);
}

// The game closed before midnight stored the reward as not ready; the next day's first menu opens it all the same.
TEST_F(DailyRewardJourneyTest, AStartTheNextDayOpensTheRewardAtTheFirstMenu) {
  OpenMenu();
  OpenFromTheHome();
  Claim();
  player->Wait(1);

  player->device.Clock().MoveWallClock(kDay);
  player->device.Restart();
  player->Until("Menu");
  player->Until("DailyReward", 3);
  player->Wait(0.5);
  EXPECT_TRUE(Shows("Day 2"));
}

TEST_F(DailyRewardJourneyTest, AfterThreeDaysAwayTheRowStartsAgainAtDayOneFromTheNextMidnight) {
  OpenMenu();
  OpenFromTheHome();
  Claim();
  player->Wait(1);

  player->device.Clock().MoveWallClock(3 * kDay);
  player->device.Restart();
  OpenMenu();
  OpenFromTheHome();
  EXPECT_EQ(Stored("Daily_Reward", "currentStreak"), 0);
  EXPECT_THAT(OnScreen::Texts(), Contains("Day 1"));
  EXPECT_THAT(OnScreen::Texts(), Contains(HasSubstr("14:5"))) << "claimable from the next local midnight";
  const int coins = StoredBalance("Coin");
  Claim();
  player->Wait(1);
  EXPECT_EQ(StoredBalance("Coin"), coins);
}

// A phone may end a game in the background without a word, or the game may be killed in front: either way, killed
// half a second after the claim of the second day (120 coins, then a hint, then 3 shards, one a second), with the
// hint still to come, it keeps the whole day granted once.
TEST_F(DailyRewardJourneyTest, AGameSentAwayRightAfterAClaimAndKilledThereKeepsTheWholeDayGrantedOnce) {
  ClaimTheSecondDayAndKillTheGameHalfASecondLater(/*sentAwayFirst=*/true);
}

TEST_F(DailyRewardJourneyTest, AGameKilledOutrightRightAfterAClaimKeepsTheWholeDayGrantedOnce) {
  ClaimTheSecondDayAndKillTheGameHalfASecondLater(/*sentAwayFirst=*/false);
}

}  // namespace
}  // namespace Brackenhold::Testing
