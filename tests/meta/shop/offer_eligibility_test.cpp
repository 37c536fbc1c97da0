/*
 * Checks the rules that decide which offers a player may see: the starter and the rescue, the
 * tiers of bundles for paying players, and the hint pack. The rules take balances, records and the
 * present time as arguments, so no engine or clock is needed. Most values sit right at a limit to
 * fix which side of it counts. The hint pack tests start from a player who qualifies and then
 * alter that player's data or the policy.
 */
#include "meta/shop/services/offers/offer_eligibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Shop;
namespace Payer = PayerCustomBundleEligibility;
namespace Hint = PersonalizedOfferEligibility;

constexpr std::int64_t kHour = 36'000'000'000;
constexpr std::int64_t kDay = 24 * kHour;
// Noon of day 740,000. Dividing by kDay gives that day number, and the twelve hours before noon
// belong to the same day, which decides how many games count as today's.
constexpr std::int64_t kNow = 740'000 * kDay + 12 * kHour;

TEST(OfferEligibilityTest, TheStarterAndTheRescueNeedTheirLevelsFailuresAndPoverty) {
  using namespace SpecialOfferEligibility;
  // A trigger level of -1 is already reached at level 0, while level 5 falls short of 6.
  EXPECT_TRUE(IsStarterTriggerLevelReached(0, -1));
  EXPECT_FALSE(IsStarterTriggerLevelReached(5, 6));
  EXPECT_FALSE(IsRescueTriggerEligible(9, 1, 5, 1, 0, 0, false));
  // The one rescue accepted here, with 149 against a limit of 150.
  EXPECT_TRUE(IsRescueTriggerEligible(4, 1, 1, 0, 149, 150, false));
  EXPECT_FALSE(IsRescueTriggerEligible(4, 1, 1, 1, 150, 150, false));
  EXPECT_FALSE(IsRescueTriggerEligible(4, 1, 1, 1, 10, 150, true));
  EXPECT_FALSE(IsRescueTriggerEligible(4, 1, 1, 2, 10, 150, false));
  EXPECT_FALSE(IsRescueTriggerEligible(4, 5, 1, 1, 10, 150, false));
  EXPECT_TRUE(IsSessionCountReached(0, -1));
  EXPECT_FALSE(IsSessionCountReached(1, 2));
  EXPECT_TRUE(HasRescueBlockingHelp(0, 1));
}

TEST(OfferEligibilityTest, ABundlesCoinThresholdIsAShareOfItsOwnCoins) {
  // The share is a percentage: 30 percent of 1000 coins is 300. One coin at 50 percent comes to
  // half a coin and gives 0, whereas a share above 100 or a bundle without coins gives -1.
  EXPECT_EQ(Payer::GetCoinBalanceThreshold(1000, 30), 300);
  EXPECT_EQ(Payer::GetCoinBalanceThreshold(1, 50), 0);
  EXPECT_EQ(Payer::GetCoinBalanceThreshold(1000, 101), -1);
  EXPECT_EQ(Payer::GetCoinBalanceThreshold(0, 50), -1);

  const PayerCustomBundle coins{.id = "b", .coinBalanceThreshold = 30};
  // The balance must be below the threshold, so 299 passes and 300 does not. The other balances
  // have no threshold in this bundle and play no part.
  EXPECT_TRUE(Payer::IsResourceRequirementMet(coins, 299, 9, 9, 1000));
  EXPECT_FALSE(Payer::IsResourceRequirementMet(coins, 300, 0, 0, 1000));
  // Thirty percent of a single coin gives a threshold of 0, and no balance lies below that, so
  // even an empty purse is refused.
  EXPECT_FALSE(Payer::IsResourceRequirementMet(coins, 0, 0, 0, 1));
  const PayerCustomBundle letters{.id = "b", .removeLetterBalanceThreshold = 2};
  EXPECT_TRUE(Payer::IsResourceRequirementMet(letters, 99999, 99, 1, 0));
  EXPECT_FALSE(Payer::IsResourceRequirementMet(letters, 0, 0, 2, 0));
  // A bundle with no threshold at all is refused rather than offered to everyone.
  EXPECT_FALSE(Payer::IsResourceRequirementMet(PayerCustomBundle{.id = "b"}, 0, 0, 0, 1000));
}

TEST(OfferEligibilityTest, TiersGoByPriorityAndWaitForTheOneBefore) {
  // Listed out of order on purpose: b30 comes first but b10 has to win. The last entry has the
  // lowest priority number, yet its priority and duration of 0 keep it from being picked.
  const std::vector<PayerCustomBundle> bundles = {
      {.id = "b30", .priority = 30, .hintBalanceThreshold = 5},
      {.id = "b10", .priority = 10, .hintBalanceThreshold = 5},
      {.id = "b20", .priority = 20, .previousTierCooldownDays = 3, .hintBalanceThreshold = 5},
      {.id = "off", .priority = 0, .durationHours = 0, .hintBalanceThreshold = 5}};
  std::set<std::string> bought;
  std::map<std::string, std::int64_t> times;
  // Only the number of purchases, the ids bought and their times change between calls. Balances
  // stay at 0, below the hint threshold of 5, and an id without a time reads as 0.
  const auto next = [&](int purchases) {
    const PayerCustomBundle* bundle = Payer::GetNextEligibleBundle(
        &bundles, purchases, [](const std::string&) { return 0.0; }, 0, 0, 0, 0, [](const std::string&) { return 0; },
        [&](const std::string& id) { return bought.contains(id); },
        [&](const std::string& id) { return times.contains(id) ? times[id] : 0; }, 0, kNow);
    return bundle ? bundle->id : "";
  };
  // Without a purchase no tier is open; one purchase is enough for the first.
  EXPECT_EQ(next(0), "");
  EXPECT_EQ(next(1), "b10");
  bought.insert("b10");
  // Bought but without a time, the tier before fails its cool-down.
  EXPECT_EQ(next(1), "");
  // One tick short of the three days that b20 asks for; exactly three days, tried next, are
  // enough.
  times["b10"] = kNow - 3 * kDay + 1;
  EXPECT_EQ(next(1), "");
  times["b10"] = kNow - 3 * kDay;
  EXPECT_EQ(next(1), "b20");
}

TEST(OfferEligibilityTest, ABundleNeedsItsSpendingCountSessionsAndDaysSinceTheLastPurchase) {
  const PayerCustomBundle bundle{.id = "b",
                                 .minimumPurchaseAmount = 100000,
                                 .minimumPurchaseCount = 2,
                                 .minimumDaysSinceLastPurchase = 2,
                                 .minimumSessionCount = 3};
  // Each refused call misses just one of the two conditions, by the smallest step, which shows
  // that both are needed.
  EXPECT_FALSE(Payer::IsPurchaseThresholdMet(bundle, 2, 99999));
  EXPECT_FALSE(Payer::IsPurchaseThresholdMet(bundle, 1, 100000));
  EXPECT_TRUE(Payer::IsPurchaseThresholdMet(bundle, 2, 100000));
  EXPECT_FALSE(Payer::IsSessionRequirementMet(2, 3));
  // A time of 0 means that no purchase is known. It must not be read as a purchase made long ago,
  // which would pass.
  EXPECT_FALSE(Payer::IsMinimumDaysSinceLastPurchaseMet(bundle, 0, kNow));
  EXPECT_FALSE(Payer::IsMinimumDaysSinceLastPurchaseMet(bundle, kNow - kDay, kNow));
  EXPECT_TRUE(Payer::IsMinimumDaysSinceLastPurchaseMet(bundle, kNow - 2 * kDay, kNow));
  // A blank currency falls back to IRR; others are trimmed and put in capitals.
  EXPECT_EQ(Payer::NormalizeCurrency("  "), "IRR");
  EXPECT_EQ(Payer::NormalizeCurrency(" usd "), "USD");
  // A plain sum would overflow, which is undefined for signed integers, so the result stops at the
  // largest value.
  EXPECT_EQ(Payer::SafeAddTicks(std::numeric_limits<std::int64_t>::max() - 1, kDay),
            std::numeric_limits<std::int64_t>::max());
}

// Sets up a player who passes every rule of the hint pack, so that a refusal in a test comes from
// the one thing it changed.
class HintPackTest : public testing::Test {
 protected:
  HintPackTest() {
    // Shown first at 250 coins and 3 hints, two days ago, in a window of a day.
    starter = {.firstShownTimestamp = kNow - 2 * kDay,
               .firstShownWindowExpiresAt = kNow - kDay,
               .hasFirstShownResourceSnapshot = true,
               .firstShownCoinBalance = 250,
               .firstShownHintBalance = 3};
    // These games reach back 19 hours from noon: the 13 with i from 0 to 12 fall on the present
    // day, the other 7 on the day before.
    for (int i = 0; i < 20; ++i) stats.GameRecords.push_back({.completedAtUtcTicks = kNow - i * kHour});
    stats.engagementProfile.recentSessionStartUtcTicks = {kNow - kDay, kNow - kHour};
    stats.abilityUsageProfile.abilities = {{.ability = "Hint", .recentDailyUsage = {{kNow / kDay, 12}}},
                                           {.ability = "SkipLevel", .recentDailyUsage = {{kNow / kDay, 8}}}};
  }

  // The defaults of 200 coins and 2 hints are both below the 250 and 3 held when the starter was
  // first shown.
  bool Eligible(int coins = 200, int hints = 2) const {
    return Hint::IsHintPackEligible(&stats, &starter, &policy, coins, hints, 100, 0, 0, kNow);
  }

  OfferPersonalizationConfig policy{.enabled = true};
  ProductMetaData starter;
  Game::StatsSaveDataModel stats;
};

TEST_F(HintPackTest, APlayerPoorerThanAtTheStartersFirstShowingWhoLeansOnHintsGetsThePack) {
  EXPECT_TRUE(Eligible());
  // 300 coins and 3 hints pass neither the limits nor the wealth of the snapshot.
  EXPECT_FALSE(Eligible(300, 3));
  // A negative balance is refused as invalid, although it is lower than the snapshot.
  EXPECT_FALSE(Eligible(-1, 0));
  EXPECT_FALSE(Hint::IsHintPackEligible(&stats, &starter, &policy, 200, 2, 0, 0, 0, kNow));
  // A past time blocks the pack for 48 hours, with the limit itself allowed: 47 hours are too few,
  // 48 are enough. The 0 passed elsewhere blocks nothing.
  EXPECT_FALSE(Hint::IsHintPackEligible(&stats, &starter, &policy, 200, 2, 100, kNow - 47 * kHour, 0, kNow));
  EXPECT_TRUE(Hint::IsHintPackEligible(&stats, &starter, &policy, 200, 2, 100, kNow - 48 * kHour, 0, kNow));
}

TEST_F(HintPackTest, TheStartersFirstChanceMustBeOverAndUntaken) {
  // Each change alone must refuse the pack. The record is put back after each one so that they do
  // not add up, and the last check confirms that the player still qualifies.
  for (const auto& change : std::vector<std::function<void(ProductMetaData&)>>{
           [](ProductMetaData& s) { s.firstShownTimestamp = 0; }, [](ProductMetaData& s) { s.isPurchased = true; },
           [](ProductMetaData& s) { s.isQueued = true; }, [](ProductMetaData& s) { s.isPaused = true; },
           [](ProductMetaData& s) { s.isSetExpirationTime = true, s.expirationTimestamp = kNow + 1; },
           [](ProductMetaData& s) { s.hasFirstShownResourceSnapshot = false; }}) {
    ProductMetaData kept = starter;
    change(starter);
    EXPECT_FALSE(Eligible());
    starter = kept;
  }
  EXPECT_TRUE(Eligible());
}

TEST_F(HintPackTest, TheShareOfHintsIsComparedExactly) {
  // 12 hints of 20 uses is exactly 0.6.
  EXPECT_TRUE(Eligible());
  policy.minimumHintUsageShare = 0.61f;
  EXPECT_FALSE(Eligible());
  // A minimum share outside 0 to 1 is still usable: 1.5 cannot be met and -0.2 is met by all.
  // Not-a-number has to refuse, although any ordering comparison with it is false.
  policy.minimumHintUsageShare = 1.5f;
  EXPECT_FALSE(Eligible());
  policy.minimumHintUsageShare = -0.2f;
  EXPECT_TRUE(Eligible());
  policy.minimumHintUsageShare = std::nanf("");
  EXPECT_FALSE(Eligible());
}

TEST_F(HintPackTest, RecentPlayCountsFromTheFirstDayOfThePeriod) {
  policy.recentDays = 0;
  // One day: the games of today only, which are fewer than twenty.
  EXPECT_FALSE(Eligible());
  policy.recentDays = 45;
  EXPECT_TRUE(Eligible());
  // Leaves one recent session instead of two, with the games unchanged.
  stats.engagementProfile.recentSessionStartUtcTicks = {kNow - kHour};
  EXPECT_FALSE(Eligible());
  // A start of 0 counts as long past, while a start one tick in the future has not elapsed even
  // when no hours are asked for.
  EXPECT_TRUE(Hint::HasElapsed(0, 48, kNow));
  EXPECT_FALSE(Hint::HasElapsed(kNow + 1, 0, kNow));
}

}  // namespace
}  // namespace Brackenhold::Testing
