/*
 * Checks when the special offers open, show themselves, pause, expire and are taken, with the
 * whole shop manager running. Triggers come in as game signals such as level starts, lost levels,
 * coin shortages and menu requests, while Pass moves the clock over hours and days. Results are
 * read from the stored purchase records, from the published shop list and from the lists that the
 * base fixture fills. The default configuration is saved before the test body, so a test with
 * other offers calls Configure again. Offers() needs StartShop to have run.
 */
#include "engine/core/date_time.h"
#include "engine/storage/prefs.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/logging/my_debug.h"
#include "foundation/recording_provider.h"
#include "game/modes/journey_level_result_signals.h"
#include "game/resources/resource_shortage.h"
#include "meta/shop/purchases/shop_purchase_record_handler.h"
#include "meta/shop/services/purchases/purchase_handler.h"
#include "meta/shop/shop_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Shop;
using testing::ElementsAre;
using testing::IsEmpty;
namespace Records = ShopPurchaseRecordHandler;
using Game::OfferLifecycleEventType;
using Game::ResourceType;

constexpr std::int64_t kHour = TimeSpan::kTicksPerHour;
constexpr std::int64_t kDay = TimeSpan::kTicksPerDay;

class SpecialOffersTest : public ShopTest {
 protected:
  void OnRunStarted() override {
    ShopTest::OnRunStarted();
    Configure();
    // Above the rescue's threshold of 150, so a lost level does not open the rescue unless a test
    // lowers the balance first.
    SetBalance(ResourceType::Coin, 300);
  }

  // Jumps the clock without running a frame. Where the shop has to notice the new time by itself,
  // a RunFor follows.
  void Pass(std::int64_t ticks) { clock->SetUtcTicks(clock->UtcTicks() + ticks); }
  static std::int64_t Now() { return DateTime::UtcNow().Ticks(); }

  static void Lose(int level) { Game::JourneyLevelResultSignals::Raise(level, false); }
  static void Win(int level) { Game::JourneyLevelResultSignals::Raise(level, true); }

  /// The starter, opened by a level start at level 6 and presented by itself.
  void OpenStarter() {
    // The level must be set before the level start, which is when the offer's minimum of 6 is
    // compared with it. The 0.8 seconds cover the wait before the offer presents itself.
    SetJourneyLevel(6);
    LoadLevel();
    RunFor(0.8);
  }

  SpecialOffers& Offers() { return ShopManager::Instance()->Offers(); }
};

TEST_F(SpecialOffersTest, TheStarterOpensAtALevelStartAndShowsItselfOnceARun) {
  StartShop();
  // One level below the starter's minimum of 6. The second that follows is longer than the wait
  // before an offer shows itself, so an empty list means that nothing was coming.
  SetJourneyLevel(5);
  LoadLevel();
  RunFor(1);
  EXPECT_THAT(shown, IsEmpty());

  SetJourneyLevel(6);
  LoadLevel();
  // Together with the next wait this pins the delay between 0.7 and 0.8 seconds after the level
  // start.
  RunFor(0.7);
  EXPECT_THAT(shown, IsEmpty());
  RunFor(0.1);
  ASSERT_THAT(shown, ElementsAre(kStarter));
  EXPECT_TRUE(SpecialOffers::HasAvailableSpecialOffer());
  // A copy of the record as it is now, so the later checks compare with the state at the first
  // showing.
  const ProductMetaData record = *Records::GetProductMetaData(kStarter);
  EXPECT_EQ(record.expirationTimestamp, record.lastSetExpirationTime + 72 * kHour);
  EXPECT_EQ(record.popupImpressionsInCurrentWindow, 1);
  EXPECT_EQ(record.lifetimeWindowCount, 1);
  // A window opened by a level start carries the reason PostWin.
  EXPECT_EQ(record.triggerReason, SpecialOfferTriggerReason::PostWin);
  ASSERT_EQ(states.size(), 1);
  EXPECT_EQ(states[0].eventType, OfferLifecycleEventType::Shown);
  EXPECT_EQ(states[0].offerTier, "Starter");
  // Shown as it opened, the window starts its cool-down then.
  EXPECT_EQ(states[0].cooldownUntilUtcTicks, record.lastSetExpirationTime + 7 * kDay);
  // An open offer is added at the end of the shop list with the expiry of its record, so the shop
  // and the record agree on when it ends.
  const std::vector<BundleModel>& items = shopItemsVariable->Value().Items;
  EXPECT_EQ(items.back().id, kStarter);
  EXPECT_EQ(items.back().bundleType, BundleType::SpecialBundle);
  EXPECT_EQ(items.back().expirationTimestamp, record.expirationTimestamp);

  // The same level again, the next level and the menu's request present nothing more by themselves...
  LoadLevel();
  // Level 7 also meets the minimum, so the level is not what keeps the offer from showing again.
  SetJourneyLevel(7);
  LoadLevel();
  RunFor(1);
  Game::requestToShowSpecialOffer->Raise();
  // The window allows ten impressions and has used one, so what holds here is the rule of one
  // automatic showing per run.
  EXPECT_THAT(shown, ElementsAre(kStarter));
  // ...but the home button does, counting no impression.
  EXPECT_TRUE(SpecialOffers::TryShowAvailableSpecialOfferFromHome());
  EXPECT_THAT(shown, ElementsAre(kStarter, kStarter));
  EXPECT_EQ(Records::GetProductMetaData(kStarter)->popupImpressionsInCurrentWindow, 1);
}

TEST_F(SpecialOffersTest, AnAutomaticRequestBeforeTheShopIsReadyWaitsAndIsDroppedOutsideTheMenu) {
  // The store has not answered, so the shop is not ready when the request comes and has to hold
  // it.
  StartShop(false);
  Game::requestToShowSpecialOffer->Raise();
  store->Answer();
  RunFrames();
  EXPECT_THAT(shown, IsEmpty());
  // No trigger has opened an offer, so there is nothing to show and the call returns false.
  EXPECT_FALSE(SpecialOffers::TryShowAvailableSpecialOfferFromHome());
}

TEST_F(SpecialOffersTest, ClosingTheNoCoinViewAfterAShortageShowsTheOfferWhateverRanBefore) {
  StartShop();
  OpenStarter();
  ASSERT_THAT(shown, ElementsAre(kStarter));
  // The starter is already open and has had its automatic showing in this run. The coin shortage
  // gives the next menu request the right to show it once more.
  Game::ResourceShortageSignals::OnShortage->Raise({.ResourceType = ResourceType::Coin, .RequestedAmount = 400});
  Game::requestToShowSpecialOffer->Raise();
  EXPECT_THAT(shown, ElementsAre(kStarter, kStarter));
  // The shortage was used up by that request.
  Game::requestToShowSpecialOffer->Raise();
  EXPECT_EQ(shown.size(), 2);
}

TEST_F(SpecialOffersTest, ACoinShortageOpensTheStarterWithoutShowingIt) {
  // Set before the shop starts and with no level start after it, so the shortage alone can open
  // the starter.
  SetJourneyLevel(6);
  StartShop();
  // A shortage of hints is no trigger, while the same signal for coins is.
  Game::ResourceShortageSignals::OnShortage->Raise({.ResourceType = ResourceType::Hint, .RequestedAmount = 1});
  EXPECT_FALSE(Records::IsSpecialOfferActive(kStarter));
  Game::ResourceShortageSignals::OnShortage->Raise({.ResourceType = ResourceType::Coin, .RequestedAmount = 400});
  EXPECT_TRUE(Records::IsSpecialOfferActive(kStarter));
  EXPECT_EQ(Records::GetSpecialOfferTriggerReason(kStarter), SpecialOfferTriggerReason::CoinShortage);
  EXPECT_THAT(shown, IsEmpty());
  // Never shown, the window leaves no cool-down behind.
  EXPECT_EQ(Records::GetOfferCooldownUntilTimestamp(kStarter), 0);
}

TEST_F(SpecialOffersTest, LosingWithFewCoinsAndNoHelpShowsTheRescueUntilTheLevelIsWon) {
  // 100 coins are under the rescue's threshold of 150, and level 4 keeps the starter, which needs
  // level 6, out of the way.
  SetBalance(ResourceType::Coin, 100);
  SetJourneyLevel(4);
  StartShop();
  // One hint counts as help, so this loss shows nothing although the coins are few and one failure
  // would be enough.
  SetBalance(ResourceType::Hint, 1);
  Lose(4);
  EXPECT_THAT(shown, IsEmpty());
  SetBalance(ResourceType::Hint, 0);
  Lose(4);
  ASSERT_THAT(shown, ElementsAre(kRescue));
  // The clock has not moved since the loss, so Now() is still the instant at which the window
  // opened, and the lengths compare exactly: 2 hours for the window and 14 days for the cool-down.
  EXPECT_EQ(Records::GetProductMetaData(kRescue)->expirationTimestamp, Now() + 2 * kHour);
  EXPECT_EQ(Records::GetOfferCooldownUntilTimestamp(kRescue), Now() + 14 * kDay);

  // The offer is tied to the level that was lost. Winning level 3 leaves it open, and winning
  // level 4 ends it.
  Win(3);
  EXPECT_TRUE(Records::IsSpecialOfferActive(kRescue));
  Win(4);
  EXPECT_FALSE(Records::IsSpecialOfferActive(kRescue));
  EXPECT_FALSE(SpecialOffers::HasAvailableSpecialOffer());
}

TEST_F(SpecialOffersTest, AStrongerOfferPausesTheRunningOneWhichGoesOnWhenItEnds) {
  SetBalance(ResourceType::Coin, 100);
  SetJourneyLevel(6);
  StartShop();
  Lose(6);
  ASSERT_TRUE(Records::IsSpecialOfferActive(kRescue));
  // Uses up half an hour of the rescue's two, leaving an hour and a half to be kept through the
  // pause.
  Pass(kHour / 2);

  // The starter's priority of 200 beats the rescue's 100, so the rescue is paused and not closed.
  Game::ResourceShortageSignals::OnShortage->Raise({.ResourceType = ResourceType::Coin, .RequestedAmount = 400});
  EXPECT_TRUE(Records::IsSpecialOfferActive(kStarter));
  EXPECT_TRUE(Records::IsSpecialOfferPaused(kRescue));

  Offers().OnOfferProductTaken(kStarter);
  EXPECT_TRUE(Records::IsProductPurchased(kStarter));
  EXPECT_TRUE(Records::IsSpecialOfferActive(kRescue));
  // The remaining time starts again from now: 2 hours less the half hour used is 3/2 hours. The
  // product is taken before the division, so no ticks are lost.
  EXPECT_EQ(Records::GetProductMetaData(kRescue)->expirationTimestamp, Now() + 3 * kHour / 2);
  // The purchase is the last event, so no further one may be raised when the rescue goes on.
  EXPECT_EQ(states.back().eventType, OfferLifecycleEventType::Purchased);
  EXPECT_EQ(states.back().productId, kStarter);
  EXPECT_EQ(ShownIds().back(), kRescue);
}

TEST_F(SpecialOffersTest, TakingTheOfferThatThePopupShowsClosesThePopup) {
  StartShop();
  OpenStarter();
  Offers().OnOfferProductTaken(kStarter);
  // The popup would otherwise go on offering something that has just been bought.
  EXPECT_THAT(hidden, ElementsAre("SpecialOfferPopup"));
  EXPECT_FALSE(SpecialOffers::HasAvailableSpecialOffer());
  EXPECT_EQ(std::ranges::count(ShownIds(), kStarter), 0);
}

TEST_F(SpecialOffersTest, TheStarterBoughtOnTheStoresSheetIsReportedWithTheReasonItsWindowOpenedFor) {
  // The recorder is in place before the shop starts and the purchase is made, so their reports end
  // up in its list.
  auto analytics = std::make_shared<RecordingProvider>();
  AnalyticsManager::Initialize({analytics});
  // Turns the click event into a purchase at the store. Without it the sheet would be empty when
  // Sell is called.
  Root().AddChild("Purchases").Add<PurchaseHandler>(PurchaseHandler::GameWiring());
  StartShop();
  OpenStarter();
  clickBuyProductGameEvent->Raise(std::string(kStarter));
  store->Sell();

  EXPECT_TRUE(Records::IsProductPurchased(kStarter));
  // Several reports are made along the way, so the one for the purchase is found by its joined
  // steps, with the tier as the last.
  const auto purchased = std::ranges::find_if(analytics->designReports, [](const DesignReport& report) {
    return Text::Join(report.eventSteps, "_") == "SpecialOffer_Purchased_Starter";
  });
  ASSERT_NE(purchased, analytics->designReports.end());
  ASSERT_TRUE(purchased->customFields);
  const FieldValue* reason = purchased->customFields->Find("trigger_reason");
  ASSERT_TRUE(reason);
  // OpenStarter opened the window by a level start, and that reason has to survive until the
  // purchase is reported.
  EXPECT_EQ(reason->ToString(), "PostWin");
}

TEST_F(SpecialOffersTest, AnExpiredWindowLeavesTheShopWithItsEvent) {
  StartShop();
  OpenStarter();
  Pass(72 * kHour);
  // The jump alone removes nothing. The offer leaves while time runs, and a little over a second
  // is enough for the shop to notice.
  RunFor(1.1);
  EXPECT_FALSE(SpecialOffers::HasAvailableSpecialOffer());
  EXPECT_EQ(std::ranges::count(ShownIds(), kStarter), 0);
  ASSERT_EQ(states.back().eventType, OfferLifecycleEventType::Expired);
  EXPECT_EQ(states.back().offerTier, "Starter");
  // The cool-down of the window that was shown runs on.
  EXPECT_EQ(Records::GetOfferCooldownUntilTimestamp(kStarter), states.back().cooldownUntilUtcTicks);
}

TEST_F(SpecialOffersTest, ATriggeredTimedSaleRunsFromItsFirstListingAndLeavesWithItsEvent) {
  std::string offers = DefaultOffers();
  // Put in before the last bracket, which closes the list, so the extra entries join the default
  // offers. The 1e30 hours come to about 3.6e40 ticks, far beyond 64 bits, so the expiry has to
  // stop at the largest value.
  offers.insert(offers.rfind(']'), R"(, {"id": "coinpack1", "hours": 2}, {"id": "bundlepack1", "hours": 1e30})");
  Configure({}, DefaultItems(), offers);
  // Triggered before the shop starts, so the first listing already finds both sales due and starts
  // their time.
  Records::SetTrigger("coinpack1", true);
  Records::SetTrigger("bundlepack1", true);
  StartShop();
  // An empty result means the product is not listed at all, which is different from being listed
  // with an expiry of 0.
  const auto expiry = [](std::string_view id) -> std::optional<std::int64_t> {
    for (const BundleModel& bundle : shopItemsVariable->Value().Items) {
      if (bundle.id == id) return bundle.expirationTimestamp;
    }
    return std::nullopt;
  };
  EXPECT_EQ(expiry("coinpack1"), Records::GetProductMetaData("coinpack1")->lastSetExpirationTime + 2 * kHour);
  // A length past the largest time runs until then.
  EXPECT_EQ(expiry("bundlepack1"), std::numeric_limits<std::int64_t>::max());

  Pass(2 * kHour);
  RunFor(1.1);
  EXPECT_EQ(expiry("coinpack1"), std::nullopt);
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back().eventType, OfferLifecycleEventType::Expired);
  // A timed sale has no tier, so its event carries the product id in that place.
  EXPECT_EQ(states.back().offerTier, "coinpack1");
  // Once the sale has ended, its stored expiry reads -1 and not the instant that has passed.
  EXPECT_EQ(Records::GetProductExpirationTimestamp("coinpack1"), -1);
  EXPECT_TRUE(expiry("bundlepack1"));
}

TEST_F(SpecialOffersTest, ThePopupRecordsItsShowingWithTheBalancesOfThatMoment) {
  StartShop();
  OpenStarter();
  // Changed after the offer opened, so the 2 hints expected below can come only from a snapshot
  // taken at the popup's event. The 300 coins are the fixture's balance.
  SetBalance(ResourceType::Hint, 2);
  // No popup is built in this fixture, so the test raises the event that a popup would raise when
  // it appears.
  offerPopupShownGameEvent->Raise({.eventType = OfferLifecycleEventType::Shown, .productId = std::string(kStarter)});
  offerPopupShownGameEvent->Raise({.eventType = OfferLifecycleEventType::Expired, .productId = std::string(kStarter)});
  const ProductMetaData record = *Records::GetProductMetaData(kStarter);
  EXPECT_TRUE(record.hasFirstShownResourceSnapshot);
  EXPECT_EQ(record.firstShownCoinBalance, 300);
  EXPECT_EQ(record.firstShownHintBalance, 2);
  EXPECT_EQ(record.firstShownWindowExpiresAt, record.expirationTimestamp);
}

TEST_F(SpecialOffersTest, APayerIsOfferedTheNextTierOfHisBundlesAtTheMenu) {
  // The bundles are given in reverse, so that tier1 coming first is due to its lower priority
  // number and not to its place in the list. With a previousTierCooldownDays of 0, tier2 may
  // follow without a wait.
  Configure(R"(, "payerCustomBundles": [
      {"id": "tier2", "priority": 20, "coinBalanceThreshold": 50, "previousTierCooldownDays": 0},
      {"id": "tier1", "priority": 10, "coinBalanceThreshold": 50}])",
            DefaultItems() + "," + ItemJson("tier1", "4.99", {{"Coin", 1000}}) + "," +
                ItemJson("tier2", "9.99", {{"Coin", 3000}}));
  StartShop();
  EXPECT_EQ(std::ranges::count(ShownIds(), "tier1"), 0);
  // This is what makes the player a payer. Before it the bundles are not listed, as the check
  // above shows.
  Records::RecordCompletedPurchase({.id = "coinpack1", .price = "0.99", .currency = "USD"});
  SetBalance(ResourceType::Coin, 400);
  Offers().OnMenuLoaded();
  EXPECT_TRUE(Records::IsSpecialOfferActive("tier1"));
  // Counted at once: a bundle window starts its cool-down when it opens.
  EXPECT_EQ(Records::GetLifetimeWindowCount("tier1"), 1);
  const std::vector<BundleModel>& items = shopItemsVariable->Value().Items;
  ASSERT_EQ(items.back().id, "tier1");
  EXPECT_TRUE(items.back().isPayerCustomBundle);
  EXPECT_EQ(items.back().bundleType, BundleType::SpecialBundle);

  Offers().OnOfferProductTaken("tier1");
  EXPECT_TRUE(Records::IsProductPurchased("tier1"));
  EXPECT_EQ(states.back().offerTier, "tier1");
  // With tier1 bought, the next visit to the menu moves on to tier2 on the same day.
  Offers().OnMenuLoaded();
  EXPECT_TRUE(Records::IsSpecialOfferActive("tier2"));
}

TEST_F(SpecialOffersTest, TheDebugEntriesExpireTheStarterAndLogTheOffers) {
  // Lets debug lines through, since the test counts what the entries write to the log.
  MyDebug::SetLogLevel(MyDebug::Severity::DebugSeverity);
  StartShop();
  // The starter is in the catalogue but has not opened yet. That is no reason for the message,
  // which is about a missing SKU.
  Offers().SetForceStarterPackExpire();
  EXPECT_EQ(CountLogged("Cannot expire Starter: its SKU is not in the current catalog."), 0);
  OpenStarter();
  Offers().LogSpecialOfferState();
  // The time left is written as days.hours:minutes:seconds. 72 hours less 0.05 seconds gives
  // 2.23:59:59.95, so the window began near the end of OpenStarter's 0.8 seconds, when the offer
  // was shown, and not at the level start.
  EXPECT_EQ(CountLogged("[SpecialOffer] com.brackenhold.lurbin.special.starterpack active=True purchased=False "
                        "impressions=1/10 charged=True lifetimeWindows=1 reason=PostWin expiresIn=2.23:59:59.95"),
            1);
  // Listing the shop made an empty record for the rescue.
  EXPECT_EQ(CountLogged("[SpecialOffer] com.brackenhold.lurbin.special.rescuepack active=False"), 1);
  // Wipes the stored records while the shop keeps running with the catalogue it has loaded, so the
  // same entry now finds no record.
  Prefs::DeleteAll();
  Offers().LogSpecialOfferState();
  EXPECT_EQ(CountLogged("[SpecialOffer] com.brackenhold.lurbin.special.rescuepack: no record yet"), 1);

  Offers().SetForceStarterPackExpire();
  EXPECT_FALSE(Records::IsSpecialOfferActive(kStarter));
  EXPECT_EQ(states.back().eventType, OfferLifecycleEventType::Expired);

  SpecialOffers::SetStarterCooldownElapsedForDebug();
  EXPECT_TRUE(Records::CanTriggerAgain(kStarter));
  Configure({}, ItemJson("coinpack1", "0.99", {{"Coin", 1000}}));
  // Configure only saves the settings. Receiving products makes the shop build its catalogue
  // again, this time without the starter, and so the message appears for the first time.
  ShopManager::Instance()->OnProductsReceived({{.id = "coinpack1", .price = "1", .isAvailable = true}});
  Offers().SetForceStarterPackExpire();
  EXPECT_EQ(CountLogged("Cannot expire Starter: its SKU is not in the current catalog."), 1);
}

}  // namespace
}  // namespace Brackenhold::Testing
