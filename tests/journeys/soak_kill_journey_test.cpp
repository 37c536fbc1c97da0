// Kills aimed at the moments when the game pays or charges: a purchase on the store's sheet, the daily reward, the
// wheel's free spin, a quest, the quests' streak and a month's badge claimed, a level's reward, the week's prize, a
// duel's fee and its refund, and mosaic tiles in flight. Each kill keeps the device's folder and the backend's as they
// stood after a frame at random within the moments after the tap; every start from one of them claims what the game
// offers on the way to the menu and must then hold what the game held had it never been killed, or what it held
// before the tap with the claim still to be made. Tiles in flight land or come back as shards, one or the other.
//
// CI kills once at each aim; LURBIN_SOAK=full shares the full number of kills out among them.
#include <filesystem>
#include <map>

#include "engine/core/enum_names.h"
#include "engine/scene/scenes.h"
#include "journeys/soak_journey_test.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/model/mosaic_restoration_progress_codec.h"
#include "meta/shop/services/cards/coin_pack_card.h"
#include "meta/shop/services/catalog/shop_manager.h"
#include "meta/shop/wheel/prize_spinner_daily_spin.h"

namespace Brackenhold::Testing {
namespace {

enum class Aim {
  Purchase,
  DailyReward,
  Wheel,
  Quest,
  QuestStreak,
  Badge,
  LevelReward,
  WeeklyPrize,
  DuelFee,
  DuelRefund,
  TilesInFlight,
  ReminderGift,
};
LURBIN_ENUM_NAMES(Aim, Purchase, DailyReward, Wheel, Quest, QuestStreak, Badge, LevelReward, WeeklyPrize, DuelFee,
                  DuelRefund, TilesInFlight, ReminderGift);

/// What the player owns: every balance, the Journey level and the mosaic's restored regions. The shards count as one,
/// for a random shard is paid in a colour drawn when it is granted.
using Holdings = std::map<std::string, int>;

int RestoredRegions() {
  const auto read =
      Meta::Mosaic::MosaicRestorationProgressCodec::TryDeserialize(Prefs::GetString("MosaicRestoration.Progress.v1"));
  int regions = 0;
  for (const auto& pattern :
       read ? read->progress.Patterns() : std::span<const Meta::Mosaic::MosaicPatternProgressRecord>{})
    regions += static_cast<int>(pattern.completedRegionIds.size());
  return regions;
}

Holdings Held() {
  Holdings held;
  for (const char* key : kBalances) {
    const std::string_view name(key);
    held[name.starts_with("MosaicResource.") ? "Shards" : key] += StoredBalance(key);
  }
  held["JourneyLevel"] = Progress::Stored().level;
  held["RestoredRegions"] = RestoredRegions();
  return held;
}

std::string Describe(const Holdings& held) {
  std::vector<std::string> parts;
  for (const auto& [key, amount] : held) parts.push_back(fmt::format("{} {}", key, amount));
  return Text::Join(parts, ", ");
}

/// The store and the backend as a kill after some frame leaves them, and the clock then.
struct Kill {
  Path device;
  Path backend;
  std::int64_t utcTicks = 0;
};

const DateTime kToday(2026, 11, 17, 9, 0, 0, TimeKind::Utc);

class SoakKillTest : public SoakJourneyTest, public testing::WithParamInterface<Aim> {
 protected:
  /// Far enough into the game for every area, everything opened and told, on the 17th of November.
  SoakKillTest() {
    BeAnEnglishPlayerPastTheLessons();
    AtJourneyLevel(30);
    SetBalance("Coin", 1000);
    SetBalance("Heart", 5);
    player->device.Clock().SetUtcTicks(kToday.Ticks());
    TakeThisWeeksDailyRewards();
    Prefs::SetString("Unlocked_Content",
                     R"({"UnlockingContentName":[],"UnlockedContentName":[1,2,3,4,5,6,7,8,9,10,11,12]})");
    Prefs::SetInt("Profile.NameChosen", 1);
    player->device.Backend().Run("set-config", {"multiplayer", R"({"duelsEnabled":true})"});
  }

  /// From before the first frame to the moment before the tap.
  void Reach(Aim aim) {
    using enum Aim;
    switch (aim) {
      case Purchase: {
        FindTheMenu();
        player->Until([] { return Meta::Shop::ShopManager::IsShopInitialized(); }, "the shop", 20);
        player->TapWhenReady("ShopTab");
        player->Wait(1);
        const Node* buy = nullptr;
        for (const Meta::Shop::CoinPackCard* card : Scenes::FindAll<Meta::Shop::CoinPackCard>()) {
          if (card->ProductId() == "com.brackenhold.lurbin.coinpack2")
            buy = card->GetNode().FindDescendant("BuyButton");
        }
        ASSERT_NE(buy, nullptr);
        player->TapAt(buy->WorldBounds().Center());
        player->Until([] { return OnScreen::Reaches("StoreBuyButton"); }, "the store's sheet", 5);
        return;
      }
      case DailyReward:
        // The second day: coins, a hint and shards, granted one a second.
        Prefs::SetString("Daily_Reward", fmt::format(R"({{"currentStreak":1,"lastClaimedTimestamp":{0},)"
                                                     R"("nextClaimedTimestamp":{0},"lastOpenedTimestamp":{0},)"
                                                     R"("isRewardReady":true}})",
                                                     kToday.Ticks() - TimeSpan::kTicksPerDay));
        FindTheMenu();
        if (!OnScreen::IsShown("DailyReward")) player->TapWhenReady("DailyRewardBlock");
        player->Until("DailyReward", 3);
        player->Wait(0.5);
        return;
      case Wheel:
        FindTheMenu();
        player->TapWhenReady("SpinnerHomeButton");
        player->Until("SpinnerView");
        player->Wait(1);
        return;
      case Quest:
        StoreQuests(0, 2, 5);
        OpenTheQuests();
        return;
      case QuestStreak:
        StoreQuests(1, 3, 5);
        Prefs::SetString("QuestStreak",
                         R"({"currentStreak":6,"lastCompletedDate":"2026-11-16",)"
                         R"("lastMilestoneRewarded":0,"completedQuestsCount":21,"claimedQuestsCount":18})");
        OpenTheQuests();
        for (int quest = 0; quest < 2; ++quest) {
          player->TapWhenReady("ClaimButton");
          player->Wait(0.5);
        }
        player->Wait(2);  // their XP
        return;
      case Badge:
        Prefs::SetString("DailyChallengeProgress_English",
                         R"({"days":[{"dayIndex":227,"normalCompleted":true},{"dayIndex":228,"normalCompleted":true},)"
                         R"({"dayIndex":229,"normalCompleted":true}]})");
        FindTheMenu();
        player->TapWhenReady("DailyChallengeButton");
        player->Until("DailyChallengeCalendarView");
        player->Until([] { return OnScreen::Reaches("BronzeCard"); }, "the Bronze card", 5);
        player->Wait(1);
        return;
      case LevelReward:
        SetBalance("Xp", 145);
        Prefs::SetString("Player_Progress", R"({"level":1,"currentXP":145,"totalXP":145,"currentLevelXp":150})");
        Open("JourneyButton");
        player->Guess(Answer());
        player->Until("LevelUpView", 20);
        player->Until([] { return OnScreen::Reaches("ClaimButton"); }, "the level's claim", 20);
        return;
      case WeeklyPrize:
        EndTheWeekSecond("PlayerLevelInfo_English");
        player->Until([] { return OnScreen::Reaches("ClaimButton"); }, "the prize's claim", 5);
        return;
      case DuelFee: OpenTheDuelStart(); return;
      case DuelRefund:
        OpenTheDuelStart();
        player->TapWhenReady("InviteButton");
        player->Wait(2);
        FindTheMenu();
        player->TapWhenReady("DuelsButton");
        player->Until("DuelsLobbyView");
        player->Until([] { return OnScreen::Reaches("DeleteButton"); }, "the waiting room's card", 10);
        player->Tap("DeleteButton");
        player->Until("ConfirmView");
        return;
      case TilesInFlight:
        for (const char* colour : {"Warm", "Blue", "Green", "Neutral", "Dark"}) {
          SetBalance(fmt::format("MosaicResource.Mosaic{}Shard", colour), 5);
        }
        FindTheMenu();
        player->TapWhenReady("MosaicTab");
        player->Wait(1);
        player->Tap("MosaicCard_lantern");
        player->Until("MosaicFillPanel", 3);
        player->Wait(1);
        return;
      case ReminderGift:
        // The coins of a reminder that opened the game, waiting for their panel.
        Prefs::SetString("OpenNotificationReward", R"({"title":"Lurbin","messages":["{0} coins"],"delay":5.0,)"
                                                   R"("notificationPrize":1,"prizeAmount":100})");
        player->Until([] { return OnScreen::Reaches("ClaimButton"); }, "the reminder's gift", 20);
        return;
    }
  }

  /// The tap that pays or charges.
  void Act(Aim aim) {
    using enum Aim;
    switch (aim) {
      case Purchase: return player->Tap("StoreBuyButton");
      case Wheel: return player->TapWhenReady("FreeSpinButton");
      case Badge: return player->Tap("BronzeCard");
      case DuelFee: return player->TapWhenReady("InviteButton");
      case DuelRefund: return player->TapWhenReady("ConfirmButton");
      case TilesInFlight: return player->Hold("ShardButton_" + FirstShardOfTheLantern(), 0.9);
      case DailyReward:
      case Quest:
      case QuestStreak:
      case LevelReward:
      case WeeklyPrize:
      case ReminderGift: return player->TapWhenReady("ClaimButton");
    }
  }

  /// For a game that came back as it was before the tap: whether the player may still make the claim. A claim that
  /// the game offers by itself has been made on the way to the menu, so it has none.
  static bool StillOffered(Aim aim) {
    using enum Aim;
    switch (aim) {
      case Purchase:
      case DuelFee:
      case DuelRefund: return true;
      case DailyReward: return StoredRecord("Daily_Reward")["isRewardReady"].AsBool().value_or(true);
      case Wheel: return Meta::Shop::PrizeSpinnerDailySpin().IsAvailable();
      case Quest:
      case QuestStreak:
        return std::ranges::any_of(StoredRecord("Quests")["quests"].Items(),
                                   [](const Json& quest) { return quest["state"] == 1; });
      case Badge:
        return !StoredRecord("DailyChallengeProgress_English")["monthlyCollectibles"][0]["bronzeBadgeEarned"]
                    .AsBool()
                    .value_or(false);
      case LevelReward:
      case WeeklyPrize:
      case TilesInFlight:
      case ReminderGift: return false;
    }
    return false;
  }

  /// Seconds after the tap within which the kills fall.
  static double Window(Aim aim) {
    using enum Aim;
    switch (aim) {
      case Wheel: return 9;
      case QuestStreak:
      case DuelRefund:
      case TilesInFlight: return 4;
      default: return 3;
    }
  }

  /// Today's three quests, of one, three and five wins, at that progress; those done wait to be claimed.
  static void StoreQuests(int one, int three, int five) {
    const auto quest = [](const char* id, int progress, int goal) {
      return fmt::format(R"({{"questId":"{}","progress":{},"state":{},"assignedDate":"2026-11-17"}})", id, progress,
                         progress >= goal ? 1 : 0);
    };
    Prefs::SetString("Quests", fmt::format(R"({{"quests":[{},{},{}]}})", quest("win_1", one, 1),
                                           quest("win_3", three, 3), quest("win_5", five, 5)));
  }

  void OpenTheQuests() {
    FindTheMenu();
    player->TapWhenReady("QuestsTab");
    player->Wait(1);
  }

  void OpenTheDuelStart() {
    FindTheMenu();
    player->TapWhenReady("DuelsButton");
    player->Until("DuelsLobbyView");
    player->TapWhenReady("StartButton");
  }

  static std::string FirstShardOfTheLantern() {
    for (const auto& region : Meta::Mosaic::patternCatalog->AllPatterns().front().pattern->Regions()) {
      if (region && region->RequiredShard()) return region->RequiredShard()->ShardId();
    }
    return {};
  }

  /// Runs the window's frames, and keeps what a kill would leave after `kills` of them.
  std::vector<Kill> PlayKillingAt(double seconds, RandomSource& random, int kills) {
    const int frames = static_cast<int>(seconds * 60);
    std::set<int> at;
    while (static_cast<int>(at.size()) < std::min(kills, frames)) at.insert(random.Range(0, frames));
    std::vector<Kill> left;
    for (int frame = 0; frame < frames; ++frame) {
      player->device.RunFrame();
      if (!at.contains(frame)) continue;
      const Path folder = DataFolder().parent_path() / fmt::format("kill-{}", frame);
      left.push_back({folder / "device", folder / "backend", player->device.Clock().UtcTicks()});
      std::filesystem::create_directories(folder);
      std::filesystem::copy(DataFolder(), left.back().device, std::filesystem::copy_options::recursive);
      std::filesystem::copy(BackendFolder(), left.back().backend, std::filesystem::copy_options::recursive);
    }
    return left;
  }
};

TEST_P(SoakKillTest, AGameKilledAfterAnyFrameOfAClaimKeepsAllOfItOrNoneOfItWithTheClaimStillOffered) {
  const Aim aim = GetParam();
  Reach(aim);
  ASSERT_FALSE(HasFailure());
  const Holdings before = Held();
  Act(aim);
  RandomSource random(static_cast<std::uint64_t>(aim) + 91);
  const int aims = static_cast<int>(EnumValues<Aim>().size());
  const int kills = Sizes::Environment("LURBIN_SOAK") == "full" ? (Sizes::Chosen().kills + aims - 1) / aims : 1;
  const std::vector<Kill> left = PlayKillingAt(Window(aim), random, kills);
  FindTheMenu(/*claims=*/true);
  const Holdings after = Held();
  ASSERT_NE(after, before) << "the tap changed nothing";

  for (const Kill& kill : left) {
    SCOPED_TRACE(kill.device.parent_path().filename().string());
    UsePhone({.dataFolder = kill.device, .backendFolder = kill.backend});
    player->device.Clock().SetUtcTicks(kill.utcTicks);
    FindTheMenu(/*claims=*/true);
    const Holdings back = Held();
    ExpectNoNegativeBalance();
    if (aim == Aim::TilesInFlight) {
      // Each tile has landed on its region or come back as its shard.
      EXPECT_EQ(back.at("Shards") + back.at("RestoredRegions"), before.at("Shards") + before.at("RestoredRegions"))
          << Describe(back);
      EXPECT_GE(back.at("RestoredRegions"), before.at("RestoredRegions"));
      continue;
    }
    const bool asBefore = back == before && StillOffered(aim);
    EXPECT_TRUE(back == after || asBefore) << "came back with " << Describe(back) << "\nbefore the tap "
                                           << Describe(before) << "\nunkilled " << Describe(after);
  }
}

INSTANTIATE_TEST_SUITE_P(Aims, SoakKillTest, testing::ValuesIn(EnumValues<Aim>()),
                         [](const testing::TestParamInfo<Aim>& info) { return std::string(EnumName(info.param)); });

}  // namespace
}  // namespace Brackenhold::Testing
