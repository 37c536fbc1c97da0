// Whether a special offer may open: pure rules over what the shop gathers (balances, records, configuration, time).
// Times are UTC ticks, and sums of a time and a duration hold at the largest tick.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/statistics/stats_save_data_model.h"
#include "meta/shop/offers/offer_config.h"
#include "meta/shop/purchases/product_meta_data.h"

namespace Brackenhold::Meta::Shop {

/// The starter's level, the rescue, and the session count.
namespace SpecialOfferEligibility {

bool IsStarterTriggerLevelReached(int journeyLevel, int fallbackJourneyLevel);
bool IsRescueTriggerEligible(int journeyLevel, int minimumJourneyLevel, int consecutiveFailures,
                             int requiredConsecutiveFailures, int coinBalance, int coinBalanceThreshold,
                             bool hasRescueBlockingHelp);
bool IsSessionCountReached(int sessionCount, int minimumSessionCount);
/// Hints or remove-letters left make a rescue needless.
bool HasRescueBlockingHelp(int hintBalance, int removeLetterBalance);

}  // namespace SpecialOfferEligibility

/// Which bundle a player who has bought before may be offered next.
namespace PayerCustomBundleEligibility {

using Bundles = std::vector<PayerCustomBundle>;

/// None unless the player has bought; the tiers go by priority, lowest first.
const PayerCustomBundle* GetNextEligibleBundle(
    const Bundles* configuredBundles, int completedPurchaseCount,
    const std::function<double(const std::string&)>& getTotalPurchaseAmount, int sessionCount, int coinBalance,
    int hintBalance, int removeLetterBalance, const std::function<int(const std::string&)>& getBundleCoinPayout,
    const std::function<bool(const std::string&)>& isBundlePurchased,
    const std::function<std::int64_t(const std::string&)>& getBundlePurchaseTimestamp,
    std::int64_t lastCompletedPurchaseTimestamp, std::int64_t nowTicks);
/// It has an id and a duration.
bool IsConfiguredBundle(const PayerCustomBundle* bundle);
bool IsConfiguredBundle(std::string_view productId, const Bundles* bundles);
bool HasConfiguredBundles(const Bundles* bundles);
bool IsSelectedBundle(std::string_view productId, const PayerCustomBundle* selectedBundle);
/// Trimmed and upper case; "IRR" for a blank one.
std::string NormalizeCurrency(std::string_view currency);
bool IsPurchaseThresholdMet(const PayerCustomBundle& bundle, int completedPurchaseCount, double totalPurchaseAmount);
bool IsSessionRequirementMet(int sessionCount, int minimumSessionCount);
bool IsMinimumDaysSinceLastPurchaseMet(const PayerCustomBundle& bundle, std::int64_t lastCompletedPurchaseTimestamp,
                                       std::int64_t nowTicks);
bool IsResourceRequirementMet(const PayerCustomBundle& bundle, int coinBalance, int hintBalance,
                              int removeLetterBalance, int bundleCoinPayout);
/// The coin balance below which the percentage of the payout lies; -1 when there is none.
int GetCoinBalanceThreshold(int bundleCoinPayout, int percentage);
/// Empty for the first tier.
std::string GetPreviousTierId(const PayerCustomBundle& bundle, const Bundles& orderedBundles);
bool IsPreviousTierRequirementMet(const PayerCustomBundle& bundle, const Bundles& orderedBundles,
                                  const std::function<bool(const std::string&)>& isBundlePurchased,
                                  const std::function<std::int64_t(const std::string&)>& getBundlePurchaseTimestamp,
                                  std::int64_t nowTicks);
std::int64_t SafeAddTicks(std::int64_t timestamp, std::int64_t ticks);

}  // namespace PayerCustomBundleEligibility

/// Whether the hint pack fits the player now.
namespace PersonalizedOfferEligibility {

bool HasCurrentNeed(const OfferPersonalizationConfig* config, int coins, int hints);
/// The starter was shown and its first window has ended, untaken.
bool HasFirstOpportunityEnded(const ProductMetaData* starter, std::int64_t now);
/// As `HasFirstOpportunityEnded`, with no starter window running.
bool HasCompletedStarterOpportunity(const ProductMetaData* starter, std::int64_t now);
/// True for a time that never came (below 1).
bool HasElapsed(std::int64_t timestamp, int hours, std::int64_t now);
bool IsHintPackEligible(const Game::StatsSaveDataModel* stats, const ProductMetaData* starter,
                        const OfferPersonalizationConfig* policy, int coins, int hints, int hintCoinCost,
                        std::int64_t lastPopup, std::int64_t lastPurchase, std::int64_t now);

}  // namespace PersonalizedOfferEligibility

}  // namespace Brackenhold::Meta::Shop
