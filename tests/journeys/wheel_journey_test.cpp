// The prize wheel's panel: the day's free spin, its prize claimed in the menu, the spins for coins
// after it, a game killed mid-spin, and damaged records.
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "game/resources/resource_variable.h"
#include "journeys/journey_test.h"
#include "meta/shop/services/wheel/prize_spinner_animation_controller.h"
#include "meta/shop/services/wheel/prize_spinner_controller.h"
#include "meta/shop/wheel/prize_spinner_daily_spin.h"
#include "meta/shop/wheel/prize_spinner_math.h"
#include "meta/shop/wheel/prize_spinner_pending_reward.h"
#include "ui/framework/lurbin_panel_ids.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Testing {
namespace {

using Game::ResourceType;
using testing::Contains;
using testing::HasSubstr;
namespace Pending = Meta::Shop::PrizeSpinnerPendingReward;

class WheelJourneyTest : public JourneyTest {
 protected:
  WheelJourneyTest() {
    BeAnEnglishPlayerPastTheLessons();
    AtJourneyLevel(8);
    SetBalance("Coin", 300);
    player->device.Clock().SetUtcTicks(DateTime::Parse("2026-11-17T09:00:00Z")->Ticks());
  }

  static Meta::Shop::PrizeSpinnerController& Controller() {
    return *Scenes::Everything().GetInChildren<Meta::Shop::PrizeSpinnerController>();
  }
  static Meta::Shop::PrizeSpinnerAnimationController& Animation() {
    return *Scenes::Everything().GetInChildren<Meta::Shop::PrizeSpinnerAnimationController>();
  }
  static int Coins() { return Game::VariableOf(ResourceType::Coin).Value().currentValue; }
  /// Of the kind a prize is; a random shard arrives as shards of the five colours.
  static int Owned(ResourceType type) {
    if (type != ResourceType::MosaicRandomShard) return Game::VariableOf(type).Value().currentValue;
    int shards = 0;
    for (const ResourceType colour :
         {ResourceType::MosaicWarmShard, ResourceType::MosaicBlueShard, ResourceType::MosaicGreenShard,
          ResourceType::MosaicNeutralShard, ResourceType::MosaicDarkShard}) {
      shards += Game::VariableOf(colour).Value().currentValue;
    }
    return shards;
  }

  void OpenTheMenu() {
    player->Until("Menu");
    player->Wait(1.5);
  }

  /// The home's wheel button marks a free spin.
  static bool TheHomeBadgeShows() {
    return Scenes::Everything().FindDescendant("SpinnerHomeButton")->FindDescendant("Badge")->IsActiveInHierarchy();
  }

  /// From the home's wheel button.
  void OpenTheWheel() {
    OpenTheMenu();
    player->TapWhenReady("SpinnerHomeButton");
    player->Until("SpinnerView");
    player->Wait(1);
  }

  /// Until the wheel has stopped and celebrated.
  void SpinOut(std::string_view button) {
    player->TapWhenReady(button);
    player->Wait(0.5);
    player->Until([] { return !Animation().IsSpinning(); }, "the wheel at rest", 10);
  }

  /// The menu offers the saved prize: it is granted once, and its record goes.
  void ClaimThePrize(const Pending::Snapshot& prize) {
    player->Until("ClaimRewardView", 5);
    EXPECT_THAT(OnScreen::Texts(), Contains(std::to_string(prize.amount)));
    const int owned = Owned(prize.type);
    player->TapWhenReady("ClaimButton");
    player->Until([] { return !OnScreen::IsShown("ClaimRewardView"); }, "the prize claimed");
    player->Wait(2);
    // Random shards arrive only in the colours that open pictures still need.
    if (prize.type == ResourceType::MosaicRandomShard) {
      EXPECT_LE(Owned(prize.type), owned + prize.amount);
    } else {
      EXPECT_EQ(Owned(prize.type), owned + prize.amount) << EnumName(prize.type);
    }
    EXPECT_FALSE(Prefs::HasKey("PrizeSpinner.PendingReward.v1"));
    EXPECT_FALSE(OnScreen::IsShown("ClaimRewardView"));
  }

  static Pending::Snapshot Saved() {
    Pending::Snapshot saved;
    EXPECT_TRUE(Pending::TryGet(saved));
    return saved;
  }

  /// How far the needle stands from the centre of the segment that won, in degrees.
  static float NeedleOffWinner() {
    const float centre = Animation().CalculateExactTargetRotation(Controller().WinningSegmentIndex());
    return std::abs(Meta::Shop::PrizeSpinnerMath::Repeat(Animation().CurrentRotation() - centre + 180, 360) - 180);
  }

  /// How far from the needle, in degrees round the hub, the picture and amount of the prize that won stand.
  static float NeedleOffWinningPicture() {
    const Node& wheel = *Scenes::Everything().FindDescendant("PrizeWheel");
    std::vector<const Node*> pictures;
    for (const Node* child : wheel.FindDescendant("Face")->Children()) {
      if (child->Name() == "Prize") pictures.push_back(child);
    }
    const Vec2 fromHub = pictures.at(Controller().WinningSegmentIndex())->WorldBounds().Center() -
                         wheel.FindDescendant("HubCap")->WorldBounds().Center();
    const float degrees = std::atan2(fromHub.y, fromHub.x) * 180 / std::numbers::pi_v<float>;
    return std::abs(Meta::Shop::PrizeSpinnerMath::Repeat(degrees - 90 + 180, 360) - 180);
  }
};

TEST_F(WheelJourneyTest, TheFreeSpinsPrizeIsClaimedOnceThenASpinCostsCoinsAndARestartKeepsTheDaysPrizes) {
  OpenTheMenu();
  EXPECT_TRUE(Meta::Shop::PrizeSpinnerDailySpin().IsAvailable());
  EXPECT_TRUE(TheHomeBadgeShows());
  OpenTheWheel();
  EXPECT_THAT(OnScreen::Texts(), Contains("Free spins: 1"));
  EXPECT_THAT(OnScreen::Texts(), Contains("Next free spin: Ready"));
  const std::vector<Meta::Shop::PrizeSpinnerReward> prizes(Controller().CurrentRewards().begin(),
                                                           Controller().CurrentRewards().end());

  SpinOut("FreeSpinButton");
  EXPECT_LT(NeedleOffWinner(), 22.5f);
  EXPECT_LT(NeedleOffWinningPicture(), 22.5f);
  const Pending::Snapshot won = Saved();
  EXPECT_EQ(won.type, prizes[Controller().WinningSegmentIndex()].type);
  EXPECT_EQ(won.amount, prizes[Controller().WinningSegmentIndex()].amount);
  ClaimThePrize(won);
  const int coins = Coins();

  EXPECT_THAT(OnScreen::Texts(), Contains("Free spins: 0"));
  EXPECT_THAT(OnScreen::Texts(), Contains(HasSubstr("Next free spin: 14:5")));
  SpinOut("PaidSpinButton");
  EXPECT_EQ(Coins(), coins - 150);
  ClaimThePrize(Saved());

  player->Tap("CloseButton");
  player->Until([] { return !OnScreen::IsShown("SpinnerView"); }, "the wheel closed");
  player->Wait(1);
  EXPECT_FALSE(Meta::Shop::PrizeSpinnerDailySpin().IsAvailable());
  EXPECT_FALSE(TheHomeBadgeShows());

  player->device.Restart();
  OpenTheWheel();
  EXPECT_TRUE(std::ranges::equal(Controller().CurrentRewards(), prizes));
  EXPECT_THAT(OnScreen::Texts(), Contains("Free spins: 0"));
}

// A wheel is a drawing: in Persian it turns the same way, and each prize keeps its segment, so that the needle stops
// over the prize that is paid.
TEST_F(WheelJourneyTest, InPersianTheNeedleStopsOverThePrizeThatIsPaid) {
  BeAPersianPlayer();
  AtJourneyLevel(8, "Persian");
  OpenTheWheel();
  for (const std::string_view button : {"FreeSpinButton", "PaidSpinButton", "PaidSpinButton"}) {
    SpinOut(button);
    EXPECT_LT(NeedleOffWinner(), 22.5f);
    EXPECT_LT(NeedleOffWinningPicture(), 22.5f) << "segment " << Controller().WinningSegmentIndex();
    ClaimThePrize(Saved());
  }
}

TEST_F(WheelJourneyTest, KilledMidSpinTheNextMenuOffersTheSamePrizeOnceAndTheFreeSpinStaysSpent) {
  OpenTheWheel();
  player->TapWhenReady("FreeSpinButton");
  player->Wait(1.5);
  ASSERT_TRUE(Animation().IsSpinning());
  const Pending::Snapshot won = Saved();
  const std::string spent = Prefs::GetString("PrizeSpinner.NextFreeSpinUtcTicks");

  // What a kill leaves: the store as the last whole frame wrote it.
  const Path killed = DataFolder().parent_path() / "killed";
  std::filesystem::copy(DataFolder(), killed, std::filesystem::copy_options::recursive);
  UsePhone({.dataFolder = killed});
  player->device.Clock().SetUtcTicks(DateTime::Parse("2026-11-17T09:01:00Z")->Ticks());
  OpenTheMenu();
  EXPECT_EQ(Saved().id, won.id);
  ClaimThePrize(won);
  EXPECT_EQ(Prefs::GetString("PrizeSpinner.NextFreeSpinUtcTicks"), spent);
  EXPECT_FALSE(Meta::Shop::PrizeSpinnerDailySpin().IsAvailable());
}

TEST_F(WheelJourneyTest, GarbageUnderTheWheelsKeysStartsItsRecordsAfreshAndGrantsNothing) {
  for (const char* key :
       {"PrizeSpinner.DailyWheel", "PrizeSpinner.NextFreeSpinUtcTicks", "PrizeSpinner.PendingReward.v1"}) {
    Prefs::SetString(key, "{garbage");
  }
  OpenTheMenu();
  EXPECT_FALSE(OnScreen::IsShown("ClaimRewardView"));
  EXPECT_FALSE(Prefs::HasKey("PrizeSpinner.PendingReward.v1"));
  EXPECT_EQ(Coins(), 300);
  EXPECT_TRUE(Meta::Shop::PrizeSpinnerDailySpin().IsAvailable());
  OpenTheWheel();
  EXPECT_THAT(Prefs::GetString("PrizeSpinner.DailyWheel"), testing::MatchesRegex("[0-9]+:-?[0-9]+"));
  EXPECT_THAT(OnScreen::Texts(), Contains("Free spins: 1"));
  EXPECT_EQ(Controller().CurrentRewards().size(), 8u);
}

}  // namespace
}  // namespace Brackenhold::Testing
