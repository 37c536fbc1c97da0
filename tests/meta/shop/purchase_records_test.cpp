/*
 * Checks the shop's purchase records by calling the record handler and then reading back what it
 * answers, what it logs and what it left in Prefs. Records live as a JSON list under the key
 * PurchaseRecords, beside separate keys for the purchase counter and the per-currency totals. Much
 * of the code follows a special offer's window: it is started or queued, charged, perhaps paused,
 * and then runs out, is bought or is closed by a win. Time moves when a test moves the clock, so
 * expected timestamps can be compared exactly with Now().
 */
#include "ads/ads_prefs.h"
#include "backend/data/config/shop_config.h"
#include "engine/core/date_time.h"
#include "engine/core/json.h"
#include "engine/storage/prefs.h"
#include "meta/shop/catalog/product_model.h"
#include "meta/shop/purchases/shop_purchase_record_handler.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Shop;
namespace Records = Meta::Shop::ShopPurchaseRecordHandler;
using Reason = SpecialOfferTriggerReason;

constexpr std::int64_t kHour = TimeSpan::kTicksPerHour;
constexpr std::int64_t kDay = TimeSpan::kTicksPerDay;

// Shares a two-hour rescue offer among the tests. Tests that need other limits copy it and change
// a field, so the const original stays the same for the rest of the test.
class PurchaseRecordsTest : public EngineTest {
 protected:
  static std::int64_t Now() { return DateTime::UtcNow().Ticks(); }
  // Takes ticks, not seconds, so callers pass multiples of kHour or kDay. The handler's times and
  // Now() both follow this clock.
  void Pass(std::int64_t ticks) { clock->SetUtcTicks(clock->UtcTicks() + ticks); }

  // Saves a whole new config rather than changing the stored one, so leaving out metaData saves an
  // empty list of offers.
  static void Configure(ShopExtraDisplayMode mode, int countToShowExtra, std::vector<MetaData> metaData = {}) {
    Pelm::Config::ShopConfig config;
    config.extraDisplayMode = mode;
    config.countPurchaseToShowExtra = countToShowExtra;
    config.metaData = std::move(metaData);
    Pelm::Config::ShopConfigPrefs::Save(std::move(config));
  }

  static ProductModel Product(std::string price, std::string currency) {
    return {.id = "pack", .price = std::move(price), .currency = std::move(currency)};
  }

  // Dereferences the result unchecked, so use it for ids that are known to have a record. The copy
  // is a snapshot and does not follow later calls to the handler.
  static ProductMetaData Record(std::string_view id) { return *Records::GetProductMetaData(id); }

  /// Two hours, seven days of cool-down.
  const MetaData offer{
      .id = "offer", .hours = 2, .specialOfferType = SpecialOfferType::Rescue, .retriggerCooldownDays = 7};
};

TEST_F(PurchaseRecordsTest, ARecordThatTheCloudSaveThinnedReadsWithItsDefaults) {
  // The JSON gives two known fields and one unknown key. The unknown key must not spoil the load,
  // and absent fields must take their defaults: -1 for the levels, so that no level is taken for
  // granted, and an empty list of failures.
  Prefs::SetString("PurchaseRecords", R"([{"id": "pack", "isPurchased": true, "unknown": 3}])");
  const ProductMetaData record = Record("pack");
  EXPECT_TRUE(record.isPurchased);
  EXPECT_EQ(record.triggerJourneyLevel, -1);
  EXPECT_EQ(record.trackedFailureJourneyLevel, -1);
  EXPECT_TRUE(record.recentJourneyAttemptFailures.empty());
}

TEST_F(PurchaseRecordsTest, UnreadableRecordsReadAsNoneAndStayUntilTheNextSave) {
  // The text breaks off inside its first object, so nothing can be parsed from it.
  Prefs::SetString("PurchaseRecords", "[{\"id\": 3");
  EXPECT_FALSE(Records::IsProductPurchased("pack"));
  EXPECT_EQ(CountLogged("Failed to load shop purchase records: "), 1);
  // Reading must not write: the damaged text is still there, character for character, after the
  // failed load.
  EXPECT_EQ(Prefs::GetString("PurchaseRecords"), "[{\"id\": 3");

  Records::SetIsPurchase("pack");
  EXPECT_TRUE(Records::IsProductPurchased("pack"));
}

TEST_F(PurchaseRecordsTest, AnOlderProductMarkedPurchasedCountsAsOnePurchase) {
  Prefs::SetString("PurchaseRecords", R"([{"id": "pack", "isPurchased": true}])");
  // The counter says zero while a record says purchased. The getter settles this by counting the
  // marked product as one purchase and, although it is a getter, writing that 1 back to the
  // counter.
  Prefs::SetInt("Shop.HasCompletedAnyPurchase", 0);
  EXPECT_EQ(Records::GetTotalPurchaseTimes(), 1);
  EXPECT_EQ(Prefs::GetInt("Shop.HasCompletedAnyPurchase"), 1);
}

TEST_F(PurchaseRecordsTest, APurchaseAddsToItsCurrencysTotalAndCount) {
  // The currency is trimmed and its case ignored, so " usd " and "USD" feed one total, which can
  // be asked for as "usd".
  Records::RecordCompletedPurchase(Product("0.1", " usd "));
  Records::RecordCompletedPurchase(Product("0.2", "USD"));
  // The sum reads back as the very number that was added up.
  EXPECT_EQ(Records::GetTotalPurchaseAmount("usd"), 0.1 + 0.2);
  // Despite its name the key holds a count rather than a flag: two purchases give 2.
  EXPECT_EQ(Prefs::GetInt("Shop.HasCompletedAnyPurchase"), 2);
  EXPECT_EQ(Records::GetLastCompletedPurchaseTimestamp(), Now());

  // A blank currency has no total to add to, so the amount is logged and dropped, but the sale
  // itself still raises the counter from 2 to 3.
  Records::RecordCompletedPurchase(Product("5", " "));
  EXPECT_EQ(CountLogged("Product 'pack' has no currency; purchase amount not accumulated."), 1);
  EXPECT_EQ(Prefs::GetInt("Shop.HasCompletedAnyPurchase"), 3);

  // A stored total that is not a number reads as 0 and is logged, instead of failing the caller.
  Prefs::SetString("Shop.TotalPurchaseAmount.IRR", "lots");
  EXPECT_EQ(Records::GetTotalPurchaseAmount("IRR"), 0);
  EXPECT_EQ(CountLogged("Failed to parse stored purchase amount 'lots' for currency 'IRR'."), 1);
}

TEST_F(PurchaseRecordsTest, OnlyTheFirstPurchaseUnlocksTheExtraProducts) {
  // With a threshold of 1 the first purchase crosses it. RecordCompletedPurchase returns true for
  // the purchase that opens the extras and false once they are open.
  Configure(ShopExtraDisplayMode::UnlockByEligibility, 1);
  EXPECT_TRUE(Records::RecordCompletedPurchase(Product("1", "USD")));
  EXPECT_FALSE(Records::RecordCompletedPurchase(Product("1", "USD")));

  // With ads removed they were open already, except where the see-more needs purchases.
  Prefs::DeleteAll();
  // Set after DeleteAll, which empties the store. The wipe also takes away the purchases made
  // above, so the next one is a first purchase again.
  Ads::AdsPrefs::SetIsAdPurchased(true);
  Configure(ShopExtraDisplayMode::UnlockByEligibility, 1);
  EXPECT_FALSE(Records::RecordCompletedPurchase(Product("1", "USD")));
  Prefs::DeleteAll();
  Ads::AdsPrefs::SetIsAdPurchased(true);
  // In this mode removed ads do not open the extras by themselves, so the first purchase still
  // makes the difference and returns true.
  Configure(ShopExtraDisplayMode::CollapsedWithSeeMore, 1);
  EXPECT_TRUE(Records::RecordCompletedPurchase(Product("1", "USD")));
}

TEST_F(PurchaseRecordsTest, AWindowOpensOnceAndCountsOnlyWhenCharged) {
  ASSERT_TRUE(Records::TryStartSpecialOfferWindow("offer", &offer, Reason::RepeatedFailure, 8));
  // This lookup ignores case, unlike IsProductPurchased, which needs the exact id.
  EXPECT_TRUE(Records::IsSpecialOfferActive("OFFER"));
  EXPECT_EQ(Record("offer").expirationTimestamp, Now() + 2 * kHour);
  // A window that is still running refuses a second start, so its end cannot be pushed back by
  // triggering again.
  EXPECT_FALSE(Records::TryStartSpecialOfferWindow("offer", &offer, Reason::RepeatedFailure, 8));

  // Opening and charging are separate steps. Charging counts the window towards the lifetime total
  // and sets the cool-down, once per window: the second call returns false and the count stays at
  // 1.
  EXPECT_TRUE(Records::ChargeSpecialOfferWindow("offer", &offer));
  EXPECT_FALSE(Records::ChargeSpecialOfferWindow("offer", &offer));
  EXPECT_EQ(Records::GetLifetimeWindowCount("offer"), 1);
  EXPECT_EQ(Records::GetOfferCooldownUntilTimestamp("offer"), Now() + 7 * kDay);

  // Past its end, the window closes and waits for its cool-down.
  Pass(3 * kHour);
  EXPECT_TRUE(Records::IsProductExpired("offer"));
  EXPECT_FALSE(Records::TryStartSpecialOfferWindow("offer", &offer, Reason::RepeatedFailure, 8));
  // The start refused just above has also closed the old window, so the product no longer reads as
  // expired. The refusal therefore changes the record even though it returns false.
  EXPECT_FALSE(Records::IsProductExpired("offer"));
  // The clock now stands at 7 days and 3 hours, past the cool-down that ends at 7 days.
  Pass(7 * kDay);
  EXPECT_TRUE(Records::TryStartSpecialOfferWindow("offer", &offer, Reason::RepeatedFailure, 8));
}

TEST_F(PurchaseRecordsTest, AWindowThatWasNeverShownLeavesNoCoolDown) {
  MetaData noCooldown = offer;
  noCooldown.retriggerCooldownDays = 0;
  ASSERT_TRUE(Records::TryStartSpecialOfferWindow("offer", &offer, Reason::PostWin, 6));
  Pass(3 * kHour);
  // The offer has a seven-day cool-down, yet it opens again after three hours, because the first
  // window was never charged.
  EXPECT_TRUE(Records::TryStartSpecialOfferWindow("offer", &offer, Reason::PostWin, 6));
  EXPECT_EQ(Records::GetLifetimeWindowCount("offer"), 0);

  EXPECT_TRUE(Records::ChargeSpecialOfferWindow("offer", &noCooldown));
  // A cool-down of zero days is stored as 0, not as the present time.
  EXPECT_EQ(Records::GetOfferCooldownUntilTimestamp("offer"), 0);
}

TEST_F(PurchaseRecordsTest, TheLifetimeLimitCountsChargedWindows) {
  // Limits of -1 and 0 both mean no limit. With 2, two charged windows use it up and the third
  // start is refused.
  for (const int limit : {-1, 0, 2}) {
    Prefs::DeleteAll();
    MetaData limited = offer;
    // Without a cool-down, the lifetime limit is the one thing left here that can refuse the third
    // window.
    limited.retriggerCooldownDays = 0;
    limited.maximumLifetimeWindows = limit;
    for (int window = 0; window < 2; ++window) {
      ASSERT_TRUE(Records::TryStartSpecialOfferWindow("offer", &limited, Reason::PostWin, 6)) << limit;
      Records::ChargeSpecialOfferWindow("offer", &limited);
      Pass(3 * kHour);
    }
    EXPECT_EQ(Records::TryStartSpecialOfferWindow("offer", &limited, Reason::PostWin, 6), limit != 2) << limit;
  }
}

TEST_F(PurchaseRecordsTest, AnInvalidRequestChangesNothing) {
  // Three unusable configs: one without a duration, one without a special offer type, and a null.
  // The null needs its cast, because the braced list must deduce a single pointer type.
  const MetaData untimed{.id = "offer", .specialOfferType = SpecialOfferType::Rescue};
  const MetaData plain{.id = "offer", .hours = 2};
  for (const MetaData* config : {&untimed, &plain, static_cast<const MetaData*>(nullptr)}) {
    EXPECT_FALSE(Records::TryStartSpecialOfferWindow("offer", config, Reason::PostWin, 6));
    EXPECT_FALSE(Records::TryQueueSpecialOffer("offer", config, Reason::PostWin, 6));
  }
  EXPECT_FALSE(Records::TryStartSpecialOfferWindow(" ", &offer, Reason::PostWin, 6));
  // The key is absent altogether, so none of the refused calls saved even an empty list.
  EXPECT_FALSE(Prefs::HasKey("PurchaseRecords"));
}

TEST_F(PurchaseRecordsTest, AQueuedOfferWaitsWithItsReasonAndOpensWhenPromoted) {
  ASSERT_TRUE(Records::TryQueueSpecialOffer("offer", &offer, Reason::CoinShortage, 9));
  const std::string stored = Prefs::GetString("PurchaseRecords");
  // Queueing again reports success but keeps the first entry: the stored text is unchanged, so
  // CoinShortage at level 9 is not replaced by PostWin at level 3.
  EXPECT_TRUE(Records::TryQueueSpecialOffer("offer", &offer, Reason::PostWin, 3));
  EXPECT_EQ(Prefs::GetString("PurchaseRecords"), stored);
  EXPECT_FALSE(Records::IsSpecialOfferActive("offer"));

  ASSERT_TRUE(Records::TryActivateQueuedSpecialOffer("offer", &offer));
  EXPECT_TRUE(Records::IsSpecialOfferActive("offer"));
  EXPECT_EQ(Records::GetSpecialOfferTriggerReason("offer"), Reason::CoinShortage);
  EXPECT_EQ(Record("offer").triggerJourneyLevel, 9);
}

TEST_F(PurchaseRecordsTest, APausedWindowKeepsTheTimeItHadLeft) {
  ASSERT_TRUE(Records::TryStartSpecialOfferWindow("offer", &offer, Reason::PostWin, 6));
  Pass(kHour / 2);
  ASSERT_TRUE(Records::PauseSpecialOffer("offer"));
  EXPECT_TRUE(Records::IsSpecialOfferPaused("offer"));
  // A paused window still holds the offer, so it cannot be queued as well.
  EXPECT_FALSE(Records::TryQueueSpecialOffer("offer", &offer, Reason::PostWin, 6));

  Pass(5 * kDay);
  ASSERT_TRUE(Records::ResumeSpecialOffer("offer"));
  // Half an hour of the two had run before the pause, so an hour and a half is left, counted from
  // the moment of resuming. The five paused days cost nothing.
  EXPECT_EQ(Record("offer").expirationTimestamp, Now() + 3 * kHour / 2);

  // Two hours outlast the hour and a half that was left, and a window that has ended cannot be
  // paused.
  Pass(2 * kHour);
  EXPECT_FALSE(Records::PauseSpecialOffer("offer"));
}

TEST_F(PurchaseRecordsTest, TakingAOneTimeOfferEndsItForGood) {
  MetaData once = offer;
  once.isOneTimePurchase = true;
  ASSERT_TRUE(Records::TryStartSpecialOfferWindow("offer", &once, Reason::PostWin, 6));
  Records::CompleteSpecialOfferPurchase("offer", &once);
  EXPECT_TRUE(Records::IsProductPurchased("offer"));
  EXPECT_FALSE(Records::IsSpecialOfferActive("offer"));
  // Buying sets the cool-down by itself; no separate charge was made here.
  EXPECT_EQ(Records::GetOfferCooldownUntilTimestamp("offer"), Now() + 7 * kDay);
  // Thirty days are well past the seven-day cool-down, so what refuses the next start is the
  // one-time purchase.
  Pass(30 * kDay);
  EXPECT_FALSE(Records::TryStartSpecialOfferWindow("offer", &once, Reason::PostWin, 6));
}

TEST_F(PurchaseRecordsTest, SomeLookupsMatchTheIdExactly) {
  Records::SetIsPurchase("Pack");
  EXPECT_FALSE(Records::GetProductMetaData("pack"));
  EXPECT_FALSE(Records::IsProductPurchased("pack"));
  Records::Load();
  // FindRecord ignores case and finds "Pack", while the two lookups above need the exact id.
  ASSERT_NE(Records::FindRecord("PACK"), nullptr);
  EXPECT_TRUE(Records::FindRecord("PACK")->isPurchased);

  Records::SetIsPurchase("");
  EXPECT_EQ(CountLogged("ShopPurchaseRecordHandler.SetIsPurchase called with null or empty productId."), 1);
}

TEST_F(PurchaseRecordsTest, TheRecordKeepsTheLastTenJourneyAttempts) {
  EXPECT_EQ(Records::RecordJourneyFailure("rescue", 4), 1);
  EXPECT_EQ(Records::RecordJourneyFailure("rescue", 4), 2);
  // Failures are counted in a row per level, so moving from level 4 to level 5 starts again at 1.
  EXPECT_EQ(Records::RecordJourneyFailure("rescue", 5), 1);
  // Three failures and eight successes make eleven attempts. Ten are kept, so the oldest failure
  // drops out and two remain; the latest three are all successes.
  for (int i = 0; i < 8; ++i) Records::RecordJourneySuccess("rescue", 5);
  EXPECT_EQ(Records::GetRecentJourneyAttemptCount("rescue", 20), 10);
  EXPECT_EQ(Records::GetRecentJourneyFailureCount("rescue", 10), 2);
  EXPECT_EQ(Records::GetRecentJourneyFailureCount("rescue", 3), 0);
  EXPECT_EQ(Records::GetRecentJourneyFailureCount("rescue", 0), 0);
}

TEST_F(PurchaseRecordsTest, WinningTheLevelThatOpenedTheRescueClosesIt) {
  ASSERT_EQ(Records::RecordJourneyFailure("offer", 4), 1);
  ASSERT_TRUE(Records::TryStartSpecialOfferWindow("offer", &offer, Reason::RepeatedFailure, 4));
  // Level 7 did not open this window, so clearing it leaves the offer running. Level 4 did, and
  // clearing that closes it and resets the failure streak.
  Records::ClearJourneyFailure("offer", 7, true);
  EXPECT_TRUE(Records::IsSpecialOfferActive("offer"));
  Records::ClearJourneyFailure("offer", 4, true);
  EXPECT_FALSE(Records::IsSpecialOfferActive("offer"));
  EXPECT_EQ(Record("offer").consecutiveJourneyFailures, 0);
}

TEST_F(PurchaseRecordsTest, AShowingIsRememberedOnlyInsideAWindow) {
  EXPECT_FALSE(Records::TryRecordPopupImpression("offer", 1));
  ASSERT_TRUE(Records::TryStartSpecialOfferWindow("offer", &offer, Reason::PostWin, 6));
  EXPECT_TRUE(Records::TryRecordPopupImpression("offer", 1));
  // The same impression number is accepted once per window, and 0 is refused outright.
  EXPECT_FALSE(Records::TryRecordPopupImpression("offer", 1));
  EXPECT_FALSE(Records::TryRecordPopupImpression("offer", 0));

  // A negative coin balance is stored as 0. The window opened at this same instant, so its end is
  // two hours after the first showing.
  ASSERT_TRUE(Records::RecordOfferPopupShown("offer", -4, 3));
  const std::int64_t first = Now();
  Pass(kHour);
  // A later showing moves the last-shown time only; the first-shown time and balances keep their
  // values, so 900 and 9 are not stored there.
  ASSERT_TRUE(Records::RecordOfferPopupShown("offer", 900, 9));
  const ProductMetaData record = Record("offer");
  EXPECT_EQ(record.firstShownTimestamp, first);
  EXPECT_EQ(record.firstShownWindowExpiresAt, first + 2 * kHour);
  EXPECT_EQ(record.firstShownCoinBalance, 0);
  EXPECT_EQ(record.firstShownHintBalance, 3);
  EXPECT_EQ(Records::GetLastOfferShownTimestamp(), Now());
}

TEST_F(PurchaseRecordsTest, AnOlderRecordIsMigratedBeforeItsNextWindow) {
  const std::int64_t started = Now() - kDay;
  // A record without a schema version, whose window ended 22 hours ago. The doubled braces are
  // literal ones to fmt.
  Prefs::SetString("PurchaseRecords",
                   fmt::format(R"([{{"id": "offer", "lastSetExpirationTime": {}, "expirationTimestamp": {}}}])",
                               started, started + 2 * kHour));
  // Migration counts the old window as one used and starts its cool-down at the old start. That
  // leaves six of the seven days, so this start is refused.
  EXPECT_FALSE(Records::TryStartSpecialOfferWindow("offer", &offer, Reason::PostWin, 6));
  const ProductMetaData record = Record("offer");
  EXPECT_EQ(record.specialOfferSchemaVersion, 1);
  EXPECT_EQ(record.lifetimeWindowCount, 1);
  EXPECT_EQ(record.cooldownUntilTimestamp, started + 7 * kDay);
}

TEST_F(PurchaseRecordsTest, TheDebugCoolDownLetsAnOfferTriggerAgain) {
  // CanTriggerAgain is given just an id, so the offer's settings are put into the saved config.
  Configure(ShopExtraDisplayMode::UnlockByEligibility, 1, {offer});
  ASSERT_TRUE(Records::TryStartSpecialOfferWindow("offer", &offer, Reason::PostWin, 6));
  Records::ChargeSpecialOfferWindow("offer", &offer);
  EXPECT_FALSE(Records::CanTriggerAgain("offer"));
  EXPECT_FALSE(Records::CanTriggerAgain("unknown"));

  Records::SetSpecialOfferCooldownElapsedForDebug("offer");
  EXPECT_TRUE(Records::CanTriggerAgain("offer"));
  // The debug call makes the window look seven days old, the length of the offer's cool-down. A
  // null record gives the largest 32-bit int, as if it had been set endlessly long ago.
  EXPECT_EQ(Records::GetDayDifferenceTimeLastSetTime(&*Records::FindRecord("offer")), 7);
  EXPECT_EQ(Records::GetDayDifferenceTimeLastSetTime(nullptr), 2147483647);
}

TEST_F(PurchaseRecordsTest, OnlyARunningWindowOpenedByAWinUnlocksItsReminder) {
  Records::UnlockContextualReminder("offer");
  EXPECT_FALSE(Records::IsContextualReminderUnlocked("offer")) << "no record";

  ASSERT_TRUE(Records::TryStartSpecialOfferWindow("offer", &offer, Reason::RepeatedFailure, 8));
  Records::UnlockContextualReminder("offer");
  EXPECT_FALSE(Records::IsContextualReminderUnlocked("offer")) << "opened by losses";

  // The window was never charged, so once it has run out a new one may open without a cool-down.
  Pass(3 * kHour);
  ASSERT_TRUE(Records::TryStartSpecialOfferWindow("offer", &offer, Reason::PostWin, 8));
  Records::UnlockContextualReminder("offer");
  EXPECT_TRUE(Records::IsContextualReminderUnlocked("offer"));
  // Reads the saved JSON itself, which shows that the flag was stored and not merely held in
  // memory.
  EXPECT_TRUE(Json::Parse(Prefs::GetString("PurchaseRecords")).Items().at(0)["isContextualReminderUnlocked"].AsBool());

  // A window that has run out unlocks nothing, and the next one starts locked.
  Pass(3 * kHour);
  ASSERT_TRUE(Records::TryStartSpecialOfferWindow("offer", &offer, Reason::PostWin, 8));
  EXPECT_FALSE(Records::IsContextualReminderUnlocked("offer"));
  Pass(3 * kHour);
  Records::UnlockContextualReminder("offer");
  EXPECT_FALSE(Records::IsContextualReminderUnlocked("offer"));
}

TEST_F(PurchaseRecordsTest, TimesHoldAtTheLargestTick) {
  constexpr std::int64_t kMax = 9223372036854775807;
  // The plain sum would overflow, so it stops at the largest value. A negative amount is ignored:
  // 100 stays 100 and does not become 95.
  EXPECT_EQ(Records::SafeAddTicks(kMax - 5, 10), kMax);
  EXPECT_EQ(Records::SafeAddTicks(100, -5), 100);
  // 3e30 hours come to about 1e41 ticks, far beyond 64 bits, so the window's end must be held at
  // the largest tick.
  const MetaData forever{.id = "offer", .hours = 3e30f, .specialOfferType = SpecialOfferType::Starter};
  ASSERT_TRUE(Records::TryStartSpecialOfferWindow("offer", &forever, Reason::PostWin, 6));
  EXPECT_EQ(Record("offer").expirationTimestamp, kMax);
}

}  // namespace
}  // namespace Brackenhold::Testing
