// The mosaic as a player meets it: it opens with level 3 and its tab's lock breaks, the collection lists the
// pictures with their numbers, levels and prices, a level's picture is owned at the next start, and a picture for
// sale costs its price once. Shards are laid, won and given back; stored progress that is damaged or old is kept;
// and the prize wheel's panel charges and refunds its spins. Each journey is played in English and in Persian.
#include <filesystem>

#include "ads/ad_manager.h"
#include "drive/commands.h"
#include "engine/core/date_time.h"
#include "engine/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/ui/particle_emitter.h"
#include "game/resources/resource_definitions.h"
#include "game/resources/resource_events.h"
#include "game/resources/resource_variable.h"
#include "journeys/economy_journey_test.h"
#include "local_backend/backend.h"
#include "meta/mosaic/board/rendering/tile_mosaic_renderer.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/model/mosaic_restoration_progress_codec.h"
#include "meta/mosaic/screens/views/shard_button.h"
#include "meta/shop/rewards/reward_events.h"
#include "meta/shop/services/views/daily_reward_view.h"
#include "meta/shop/services/wheel/prize_spinner_animation_controller.h"
#include "meta/shop/widgets/prize_info.h"
#include "platform/desktop/journal.h"
#include "ui/framework/pager/page_swiper_controller.h"

namespace Brackenhold::Testing {
namespace {

using testing::Contains;
using testing::Not;

/// In each language, for a player at a Journey level of that language.
class MosaicJourneyTest : public EconomyJourneyTest, public testing::WithParamInterface<const char*> {
 protected:
  MosaicJourneyTest() {
    if (IsPersian()) BeAPersianPlayer();
  }

  static bool IsPersian() { return std::string_view(GetParam()) == "Persian"; }
  static void AtLevel(int level) { AtJourneyLevel(level, GetParam()); }
  static std::string InThisLanguage(std::string_view english, std::string_view persian) {
    return std::string(IsPersian() ? persian : english);
  }

  /// The five colours' balances, by shard id.
  static std::map<std::string, int> ShardBalances() {
    std::map<std::string, int> balances;
    for (const auto& [shard, colour] : ColoursOfTheFirstPicture()) balances[shard] = StoredBalance(colour.balance);
    return balances;
  }
  static int Total(const std::map<std::string, int>& balances) {
    int total = 0;
    for (const auto& [shard, amount] : balances) total += amount;
    return total;
  }

  /// What a reward screen raises for a prize of random shards.
  static void GrantRandomShards(int amount) {
    Meta::Shop::claimRewardGameEvent->Raise({.Resource = &Game::DefinitionOf(Game::ResourceType::MosaicRandomShard),
                                             .amount = amount,
                                             .analyticsReason = "journeyReward",
                                             .analyticSource = "MosaicJourneyTest"});
  }

  /// "spinnerSpin 120": the reasons and applied amounts of the coin transactions, in order.
  static std::vector<std::string> CoinTransactions() {
    std::vector<std::string> seen;
    for (const Json& line : Platform::Desktop::Journal::Read("firebase", "event")) {
      const Json& fields = line["parameters"];
      if (line["name"] != Json("economy_transaction") || fields["resource_type"] != Json("Coin")) continue;
      seen.push_back(fmt::format("{} {}", fields["reason"].ToString(), fields["applied_amount"].ToString()));
    }
    return seen;
  }
  void OpenTheCollection() {
    player->Wait(1);
    player->Tap("MosaicTab");
    player->Wait(1);
  }

  struct Colour {
    std::string balance;
    std::vector<std::string> regions;
  };

  /// The first picture's colours by shard id: the balance that holds each and the regions it restores. Read once the
  /// game runs, and kept by value across restarts.
  static std::map<std::string, Colour> ColoursOfTheFirstPicture() {
    const Meta::Mosaic::TilePatternSO& lantern = *Meta::Mosaic::patternCatalog->AllPatterns().front().pattern;
    std::map<std::string, Colour> colours;
    for (const auto& region : lantern.Regions()) {
      if (!region || !region->RequiredShard()) continue;
      const Meta::Mosaic::TileShardSO& needed = *region->RequiredShard();
      Colour& colour = colours[needed.ShardId()];
      colour.balance = Game::VariableOf(needed.ResourceType()).SaveID();
      colour.regions.push_back(region->RegionId());
    }
    return colours;
  }

  void OpenTheFirstPicture() {
    OpenMenu();
    OpenTheCollection();
    player->Tap("MosaicCard_lantern");
    player->Until("MosaicFillPanel", 3);
    player->Wait(1);
  }

  std::vector<std::string> DesignEvents() const {
    std::vector<std::string> names;
    for (const Json& entry : Received("gameAnalytics", "event")) names.push_back(entry["name"].ToString());
    return names;
  }

  static int Owned(std::string_view patternId) {
    int count = 0;
    // Kept here: a loop over a part of the temporary record would read it after its end.
    const Json collection = StoredRecord("MosaicRestoration.Collection");
    for (const Json& id : collection["ownedPatternIds"].Items()) count += id.AsString() == patternId ? 1 : 0;
    return count;
  }
};

TEST_P(MosaicJourneyTest, WinningLevelTwoOpensTheMosaicAndItsCollectionListsEveryPicture) {
  // The locked tab stands under its shade, which goes once the lock has fallen off.
  const auto lockStands = [] {
    const Node* shade = Scenes::Everything().FindDescendant("MosaicTab")->FindDescendant("Shade");
    return shade && shade->IsActiveInHierarchy();
  };
  AtLevel(2);
  OpenJourney();
  player->Type(Text::ToUtf8(Answer()));
  player->Tap("SubmitButton");
  player->Wait(1.5);
  EXPECT_TRUE(Shows(InThisLanguage("Mosaics are open!", "کاشی‌کاری باز شد!")));
  player->Until("JourneyWinView", 6);
  player->TapWhenReady("HomeButton");
  player->Until("Menu");
  player->Wait(0.5);
  EXPECT_TRUE(lockStands());
  player->Wait(3);
  EXPECT_FALSE(lockStands());

  OpenTheCollection();
  EXPECT_TRUE(Shows(InThisLanguage("Mosaic 1", "کاشی‌کاری 1")));
  EXPECT_TRUE(Shows("0.0%"));
  EXPECT_TRUE(Shows(InThisLanguage("Not started yet", "هنوز شروع نشده")));
  EXPECT_TRUE(Shows(InThisLanguage("Player level 3", "رتبه‌ی 3")));
  EXPECT_TRUE(Shows(InThisLanguage("400 coins", "400 سکه")));
}

// After the start the collection's cards are made while its page sleeps, a card a frame; the page opened before that
// is made at once. The player sees the same page either way.
TEST_P(MosaicJourneyTest, TheCollectionOpenedAtOnceLooksAsItDoesOnceItsCardsWereMadeAhead) {
  AtLevel(5);
  SetBalance("MosaicResource.MosaicWarmShard", 3);
  const auto collectionShown = [this](std::string_view picture) {
    player->Wait(1);
    player->Shot(DataFolder() / picture);
    return OnScreen::Texts();
  };
  // The first start's messages, such as the duels opening, are over before the starts compared.
  OpenMenu();
  player->Wait(5);
  player->device.Restart();
  player->Until("Menu");
  // Sooner than a tap can come, while the loading screen still covers the menu: its tab's page, the last.
  ASSERT_EQ(Scenes::Everything().FindDescendant("MosaicCard_lantern"), nullptr) << "no card made yet";
  Ui::PageNavigationSignal::OnPageChanged->Dispatch(Scenes::Find<Ui::PageSwiperController>()->TotalPageCount() - 1);
  const std::vector<std::string> atOnce = collectionShown("at-once.png");
  player->device.Restart();
  OpenMenu();
  player->Tap("MosaicTab");
  const std::vector<std::string> madeAhead = collectionShown("made-ahead.png");

  EXPECT_THAT(madeAhead, Contains(InThisLanguage("Player level 3", "رتبه‌ی 3")));
  EXPECT_EQ(atOnce, madeAhead);
  EXPECT_TRUE(Files::Read(DataFolder() / "at-once.png") == Files::Read(DataFolder() / "made-ahead.png"))
      << "the pictures differ";
}

// A picture's mask and artwork take tens of milliseconds each to decode, so they are read on a worker: the board
// opens in the frame of the tap on its grout, and shows the picture once it is read.
TEST_P(MosaicJourneyTest, TheBoardOpensOnItsGroutInTheFrameOfTheTapAndShowsItsPictureOnceRead) {
  AtLevel(5);
  OpenMenu();
  OpenTheCollection();
  std::vector<PixelSize> masksDrawn;
  player->device.frameRan.Add({this, [&masksDrawn] {
                                 const auto* renderer =
                                     Scenes::Everything().GetInChildren<Meta::Mosaic::TileMosaicRenderer>();
                                 const Material* material = renderer ? renderer->RuntimeMaterial() : nullptr;
                                 if (!material) return;
                                 const auto& mask = material->GetProperties().at("_RegionMaskTex");
                                 masksDrawn.push_back(std::get<SharedTexture>(mask)->Size());
                               }});
  player->Tap("MosaicCard_lantern");
  player->Shot(DataFolder() / "opening.png");
  player->Until("MosaicFillPanel", 3);
  player->Wait(1);
  player->Shot(DataFolder() / "opened.png");
  player->device.frameRan.RemoveAllOf(this);

  ASSERT_FALSE(masksDrawn.empty()) << "the board opened";
  EXPECT_EQ(masksDrawn.front(), PixelSize(1, 1)) << "the frame that opens the board reads no picture";
  EXPECT_EQ(masksDrawn.back(),
            Meta::Mosaic::patternCatalog->AllPatterns().front().pattern->RegionIdMaskTexture()->Size());
  EXPECT_TRUE(Files::Read(DataFolder() / "opening.png") != Files::Read(DataFolder() / "opened.png"));
}

TEST_P(MosaicJourneyTest, AReachedLevelOwnsItsPictureAtTheNextStartOnce) {
  AtLevel(5);
  Prefs::SetString("Player_Progress", R"({"level":3,"currentXP":0,"totalXP":300})");
  OpenMenu();
  // The levels passed before the mosaic opened are made up for in shards first.
  player->Until("UnlockMosaicRewardView");
  player->TapWhenReady("ClaimButton");
  EXPECT_EQ(Owned("medallion"), 1);
  player->device.Restart();
  OpenMenu();
  EXPECT_EQ(Owned("medallion"), 1);
  OpenTheCollection();
  EXPECT_TRUE(Shows(InThisLanguage("Mosaic 2", "کاشی‌کاری 2")));
  EXPECT_FALSE(Shows(InThisLanguage("Player level 3", "رتبه‌ی 3")));
}

TEST_P(MosaicJourneyTest, APictureForSaleCostsItsPriceOnceHoweverFastItIsTapped) {
  AtLevel(5);
  SetBalance("Coin", 1000);
  OpenMenu();
  OpenTheCollection();
  player->Tap("MosaicCard_pomegranate");
  player->Tap("MosaicCard_pomegranate");
  player->Wait(0.5);
  EXPECT_EQ(StoredBalance("Coin"), 600);
  EXPECT_EQ(Owned("pomegranate"), 1);
  EXPECT_THAT(CoinTransactions(), Contains("mosaicPatternPurchase 400"));
}

TEST_P(MosaicJourneyTest, WithTooFewCoinsThePictureStaysForSale) {
  AtLevel(5);
  SetBalance("Coin", 100);
  OpenMenu();
  OpenTheCollection();
  player->Tap("MosaicCard_pomegranate");
  player->Until("NoCoinView", 3);
  EXPECT_EQ(StoredBalance("Coin"), 100);
  EXPECT_EQ(Owned("pomegranate"), 0);
}

TEST_P(MosaicJourneyTest, TheTabIsMarkedWhileAShardInStockCanRestoreARegion) {
  AtLevel(5);
  SetBalance("MosaicResource.MosaicWarmShard", 3);
  OpenMenu();
  player->Wait(1);
  EXPECT_THAT(OnScreen::Texts(), Contains("!"));
}

// Five shards of a colour that the first picture needs five times or more: held, its button lays all five at the
// hold's quickening pace, the count reads 0 and another press says so; the five regions are stored in the compact form
// and stand after a restart.
TEST_P(MosaicJourneyTest, HoldingAShardButtonLaysEveryShardOfItsColourAndTheRegionsStayRestored) {
  AtLevel(5);
  OpenMenu();
  const std::string patternId = Meta::Mosaic::patternCatalog->AllPatterns().front().pattern->PatternId();
  const std::map<std::string, Colour> colours = ColoursOfTheFirstPicture();
  const auto colour = std::ranges::find_if(colours, [](const auto& entry) { return entry.second.regions.size() >= 5; });
  ASSERT_NE(colour, colours.end()) << "the first picture needs some colour five times";
  const std::string shardId = colour->first;
  const std::vector<std::string> regions = colour->second.regions;
  const std::string balance = colour->second.balance;
  Prefs::SetString(balance, R"({"currentValue":5})");
  player->device.Restart();
  OpenMenu();
  OpenTheCollection();
  player->Tap("MosaicCard_lantern");
  player->Until("MosaicFillPanel", 3);
  player->Wait(1);
  const std::string button = "ShardButton_" + shardId;
  // Each launch spends its shard in its own frame.
  std::vector<double> launches;
  int left = 5;
  player->device.frameRan.Add({this, [&] {
                                 for (const int stored = StoredBalance(balance); left > stored; --left)
                                   launches.push_back(player->device.Clock().MonotonicSeconds());
                               }});
  // Nothing moves on the panel, so the window's loop waits for input: the press's frame comes that long after the
  // one before it, and the hold's delays count from the press.
  player->device.PassTime(Runtime::kLongestIdleWait);
  player->Hold(button, 1);
  player->Wait(2);
  player->device.frameRan.RemoveAllOf(this);
  EXPECT_EQ(StoredBalance(balance), 0);
  ASSERT_EQ(launches.size(), 5U);
  constexpr double kLaunchedAt[] = {0, 0.32, 0.50, 0.68, 0.86};
  for (std::size_t tile = 0; tile < launches.size(); ++tile)
    EXPECT_NEAR(launches[tile] - launches[0], kLaunchedAt[tile], 0.04) << "tile " << tile;
  player->Tap(button);
  player->Wait(0.3);
  EXPECT_TRUE(Shows(InThisLanguage("No shards of this colour left", "کاشی این رنگ نمانده")));

  player->device.Restart();
  OpenMenu();
  const std::string stored = Prefs::GetString("MosaicRestoration.Progress.v1");
  EXPECT_TRUE(stored.starts_with(R"({"v":2)")) << stored;
  const auto read = Meta::Mosaic::MosaicRestorationProgressCodec::TryDeserialize(stored);
  ASSERT_TRUE(read);
  const Meta::Mosaic::MosaicPatternProgressRecord* record = read->progress.Find(patternId);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->completedRegionIds.size(), 5U);
  for (const std::string& id : record->completedRegionIds) EXPECT_THAT(regions, Contains(id));
}

TEST_P(MosaicJourneyTest, RestoringInOrderFinishesThePictureWhichIsCelebratedOnceAndShownFramedAfter) {
  AtLevel(5);
  OpenMenu();
  const std::map<std::string, Colour> colours = ColoursOfTheFirstPicture();
  std::size_t regions = 0;
  for (const auto& [shard, colour] : colours) {
    Prefs::SetString(colour.balance, fmt::format(R"({{"currentValue":{}}})", colour.regions.size()));
    regions += colour.regions.size();
  }
  player->device.Restart();
  OpenTheFirstPicture();
  // The order in which the frame's sides come in, and whether chips flew.
  std::vector<std::string> sides;
  bool chipsFlew = false;
  player->device.frameRan.Add({this, [&] {
                                 const Node* frame = Scenes::Everything().FindDescendant("CompletionFrame");
                                 for (const Node* side : frame ? frame->Children() : std::vector<Node*>{}) {
                                   if (side->IsActiveInHierarchy() && std::ranges::count(sides, side->Name()) == 0)
                                     sides.push_back(side->Name());
                                 }
                                 const Node* chips = Scenes::Everything().FindDescendant("CompletionParticles");
                                 chipsFlew |= chips && chips->Get<ParticleEmitter>()->ParticleCount() > 0;
                               }});
  // The run goes on while the finger stays: a tile launches every few tenths of a second.
  player->Hold("RestoreInOrderButton", 2 + 0.3 * static_cast<double>(regions));
  player->Until([] { return !OnScreen::Reaches("RestoreInOrderButton"); }, "the desk's leaving", 10);
  player->Wait(4);
  player->device.frameRan.RemoveAllOf(this);
  EXPECT_THAT(sides, testing::ElementsAre("Top", "Right", "Bottom", "Left"));
  EXPECT_TRUE(chipsFlew);
  // With the desk gone the framed picture stands in the middle of the screen below the header.
  const auto expectThePictureInTheMiddle = [](const char* when) {
    const Node& panel = *Scenes::Everything().FindDescendant("MosaicFillPanel");
    const float middle =
        (panel.FindDescendant("Header")->WorldBounds().min.y + panel.FindDescendant("Content")->WorldBounds().min.y) /
        2;
    EXPECT_NEAR(panel.FindDescendant("Artwork")->WorldBounds().Center().y, middle, 1) << when;
  };
  expectThePictureInTheMiddle("once the desk has gone");
  const Node* shine = Scenes::Everything().FindDescendant("CompletedPatternShine");
  EXPECT_TRUE(shine && shine->IsActiveInHierarchy());
  EXPECT_TRUE(Shows(InThisLanguage("The Night Lantern", "فانوس شب"))) << "the title is the picture's name";
  EXPECT_EQ(std::ranges::count(DesignEvents(), "Mosaic:Completed:lantern"), 1);
  for (const auto& [shard, colour] : colours) EXPECT_EQ(StoredBalance(colour.balance), 0) << shard;
  const auto read =
      Meta::Mosaic::MosaicRestorationProgressCodec::TryDeserialize(Prefs::GetString("MosaicRestoration.Progress.v1"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->progress.Find("lantern")->completedRegionIds.size(), regions);

  player->Back();
  player->Wait(1);
  player->Tap("MosaicCard_lantern");
  player->Until("MosaicFillPanel", 3);
  player->Wait(2);
  EXPECT_EQ(std::ranges::count(DesignEvents(), "Mosaic:Completed:lantern"), 1) << "no second celebration";
  EXPECT_EQ(std::ranges::count(DesignEvents(), "Mosaic:Shown:lantern"), 2);
  EXPECT_THAT(OnScreen::Buttons(), Not(Contains("RestoreInOrderButton"))) << "the framed picture has no controls";
  const Node* frame = Scenes::Everything().FindDescendant("CompletionFrame");
  ASSERT_NE(frame, nullptr);
  for (const Node* side : frame->Children()) EXPECT_TRUE(side->IsActiveInHierarchy()) << "the frame stands at once";
  expectThePictureInTheMiddle("opened finished");
}

// What a kill leaves is the store as the last whole frame wrote it: the shards of tiles still in the air come back at
// the next start, and those that landed stay spent on their regions.
TEST_P(MosaicJourneyTest, KilledWithTilesInTheAirTheNextStartGivesTheirShardsBack) {
  AtLevel(5);
  OpenMenu();
  const std::map<std::string, Colour> colours = ColoursOfTheFirstPicture();
  const auto colour = std::ranges::find_if(colours, [](const auto& entry) { return entry.second.regions.size() >= 5; });
  ASSERT_NE(colour, colours.end());
  const std::string balance = colour->second.balance;
  Prefs::SetString(balance, R"({"currentValue":5})");
  player->device.Restart();
  OpenTheFirstPicture();
  player->Hold("ShardButton_" + colour->first, 0.9);
  ASSERT_FALSE(Prefs::GetString("MosaicRestoration.Flights").empty()) << "tiles in the air";

  const auto landed = [] {
    const auto read =
        Meta::Mosaic::MosaicRestorationProgressCodec::TryDeserialize(Prefs::GetString("MosaicRestoration.Progress.v1"));
    const Meta::Mosaic::MosaicPatternProgressRecord* record = read ? read->progress.Find("lantern") : nullptr;
    return record ? static_cast<int>(record->completedRegionIds.size()) : 0;
  };
  const Path killed = DataFolder().parent_path() / "killed";
  std::filesystem::copy(DataFolder(), killed, std::filesystem::copy_options::recursive);
  // A normal quit on this phone gives them back too.
  player->device.Restart();
  OpenMenu();
  player->Wait(1);
  EXPECT_EQ(StoredBalance(balance) + landed(), 5) << "after a normal quit";

  UsePhone({.dataFolder = killed});
  OpenMenu();
  player->Wait(1);
  EXPECT_LT(landed(), 5) << "some were still flying";
  EXPECT_GE(StoredBalance(balance), 0);
  EXPECT_EQ(StoredBalance(balance) + landed(), 5) << "no shard lost and none given twice";
}

// The free shards for a rewarded ad: as many claims a day as the backend says, then a countdown to local midnight, a
// tap that says to come back, and the full count again the next day.
TEST_P(MosaicJourneyTest, FreeShardsForAnAdStopAtTheDaysLimitAndComeBackAfterMidnight) {
  Prefs::DeleteKey("IsAdPurchased");
  player->device.Clock().SetUtcTicks(DateTime(2026, 11, 17, 20, 0, 0, TimeKind::Utc).Ticks());
  AtLevel(5);
  player->Until("Menu");
  player->device.Backend().Run("set-config", {"economy", R"({"freeShardDailyLimit":2})"});
  int shards = 0;
  const auto held = [] {
    int total = 0;
    for (const auto& [shard, colour] : ColoursOfTheFirstPicture()) total += StoredBalance(colour.balance);
    return total;
  };
  player->device.Restart();
  OpenTheFirstPicture();
  EXPECT_THAT(OnScreen::Texts(), Contains("2/2"));
  for (const char* left : {"1/2", "0/2"}) {
    player->Until([] { return Ads::AdManager::CanShowRewardVideo(); }, "a rewarded ad", 60);
    player->TapWhenReady("FreeShardButton");
    // The ad is the network's, in its own words.
    player->Until([] { return Shows("Reward earned"); }, "the rewarded ad's end", 20);
    player->Tap("CloseButton");
    player->Wait(3);
    EXPECT_THAT(OnScreen::Texts(), Contains(left));
    EXPECT_EQ(held(), shards + 3) << "three shards a claim, all of colours the picture needs";
    shards = held();
  }
  EXPECT_TRUE(Shows("03:59:")) << "the countdown to midnight";
  player->Tap("FreeShardButton");
  player->Wait(0.5);
  EXPECT_TRUE(Shows(InThisLanguage("Not ready yet", "هنوز آماده نیست"))) << "the spent day's answer";

  player->device.Clock().MoveWallClock(5 * 3600);
  player->Wait(2);
  EXPECT_THAT(OnScreen::Texts(), Contains("2/2")) << "a new day";
  EXPECT_EQ(held(), shards);
}

// A day of free shards that cannot be read starts over where it is read, on opening a picture, and keeps its text
// aside; the picture opens as ever.
TEST_P(MosaicJourneyTest, AFreeShardDayThatCannotBeReadStartsOverAndThePictureOpens) {
  Prefs::SetString("MosaicRestoration.FreeShard", "{garbage");
  AtLevel(5);
  OpenTheFirstPicture();
  EXPECT_TRUE(OnScreen::IsShown("MosaicFillPanel"));
  EXPECT_THAT(OnScreen::Texts(), Contains("3/3"));
  EXPECT_EQ(Prefs::GetString("MosaicRestoration.FreeShard.Unreadable"), "{garbage");
  EXPECT_EQ(StoredRecord("MosaicRestoration.FreeShard")["claimedCount"].AsInt(), 0);
}

// Every shard button's token leaves from a point of one circle around one centre, each in its own direction: a grant
// of several colours fans out instead of starting at each button.
TEST_P(MosaicJourneyTest, ARandomShardGrantArrivesAsTheColoursOfOpenPicturesWithTokensFromOneCentre) {
  AtLevel(5);
  OpenTheFirstPicture();
  const std::map<std::string, int> before = ShardBalances();
  ASSERT_EQ(before.size(), 5U) << "the first picture needs every colour";

  GrantRandomShards(12);
  player->Wait(0.05);
  // Each colour's token flies over the panel, to its button.
  std::vector<Vec2> tokens;
  for (const Node* child : Scenes::Everything().FindDescendant("MosaicFillPanel")->Children()) {
    if (child->Name() == "Token") tokens.push_back(child->WorldPosition());
  }
  ASSERT_GE(tokens.size(), 2U) << "twelve shards come in more than one colour";
  Vec2 centre(0);
  for (const Vec2 token : tokens) centre += token / static_cast<float>(tokens.size());
  const float radius = glm::distance(tokens.front(), centre);
  EXPECT_GT(radius, 10.0f);
  for (const Vec2 token : tokens) EXPECT_NEAR(glm::distance(token, centre), radius, 0.5f);

  player->Wait(3);
  const std::map<std::string, int> after = ShardBalances();
  EXPECT_EQ(Total(after), Total(before) + 12);
  EXPECT_EQ(CountLogged("not found"), 0);
  // The buttons count what arrived.
  for (const Meta::Mosaic::ShardButton* button : Scenes::FindAll<Meta::Mosaic::ShardButton>()) {
    EXPECT_EQ(button->GetNode().FindDescendant("Amount")->Get<Label>()->Text(),
              std::to_string(after.at(button->Shard()->ShardId())));
  }
}

// Before level 3 the day's shards are neither shown nor given; its coins and hint are.
TEST_P(MosaicJourneyTest, BeforeTheMosaicOpensShardRewardsAreHiddenAndGiveNothing) {
  player->device.Clock().SetUtcTicks(DateTime(2026, 11, 17, 9, 0, 0, TimeKind::Utc).Ticks());
  const std::int64_t now = player->device.Clock().UtcTicks();
  // The second day is due; the daily reward and the duels opened at an earlier launch.
  Prefs::SetString("Daily_Reward", fmt::format(R"({{"currentStreak":1,"lastClaimedTimestamp":{0},)"
                                               R"("nextClaimedTimestamp":{0},"lastOpenedTimestamp":{0},)"
                                               R"("isRewardReady":true}})",
                                               now));
  Prefs::SetString("Unlocked_Content", R"({"UnlockedContentName":[8,12]})");
  AtLevel(2);
  OpenMenu();
  GrantRandomShards(5);
  player->Wait(1);
  EXPECT_EQ(Total(ShardBalances()), 0);

  const int coins = StoredBalance("Coin");
  const int hints = StoredBalance("Hint");
  player->Tap("DailyRewardButton");
  player->Until("DailyReward", 3);
  player->Wait(0.5);
  const auto* today = Scenes::Find<Meta::Shop::DailyRewardView>()->Elements().at(0);
  EXPECT_EQ(today->GetNode().GetAllInChildren<Meta::Shop::PrizeInfo>().size(), 2U) << "coins and a hint";
  player->TapWhenReady("ClaimButton");
  player->Wait(3);
  EXPECT_EQ(StoredBalance("Coin"), coins + 120);
  EXPECT_EQ(StoredBalance("Hint"), hints + 1);
  EXPECT_EQ(Total(ShardBalances()), 0);
}

// Progress that cannot be read is left as it stands for whoever can repair it, and the rest of the game goes on.
TEST_P(MosaicJourneyTest, GarbageProgressIsKeptByteForByteWhileTheGamePlaysOn) {
  const std::string garbage = R"({"v":2,"patterns":[{"patternId":"lantern"}]} ~ کاشی)";
  Prefs::SetString("MosaicRestoration.Progress.v1", garbage);
  AtLevel(5);
  OpenTheFirstPicture();
  player->Back();
  player->Wait(1);
  EXPECT_TRUE(Shows("0.0%")) << "nothing counts as restored";
  player->TapWhenReady("HomeTab");
  player->Wait(1);
  OpenJourney();
  Guess(Answer());
  player->Until("JourneyWinView", 6);
  player->TapWhenReady("HomeButton");
  player->Until("Menu");
  player->device.Restart();
  OpenMenu();

  EXPECT_EQ(Prefs::GetString("MosaicRestoration.Progress.v1"), garbage);
  EXPECT_FALSE(Prefs::HasKey("MosaicRestoration.Progress.v1.legacy"));
  EXPECT_GE(
      CountLogged("Unrecognized mosaic progress in 'MosaicRestoration.Progress.v1'; the saved data was retained."), 1);
}

// The first form of the record is read, rewritten in the compact one and kept once beside it; what another writer (a
// cloud restore, say) stores while a board is open is added to by the next landing, not replaced.
TEST_P(MosaicJourneyTest, OldProgressIsRewrittenAndKeptOnceAndALandingAddsToWhatWasStoredMeanwhile) {
  const std::string legacy =
      R"({"version":1,"patterns":[{"patternId":"lantern","completedRegionIds":["r001","r004"]}],"seen":true})";
  Prefs::SetString("MosaicRestoration.Progress.v1", legacy);
  SetBalance("MosaicResource.MosaicWarmShard", 1);
  AtLevel(5);
  OpenMenu();
  EXPECT_EQ(Prefs::GetString("MosaicRestoration.Progress.v1.legacy"), legacy);
  EXPECT_EQ(Prefs::GetString("MosaicRestoration.Progress.v1"),
            R"({"v":2,"patterns":{"lantern":{"prefix":"r","digits":3,"tiles":[1,4]}},"extra":{"seen":true}})");
  OpenTheCollection();
  EXPECT_TRUE(Shows("5.1%")) << "two regions of 39";

  player->Tap("MosaicCard_lantern");
  player->Until("MosaicFillPanel", 3);
  player->Wait(1);
  Prefs::SetString(
      "MosaicRestoration.Progress.v1",
      R"({"v":2,"patterns":{"lantern":{"prefix":"r","digits":3,"tiles":[1,4,9]},"medallion":{"ids":["r002"]}}})");
  player->Hold("ShardButton_warm", 0.3);
  player->Wait(2);
  const auto read =
      Meta::Mosaic::MosaicRestorationProgressCodec::TryDeserialize(Prefs::GetString("MosaicRestoration.Progress.v1"));
  ASSERT_TRUE(read);
  const Meta::Mosaic::MosaicPatternProgressRecord* lantern = read->progress.Find("lantern");
  ASSERT_NE(lantern, nullptr);
  EXPECT_EQ(lantern->completedRegionIds.size(), 4U) << "the three stored meanwhile and the warm one that landed";
  for (const char* id : {"r001", "r004", "r009"}) EXPECT_TRUE(lantern->Contains(id)) << id;
  ASSERT_NE(read->progress.Find("medallion"), nullptr);
  EXPECT_TRUE(read->progress.Find("medallion")->Contains("r002"));
  EXPECT_EQ(StoredBalance("MosaicResource.MosaicWarmShard"), 0);

  // A later text of the first form is rewritten too, and the backup stays the first one.
  Prefs::SetString("MosaicRestoration.Progress.v1", R"({"patterns":[{"patternId":"lantern"}]})");
  player->device.Restart();
  OpenMenu();
  EXPECT_EQ(Prefs::GetString("MosaicRestoration.Progress.v1"), R"({"v":2,"patterns":{"lantern":{"ids":[]}}})");
  EXPECT_EQ(Prefs::GetString("MosaicRestoration.Progress.v1.legacy"), legacy);
}

// The wheel's header counts the free spin and the time to the next; a paid spin takes the served price, and one that
// the wheel refuses to start after the charge gives exactly those coins back.
TEST_P(MosaicJourneyTest, TheWheelsHeaderCountsTheFreeSpinAndAPaidSpinThatCannotStartIsRefunded) {
  const auto spinning = [] {
    return Scenes::Everything().GetInChildren<Meta::Shop::PrizeSpinnerAnimationController>()->IsSpinning();
  };
  const auto spinAndClaim = [&](std::string_view button) {
    player->TapWhenReady(button);
    player->Wait(0.5);
    player->Until([&] { return !spinning(); }, "the wheel at rest", 10);
    player->Until("ClaimRewardView", 5);
    player->TapWhenReady("ClaimButton");
    player->Until([] { return !OnScreen::IsShown("ClaimRewardView"); }, "the prize claimed");
    player->Wait(2);
  };
  player->device.Clock().SetUtcTicks(DateTime(2026, 11, 17, 9, 0, 0, TimeKind::Utc).Ticks());
  AtLevel(8);
  SetBalance("Coin", 500);
  OpenMenu();
  player->device.Backend().Run("set-config", {"economy", R"({"spinnerCost":120})"});
  player->device.Restart();
  OpenMenu();
  player->TapWhenReady("SpinnerHomeButton");
  player->Until("SpinnerView");
  player->Wait(1);
  EXPECT_THAT(OnScreen::Texts(), Contains(InThisLanguage("Free spins: 1", "چرخش رایگان: 1")));
  EXPECT_THAT(OnScreen::Texts(), Contains(InThisLanguage("Next free spin: Ready", "چرخش رایگان بعدی: آماده")));

  spinAndClaim("FreeSpinButton");
  EXPECT_THAT(OnScreen::Texts(), Contains(InThisLanguage("Free spins: 0", "چرخش رایگان: 0")));
  EXPECT_TRUE(Shows(InThisLanguage("Next free spin: 14:5", "چرخش رایگان بعدی: 14:5"))) << "to local midnight";
  const int coins = StoredBalance("Coin");
  spinAndClaim("PaidSpinButton");
  EXPECT_EQ(StoredBalance("Coin"), coins - 120);

  // The wheel gives up between the charge and its start.
  Game::onResourcesConsumedEvent->RegisterListener(
      {this, [](const Game::ConsumeResourceModel& charge) {
         if (charge.reason != "spinnerSpin") return;
         Scenes::Everything().GetInChildren<Meta::Shop::PrizeSpinnerAnimationController>()->SetEnabled(false);
       }});
  player->TapWhenReady("PaidSpinButton");
  player->Wait(1);
  EXPECT_FALSE(spinning());
  EXPECT_EQ(StoredBalance("Coin"), coins - 120);
  const std::vector<std::string> transactions = CoinTransactions();
  ASSERT_GE(transactions.size(), 2U);
  EXPECT_THAT(std::vector(transactions.end() - 2, transactions.end()),
              testing::ElementsAre("spinnerSpin 120", "spinnerSpinRefund 120"));
}

INSTANTIATE_TEST_SUITE_P(, MosaicJourneyTest, testing::Values("English", "Persian"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace Brackenhold::Testing
