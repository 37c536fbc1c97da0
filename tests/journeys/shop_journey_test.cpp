/*
 * Plays the shop through a simulated phone: it opens the shop, taps cards and the store's sheet,
 * then compares coins, stored preferences and journal lines with the expected result. The base
 * fixture's constructor sets the starting player, so a test that needs another store, backend or
 * catalogue changes it before the menu opens. Lookups of home-page cards leave out those under
 * ShopInGameView, which a separate helper counts. Two derived fixtures reuse the same steps, one
 * to watch ads for coins and one to restore an account's purchases.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "engine/core/date_time.h"
#include "engine/core/json_tree.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/storage/settings.h"
#include "engine/ui/label.h"
#include "game/resources/views/resource_display_visibility.h"
#include "journeys/economy_journey_test.h"
#include "journeys/second_phone.h"
#include "local_backend/backend.h"
#include "meta/shop/purchases/shop_purchase_record_handler.h"
#include "meta/shop/services/cards/coin_pack_card.h"
#include "meta/shop/services/cards/no_ads_card.h"
#include "meta/shop/services/cards/shop_bundle_card.h"
#include "meta/shop/services/catalog/shop_manager.h"
#include "platform/ads/banner_area.h"
#include "platform/desktop/journal.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Shop;
namespace Records = ShopPurchaseRecordHandler;
namespace Journal = Platform::Desktop::Journal;

/// An English player at Journey level 8 with 300 coins, who sees ads, whose shop is the desktop's dollar catalogue.
class ShopJourneyTest : public EconomyJourneyTest {
 protected:
  ShopJourneyTest() {
    AtJourneyLevel(8);
    // Later expectations build on this balance: 5,300 after the pack of 5,000, and 350 after one
    // ad that pays 50.
    SetBalance("Coin", 300);
    // The shop sells no removal of ads to a player who has it.
    Prefs::DeleteKey("IsAdPurchased");
  }

  // Waits for the shop to be initialized before tapping, so that card lookups don't run too early.
  // The test with the failing store opens the tab by itself instead of waiting on this condition.
  void OpenTheShopTab() {
    OpenMenu();
    player->Until([] { return ShopManager::IsShopInitialized(); }, "the shop", 20);
    player->TapWhenReady("ShopTab");
    player->Wait(1);
  }

  // Climbs from the node itself through its parents; running out of parents means that the node is
  // elsewhere.
  static bool IsInTheInGameShop(const Node& node) {
    for (const Node* above = &node; above; above = above->Parent()) {
      if (above->Name() == "ShopInGameView") return true;
    }
    return false;
  }

  /// The cards of that kind that the home's page shows now.
  template <class Card>
  static std::vector<const Card*> Shown() {
    // The pointers lead into the scene and own nothing, so call this again after the page changes
    // rather than keep them.
    std::vector<const Card*> shown;
    for (const Card* card : Scenes::FindAll<Card>()) {
      if (card->GetNode().IsActiveInHierarchy() && !IsInTheInGameShop(card->GetNode())) {
        shown.push_back(card);
      }
    }
    return shown;
  }

  // Null when no visible home-page card sells the product. The tests dereference the result at
  // once, so the product must be on the page by then.
  template <class Card>
  static const Card* CardOf(std::string_view productId) {
    for (const Card* card : Shown<Card>()) {
      if (card->ProductId() == productId) return card;
    }
    return nullptr;
  }

  // Taps by position because every card names its button alike, and a tap by name could not say
  // which card is meant. It neither scrolls nor waits: the button must already be on the screen.
  void TapBuyOf(const ShopCardBase& card) {
    player->TapAt(card.GetNode().FindDescendant("BuyButton")->WorldBounds().Center());
  }

  /// Scrolls the page's list down until `button` can be tapped; false when it never can.
  bool ScrollTo(std::string_view button) {
    // Reachability is tested before each drag, so a button already in reach costs none, and eight
    // drags are the limit.
    for (int drags = 0; drags < 8 && !OnScreen::Reaches(button); ++drags) {
      player->Drag({0.5f, 0.7f}, {0.5f, 0.3f});
      player->Wait(0.5);
    }
    // Asked again because the loop stops on its count after the eighth drag, without testing what
    // that drag brought into reach.
    return OnScreen::Reaches(button);
  }

  static bool SheetIsUp() { return Scenes::Everything().FindDescendant("PurchaseSheet") != nullptr; }
  static int Coins() { return Game::VariableOf(Game::ResourceType::Coin).Value().currentValue; }
  // Counts the lines so far, so repeated attempts within a test add up: two purchases asked for
  // read as 2.
  static size_t StoreJournal(std::string_view action) { return Journal::Read("store", action).size(); }
};

TEST_F(ShopJourneyTest, TheShopTabSellsTheFiveThousandCoinsOnTheStoresSheetAndThenShowsTheExtraProducts) {
  OpenTheShopTab();
  // An assertion that stops the test, since front() below needs at least one card.
  ASSERT_EQ(Shown<CoinPackCard>().size(), 3u);
  EXPECT_EQ(Shown<NoAdsCard>().size(), 1u);
  // Counted by product id, so that a bundle card selling another kind of product does not change
  // the number.
  size_t bundles = 0;
  for (const ShopBundleCard* card : Shown<ShopBundleCard>())
    bundles += card->ProductId().find("bundlepack") != std::string::npos;
  EXPECT_EQ(bundles, 3u);
  // The vector is a temporary that dies with this statement, but the node belongs to the scene, so
  // the reference outlives it.
  const Node& first = Shown<CoinPackCard>().front()->GetNode();
  EXPECT_EQ(first.FindDescendant("Quantity")->Get<Label>()->PlainText(), "1,000");
  EXPECT_EQ(first.FindDescendant("BuyButton")->GetInChildren<Label>()->PlainText(), "0.99 $");
  // The expected failure uses up all eight drags and leaves the list scrolled down.
  EXPECT_FALSE(ScrollTo("SeeMoreButton"));
  ASSERT_TRUE(ScrollTo("HomeTab"));
  // Drags the other way, back up the list, because TapBuyOf needs the pack's button on the screen.
  player->Drag({0.5f, 0.3f}, {0.5f, 0.95f});
  player->Drag({0.5f, 0.3f}, {0.5f, 0.95f});
  player->Wait(0.5);

  // Two taps: one sheet, one purchase.
  const CoinPackCard& pack = *CardOf<CoinPackCard>("com.brackenhold.lurbin.coinpack2");
  TapBuyOf(pack);
  TapBuyOf(pack);
  player->Wait(0.5);
  ASSERT_TRUE(SheetIsUp());
  EXPECT_TRUE(Shows("5,000 coins"));
  // The second tap came with no wait after the first, and still only one purchase reached the
  // store.
  EXPECT_EQ(StoreJournal("purchase"), 1u);
  player->Tap("StoreBuyButton");
  player->Wait(1);
  EXPECT_FALSE(SheetIsUp());
  // The 300 coins at the start plus the pack's 5,000.
  EXPECT_EQ(Coins(), 5300);
  EXPECT_EQ(Prefs::GetInt("Shop.HasCompletedAnyPurchase", 0), 1);
  EXPECT_EQ(Prefs::GetString("Shop.TotalPurchaseAmount.USD"), "4.99");

  player->Wait(2);
  // The same search failed before the purchase, so it is the purchase that brings the button.
  ASSERT_TRUE(ScrollTo("SeeMoreButton"));
  player->TapWhenReady("SeeMoreButton");
  player->Wait(1);
  EXPECT_EQ(Shown<CoinPackCard>().size(), 6u) << "the extra packs up to 100,000 coins";
  bundles = 0;
  for (const ShopBundleCard* card : Shown<ShopBundleCard>())
    bundles += card->ProductId().find("bundlepack") != std::string::npos;
  EXPECT_EQ(bundles, 6u);
  EXPECT_FALSE(OnScreen::Reaches("SeeMoreButton"));
}

TEST_F(ShopJourneyTest, CancellingOnTheSheetOrItsBackKeyGivesAndStoresNothing) {
  OpenTheShopTab();

  // One card is bought twice, left first by the sheet's button and then by the back key. The
  // journal therefore holds two purchases asked for, while the coins and the purchase flag stay as
  // they were.
  const CoinPackCard& pack = *CardOf<CoinPackCard>("com.brackenhold.lurbin.coinpack1");
  TapBuyOf(pack);
  player->Wait(0.5);
  player->Tap("StoreCancelButton");
  player->Wait(0.5);
  TapBuyOf(pack);
  player->Wait(0.5);
  player->Back();
  player->Wait(1);
  EXPECT_FALSE(SheetIsUp());
  EXPECT_EQ(Coins(), 300);
  EXPECT_EQ(Prefs::GetInt("Shop.HasCompletedAnyPurchase", 0), 0);
  EXPECT_EQ(Prefs::GetString("Shop.TotalPurchaseAmount.USD"), "");
  EXPECT_EQ(StoreJournal("purchase"), 2u);
  EXPECT_TRUE(OnScreen::IsShown("Menu")) << "the back key closed only the sheet";
}

TEST_F(ShopJourneyTest, AFailingStoreKeepsTheOverlayAndIsAskedAgainAfterThreeSixAndTwelveSeconds) {
  // Set before the menu opens, because the store is first asked as the menu starts.
  Settings::Override("vendors", Json::Parse(R"({"store": {"failing": ["initialize"]}})"));
  OpenMenu();
  player->TapWhenReady("ShopTab");
  player->Until([] { return StoreJournal("initialize") >= 1; }, "the store", 20);
  player->Wait(0.5);
  EXPECT_TRUE(Shows("The shop isn't available right now."));
  EXPECT_TRUE(Shown<CoinPackCard>().empty());
  // Four lines are the first attempt and three retries. The waits add up to 3 + 6 + 12 = 21
  // seconds, within the limit of 30.
  player->Until([] { return StoreJournal("initialize") >= 4; }, "the third retry", 30);
  std::vector<double> seconds;
  for (const Json& line : Journal::Read("store", "initialize")) {
    // Ticks are tenths of a microsecond, so dividing by 1e7 gives seconds.
    seconds.push_back(static_cast<double>(DateTime::Parse(line["time"].ToString())->Ticks()) / 1e7);
  }
  // Tolerances are counted in frames: 3 frames allow 0.05 seconds, and the 5 of the first gap
  // about 0.083.
  constexpr double kFrame = 1.0 / 60;
  // The first answer, asked for as the menu starts, waits until the frame after the menu's first picture.
  EXPECT_NEAR(seconds[1] - seconds[0], 3, 5 * kFrame);
  EXPECT_NEAR(seconds[2] - seconds[1], 6, 3 * kFrame);
  EXPECT_NEAR(seconds[3] - seconds[2], 12, 3 * kFrame);
  EXPECT_TRUE(Shows("The shop isn't available right now."));
}

TEST_F(ShopJourneyTest, OfflineTheShopShowsItsOfflineCatalogue) {
  UsePhone({.hasBackend = false});
  // This also waits for the shop to be initialized, so the offline catalogue has to count as a
  // working shop.
  OpenTheShopTab();
  EXPECT_EQ(Shown<CoinPackCard>().size(), 3u);
  EXPECT_FALSE(Shows("The shop isn't available right now."));
}

// What the server serves is checked item by item: one it names no sku, price or payouts for is left out, and the
// rest of the shop stands as before.
TEST_F(ShopJourneyTest, ServedItemsWithoutASkuPriceOrPayoutsAreLeftOutAndTheOthersShown) {
  ServeShop([](Json& item) {
    // Read before anything is removed, so the comparisons below still know the item after its sku
    // is gone.
    const std::string sku = item["sku"].ToString();
    if (sku == "com.brackenhold.lurbin.coinpack1") item.Remove("sku");
    if (sku == "com.brackenhold.lurbin.bundlepack1") item.Set("price_model", nullptr);
    if (sku == "com.brackenhold.lurbin.coinpack3") {
      // Both lists are emptied, since an item with either one filled would still have something to
      // pay out.
      item.Set("virtual_currencies", Json::Array());
      item.Set("inventory_items", Json::Array());
    }
  });
  OpenTheShopTab();
  std::vector<std::string> packs;
  for (const CoinPackCard* card : Shown<CoinPackCard>()) packs.push_back(card->ProductId());
  // Pack 1 lost its sku and pack 3 its payouts, which leaves pack 2 alone of the three.
  EXPECT_THAT(packs, testing::ElementsAre("com.brackenhold.lurbin.coinpack2"));
  std::vector<std::string> bundles;
  for (const ShopBundleCard* card : Shown<ShopBundleCard>()) {
    if (card->ProductId().find("bundlepack") != std::string::npos) bundles.push_back(card->ProductId());
  }
  EXPECT_THAT(bundles, testing::UnorderedElementsAre("com.brackenhold.lurbin.bundlepack0",
                                                     "com.brackenhold.lurbin.bundlepack2"));
  EXPECT_EQ(Shown<NoAdsCard>().size(), 1u);
  EXPECT_FALSE(Shows("The shop isn't available right now."));

  TapBuyOf(*CardOf<CoinPackCard>("com.brackenhold.lurbin.coinpack2"));
  player->TapWhenReady("StoreBuyButton");
  player->Wait(1);
  EXPECT_EQ(Coins(), 5300) << "what is shown sells";
}

/// The in-game shop's cards.
template <class Card>
static size_t InTheInGameShop() {
  size_t count = 0;
  for (const Card* card : Scenes::FindAll<Card>()) {
    // The climb ends at the shop's view or at null, and null keeps the card out of the count.
    const Node* node = &card->GetNode();
    while (node && node->Name() != "ShopInGameView") node = node->Parent();
    count += node && card->GetNode().IsActiveInHierarchy() ? 1 : 0;
  }
  return count;
}

TEST_F(ShopJourneyTest, TheBoardsCoinsAndTheShortageOfCoinsOpenTheShopOverTheBoardWithTheCountersBehindHidden) {
  OpenJourney();
  player->Until([] { return ShopManager::IsShopInitialized(); }, "the shop", 20);
  // Found before the shop opens, so that both checks of the block ask about the same counter.
  Node& boardCoins = *Scenes::Everything().FindDescendant("CoinDisplay");
  player->Tap("CoinDisplay");
  player->Until("ShopInGameView");
  player->Wait(1);
  EXPECT_EQ(InTheInGameShop<CoinPackCard>(), 3u);
  EXPECT_EQ(InTheInGameShop<NoAdsCard>(), 1u);
  EXPECT_TRUE(Game::ResourceDisplayVisibility::IsBlocked(boardCoins, Game::ResourceType::Coin));
  player->Tap("CloseButton");
  player->Wait(1);
  EXPECT_FALSE(OnScreen::IsOpen("ShopInGameView"));
  EXPECT_FALSE(Game::ResourceDisplayVisibility::IsBlocked(boardCoins, Game::ResourceType::Coin));

  // Sends the panel's signal directly, so no coins have to be spent to bring the shortage about.
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::NOCOINVIEW});
  player->Until("NoCoinView");
  player->TapWhenReady("ShopButton");
  player->Until("ShopInGameView");
  EXPECT_TRUE(OnScreen::IsOpen("NoCoinView")) << "the shop stands over the shortage";
}

/// The same player, watching ads.
class FreeCoinsJourneyTest : public ShopJourneyTest {
 protected:
  void WaitForAds() {
    player->Until([] { return Ads::AdManager::CanShowRewardVideo(); }, "a rewarded ad", 60);
  }

  /// Taps `button` and watches the ad to its end, or closes it a second in.
  void WatchAnAd(std::string_view button, bool toTheEnd) {
    player->TapWhenReady(button);
    // Waits for the countdown, so that an early close really happens during the ad.
    player->Until([] { return Shows("Your reward in"); }, "the rewarded ad");
    if (toTheEnd) player->Until([] { return Shows("Reward earned"); }, "the reward", 10);
    player->Wait(toTheEnd ? 0 : 1);
    player->Tap("CloseButton");
    // Leaves time for the reward to arrive before the caller reads the balance.
    player->Wait(2);
  }
};

TEST_F(FreeCoinsJourneyTest, TheHomesButtonAndTheShopsCardEachPayTheConfiguredCoinsForAWatchedAd) {
  OpenMenu();
  WaitForAds();
  EXPECT_TRUE(Shows("+50"));
  WatchAnAd("FreeCoinsButton", /*toTheEnd=*/true);
  EXPECT_EQ(Coins(), 350);
  WatchAnAd("FreeCoinsButton", /*toTheEnd=*/false);
  EXPECT_EQ(Coins(), 350) << "closed early, nothing is paid";

  player->TapWhenReady("ShopTab");
  player->Wait(1);
  ASSERT_TRUE(ScrollTo("AdButton"));
  WatchAnAd("AdButton", /*toTheEnd=*/true);
  // The second reward of 50, on top of 350.
  EXPECT_EQ(Coins(), 400);
  std::vector<std::string> paid;
  for (const Json& line : Journal::Read("firebase", "event")) {
    const Json& fields = line["parameters"];
    if (line["name"] == Json("economy_transaction") && fields["reason"] == Json("FreeGemButton")) {
      paid.push_back(fmt::format("{} from {}", fields["applied_amount"].ToString(), fields["source"].ToString()));
    }
  }
  // Three ads were watched but two payments are listed: the one closed early leaves no
  // transaction, and each payment names the place it came from.
  EXPECT_THAT(paid, testing::ElementsAre("50 from Menu", "50 from shop"));

  player->device.Backend().Run("set-config", {"economy", R"({"freeGemCount":80})"});
  // The new amount is looked for only after a restart. The 400 coins survive it, so the next ad
  // makes 480.
  player->device.Restart();
  OpenMenu();
  player->Wait(3);
  EXPECT_TRUE(Shows("+80"));
  WaitForAds();
  WatchAnAd("FreeCoinsButton", /*toTheEnd=*/true);
  EXPECT_EQ(Coins(), 480);
}

// Phone A, a process of its own, bought the removal of ads and hours of unlimited hearts and saves the account; this
// phone, a new one with ads, restores the account, and the game that runs on loses its banner, no longer sells the
// removal and has the hearts' hours.
class RestoredPurchasesJourneyTest : public ShopJourneyTest, public testing::WithParamInterface<const char*> {
 protected:
  std::string Language() const { return GetParam(); }
};

TEST_P(RestoredPurchasesJourneyTest, TheRemovalOfAdsTakesTheBannerDownAndLeavesTheShopAndTheHeartsHoursCome) {
  OfferGoogle(*player);
  if (Language() == "Persian") BeAPersianPlayer();
  AtJourneyLevel(14, Language());
  player->device.Backend().Run("set-config", {"mediation_config", R"({"parallelMediation": 1})"});
  // The purchases are stored before the second phone opens and deleted once its save has been
  // checked, so this phone can get them back only from the account.
  Prefs::SetInt("IsAdPurchased", 1);
  Records::SetIsPurchase("com.brackenhold.lurbin.noads");
  // Kept as an exact tick count, so that the restored end of the hearts can be compared for
  // equality.
  const std::int64_t heartsEnd = player->device.Clock().UtcTicks() + 6 * TimeSpan::kTicksPerHour;
  Prefs::SetString("Heart", fmt::format(R"({{"currentValue":5,"unlimitedEndTime":{}}})", heartsEnd));
  SecondPhone& a = OpenSecondPhone(5);
  for (const char* command :
       {"until Menu", "press PlayerAvatar", "until ProfileView", "drag 0.5 0.8 0.5 0.3", "wait 1",
        "press GoogleLinkButton", "wait 3", "press CloseButton", "until Menu", "background 1", "wait 3"}) {
    a.Run(command);
  }
  const std::string account = a.Run("pref BH_CloudSave_LastKnownUser")["value"].ToString();
  const std::string saved = player->device.Backend().Run("show-save", {account, "PlayerData"});
  // Only the first line of the output is parsed; with no line break, substr takes the whole text.
  ASSERT_EQ(Json::Parse(saved.substr(0, saved.find('\n')))["adsPurchased"], 1);

  Prefs::DeleteKey("IsAdPurchased");
  Prefs::DeleteKey("PurchaseRecords");
  SetBalance("Heart", 5);
  // Differs from the saved level 14, so finding 14 after the restore shows that the account's
  // progress replaced this phone's.
  AtJourneyLevel(8, Language());
  OpenTheShopTab();
  // The card and the banner must be seen before the restore, or their absence afterwards would
  // prove nothing.
  EXPECT_EQ(Shown<NoAdsCard>().size(), 1u);
  player->Until([] { return Platform::BannerArea::IsShown(); }, "the banner", 60);
  player->TapWhenReady("HomeTab");
  OpenTheAccountArea();
  player->Drag({0.5f, 0.8f}, {0.5f, 0.3f});
  player->TapWhenReady("GoogleLinkButton");
  player->Until("RestoreSaveView");
  player->TapWhenReady("PrimaryButton");
  // The scene's name alone is not enough: the splash screen must also be gone before the menu is
  // checked.
  player->Until([] { return Scenes::Active().name == "Menu" && !OnScreen::IsShown("SplashScreenView"); },
                "the menu after the restore");
  player->Wait(3);
  EXPECT_FALSE(Platform::BannerArea::IsShown());
  EXPECT_EQ(StoredRecord("PlayerLevelInfo_" + Language())["CurrentJourneyLevel"], 14);
  EXPECT_TRUE(Records::IsProductPurchased("com.brackenhold.lurbin.noads")) << "the account's records came too";
  EXPECT_EQ(StoredRecord("Heart")["unlimitedEndTime"].AsInt64(), heartsEnd);
  OpenTheShopTab();
  EXPECT_TRUE(Shown<NoAdsCard>().empty());
  EXPECT_EQ(Shown<CoinPackCard>().size(), 3u);
}

// The language also picks the level record that is checked, PlayerLevelInfo_English or
// PlayerLevelInfo_Persian.
INSTANTIATE_TEST_SUITE_P(, RestoredPurchasesJourneyTest, testing::Values("English", "Persian"));

}  // namespace
}  // namespace Brackenhold::Testing
