/*
 * Decides whether special offers, payers' bundles and the hint pack may open, purely from the
 * values passed in: nothing here keeps state or reads the clock. For payers,
 * `GetNextEligibleBundle` sorts the configured bundles and returns the first that passes all its
 * tests. For the hint pack, `IsHintPackEligible` checks the starter offer and the waiting times
 * first, and counts recent play last. Times are ticks, and a timestamp below 1 means that nothing
 * was recorded: the payers' waiting rules then refuse, while `HasElapsed` accepts.
 */
#include "meta/shop/services/offers/offer_eligibility.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/date_time.h"
#include "engine/core/text.h"

namespace Brackenhold::Meta::Shop {
namespace {

constexpr std::int64_t kDay = TimeSpan::kTicksPerDay;
constexpr std::int64_t kHour = TimeSpan::kTicksPerHour;

std::int64_t Days(int days) { return PayerCustomBundleEligibility::SafeAddTicks(0, std::int64_t{days} * kDay); }

/// `value` as an exact decimal: digits over a power of ten.
struct Decimal {
  // The value is `digits / scale`; a whole number keeps a scale of 1.
  __int128 digits = 0;
  __int128 scale = 1;
};

/// The decimal of the float's shortest text, as the configuration wrote it.
Decimal ExactDecimal(float value) {
  // `value` must be finite and not negative, because every character except the point is read as a
  // digit.
  char text[64];
  const auto end = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed).ptr;
  Decimal decimal;
  bool fraction = false;
  for (const char* c = text; c != end; ++c) {
    if (*c == '.') {
      fraction = true;
    } else {
      // For "0.35" the digits grow 0, 3, 35 while the scale goes 1, 10, 100.
      decimal.digits = decimal.digits * 10 + (*c - '0');
      if (fraction) decimal.scale *= 10;
    }
  }
  return decimal;
}

}  // namespace

bool SpecialOfferEligibility::IsStarterTriggerLevelReached(int journeyLevel, int fallbackJourneyLevel) {
  return journeyLevel >= std::max(0, fallbackJourneyLevel);
}

bool SpecialOfferEligibility::IsRescueTriggerEligible(int journeyLevel, int minimumJourneyLevel,
                                                      int consecutiveFailures, int requiredConsecutiveFailures,
                                                      int coinBalance, int coinBalanceThreshold,
                                                      bool hasRescueBlockingHelp) {
  // A rescue without a coin threshold never opens.
  if (coinBalanceThreshold < 1) return false;
  if (journeyLevel < std::max(0, minimumJourneyLevel)) return false;
  // A configured 0 still asks for one failure.
  if (consecutiveFailures < std::max(1, requiredConsecutiveFailures)) return false;
  // The balance must be strictly below: with a threshold of 100, 99 coins open the rescue and 100
  // do not.
  return coinBalance < coinBalanceThreshold && !hasRescueBlockingHelp;
}

bool SpecialOfferEligibility::IsSessionCountReached(int sessionCount, int minimumSessionCount) {
  // A minimum below 1 switches the rule off.
  return minimumSessionCount < 1 || sessionCount >= minimumSessionCount;
}

bool SpecialOfferEligibility::HasRescueBlockingHelp(int hintBalance, int removeLetterBalance) {
  // A single hint or letter removal left is enough to block the rescue.
  return hintBalance > 0 || removeLetterBalance > 0;
}

namespace PayerCustomBundleEligibility {

// Returns null when no bundle passes. The result points into `configuredBundles`, so it is valid
// only as long as that list is neither changed nor destroyed.
const PayerCustomBundle* GetNextEligibleBundle(
    const Bundles* configuredBundles, int completedPurchaseCount,
    const std::function<double(const std::string&)>& getTotalPurchaseAmount, int sessionCount, int coinBalance,
    int hintBalance, int removeLetterBalance, const std::function<int(const std::string&)>& getBundleCoinPayout,
    const std::function<bool(const std::string&)>& isBundlePurchased,
    const std::function<std::int64_t(const std::string&)>& getBundlePurchaseTimestamp,
    std::int64_t lastCompletedPurchaseTimestamp, std::int64_t nowTicks) {
  if (!getTotalPurchaseAmount || !getBundleCoinPayout || !isBundlePurchased || !getBundlePurchaseTimestamp)
    return nullptr;
  // Only players who have bought get these bundles.
  if (completedPurchaseCount <= 0 || !HasConfiguredBundles(configuredBundles)) return nullptr;

  std::vector<const PayerCustomBundle*> order;
  for (const PayerCustomBundle& bundle : *configuredBundles) {
    if (IsConfiguredBundle(&bundle)) order.push_back(&bundle);
  }
  // The lowest priority value comes first, ties go by id without regard to case, and the stable
  // sort keeps the configured order for what is still equal. This order also defines the tiers, so
  // changing it changes which bundle must be bought before which.
  std::ranges::stable_sort(order, [](const PayerCustomBundle* a, const PayerCustomBundle* b) {
    if (a->priority != b->priority) return a->priority < b->priority;
    return Text::CompareIgnoreCase(a->id, b->id) < 0;
  });
  // Copies, for the tier lookup only. The loop goes over the pointers instead, so that the
  // returned bundle is the caller's and not one of this local list.
  Bundles ordered;
  for (const PayerCustomBundle* bundle : order) ordered.push_back(*bundle);

  for (const PayerCustomBundle* bundle : order) {
    // The purchase test stands first, so a bundle already bought is passed over without the
    // further lookups, and the next one gets its turn.
    const bool eligible =
        !isBundlePurchased(bundle->id) &&
        IsPurchaseThresholdMet(*bundle, completedPurchaseCount,
                               getTotalPurchaseAmount(NormalizeCurrency(bundle->currency))) &&
        IsSessionRequirementMet(sessionCount, bundle->minimumSessionCount) &&
        IsMinimumDaysSinceLastPurchaseMet(*bundle, lastCompletedPurchaseTimestamp, nowTicks) &&
        IsResourceRequirementMet(*bundle, coinBalance, hintBalance, removeLetterBalance,
                                 getBundleCoinPayout(bundle->id)) &&
        IsPreviousTierRequirementMet(*bundle, ordered, isBundlePurchased, getBundlePurchaseTimestamp, nowTicks);
    if (eligible) return bundle;
  }
  return nullptr;
}

bool IsConfiguredBundle(const PayerCustomBundle* bundle) {
  return bundle && !Text::IsBlank(bundle->id) && bundle->durationHours > 0;
}

bool IsConfiguredBundle(std::string_view productId, const Bundles* bundles) {
  if (Text::IsBlank(productId) || !bundles) return false;
  // The entry must itself be usable: a matching id with a duration of 0 hours does not count.
  return std::ranges::any_of(*bundles, [productId](const PayerCustomBundle& bundle) {
    return IsConfiguredBundle(&bundle) && Text::EqualsIgnoreCase(bundle.id, productId);
  });
}

bool HasConfiguredBundles(const Bundles* bundles) {
  return bundles && std::ranges::any_of(*bundles, [](const PayerCustomBundle& b) { return IsConfiguredBundle(&b); });
}

bool IsSelectedBundle(std::string_view productId, const PayerCustomBundle* selectedBundle) {
  return selectedBundle && !Text::IsBlank(productId) && Text::EqualsIgnoreCase(productId, selectedBundle->id);
}

// Gives the purchase totals one spelling to be looked up by: " usd " becomes "USD", and a blank
// currency becomes "IRR".
std::string NormalizeCurrency(std::string_view currency) {
  return Text::IsBlank(currency) ? "IRR" : Text::ToUpper(Text::Trim(currency));
}

// Both minimums must be met, and one of 0 or less is switched off. With both off, a single
// completed purchase is enough.
bool IsPurchaseThresholdMet(const PayerCustomBundle& bundle, int completedPurchaseCount, double totalPurchaseAmount) {
  if (!IsConfiguredBundle(&bundle) || completedPurchaseCount <= 0) return false;
  const bool amountMet =
      bundle.minimumPurchaseAmount <= 0 || std::max(0.0, totalPurchaseAmount) >= bundle.minimumPurchaseAmount;
  const bool countMet = bundle.minimumPurchaseCount <= 0 || completedPurchaseCount >= bundle.minimumPurchaseCount;
  return amountMet && countMet;
}

bool IsSessionRequirementMet(int sessionCount, int minimumSessionCount) {
  return minimumSessionCount < 1 || std::max(0, sessionCount) >= minimumSessionCount;
}

bool IsMinimumDaysSinceLastPurchaseMet(const PayerCustomBundle& bundle, std::int64_t lastCompletedPurchaseTimestamp,
                                       std::int64_t nowTicks) {
  if (!IsConfiguredBundle(&bundle)) return false;
  if (bundle.minimumDaysSinceLastPurchase < 1) return true;
  // A required wait can't be proven without a known purchase time, so it counts as not met.
  if (lastCompletedPurchaseTimestamp <= 0) return false;
  return nowTicks >= SafeAddTicks(lastCompletedPurchaseTimestamp, Days(bundle.minimumDaysSinceLastPurchase));
}

// Each threshold in use must be undercut, and one of 0 or less is not in use. A bundle with none
// in use is refused, so it needs at least one to open.
bool IsResourceRequirementMet(const PayerCustomBundle& bundle, int coinBalance, int hintBalance,
                              int removeLetterBalance, int bundleCoinPayout) {
  if (!IsConfiguredBundle(&bundle)) return false;
  const bool coinsUsed = bundle.coinBalanceThreshold > 0;
  const bool hintsUsed = bundle.hintBalanceThreshold >= 1;
  const bool lettersUsed = bundle.removeLetterBalanceThreshold >= 1;
  if (coinsUsed) {
    // The coin threshold is a percentage of the bundle's own payout: 20 with a payout of 5000
    // gives 1000, so 999 coins pass and 1000 do not.
    const int threshold = GetCoinBalanceThreshold(bundleCoinPayout, bundle.coinBalanceThreshold);
    if (threshold < 1 || std::max(0, coinBalance) >= threshold) return false;
  }
  if (hintsUsed && std::max(0, hintBalance) >= bundle.hintBalanceThreshold) return false;
  if (lettersUsed && std::max(0, removeLetterBalance) >= bundle.removeLetterBalanceThreshold) return false;
  return coinsUsed || hintsUsed || lettersUsed;
}

int GetCoinBalanceThreshold(int bundleCoinPayout, int percentage) {
  // The caller refuses any threshold below 1, so -1 closes the bundle.
  if (bundleCoinPayout < 1 || percentage < 1 || percentage > 100) return -1;
  // Multiplied in 64 bits, since a hundred times the payout may not fit an int. It rounds down: 1%
  // of 50 gives 0, which the caller refuses too.
  return static_cast<int>(std::int64_t{percentage} * bundleCoinPayout / 100);
}

// A configured predecessor wins; otherwise it is the neighbour before in the sorted list. In A, B,
// C the predecessor of C is B, and A has none, which gives an empty string.
std::string GetPreviousTierId(const PayerCustomBundle& bundle, const Bundles& orderedBundles) {
  if (!Text::IsBlank(bundle.requiredPreviousBundleId)) return bundle.requiredPreviousBundleId;
  for (size_t i = 0; i < orderedBundles.size(); ++i) {
    if (orderedBundles[i].id == bundle.id) return i == 0 ? "" : orderedBundles[i - 1].id;
  }
  return "";
}

bool IsPreviousTierRequirementMet(const PayerCustomBundle& bundle, const Bundles& orderedBundles,
                                  const std::function<bool(const std::string&)>& isBundlePurchased,
                                  const std::function<std::int64_t(const std::string&)>& getBundlePurchaseTimestamp,
                                  std::int64_t nowTicks) {
  const std::string previous = GetPreviousTierId(bundle, orderedBundles);
  if (Text::IsBlank(previous)) return true;
  if (!isBundlePurchased(previous)) return false;
  if (bundle.previousTierCooldownDays < 1) return true;
  const std::int64_t bought = getBundlePurchaseTimestamp(previous);
  // An unknown purchase time fails only here, where a cooldown is set; without one, owning the
  // previous tier is enough.
  return bought > 0 && nowTicks >= SafeAddTicks(bought, Days(bundle.previousTierCooldownDays));
}

// Adds without overflowing, testing the limits by subtraction first. A sum too large becomes the
// maximum, so a wait that long does not end; a sum too small leaves the timestamp as it was.
std::int64_t SafeAddTicks(std::int64_t timestamp, std::int64_t ticks) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  if (ticks > 0 && timestamp > kMax - ticks) return kMax;
  if (ticks < 0 && timestamp < std::numeric_limits<std::int64_t>::min() - ticks) return timestamp;
  return timestamp + ticks;
}

}  // namespace PayerCustomBundleEligibility

namespace PersonalizedOfferEligibility {

// Both ceilings are inclusive. A negative balance is refused here, not counted as 0 as in the
// payers' rules.
bool HasCurrentNeed(const OfferPersonalizationConfig* config, int coins, int hints) {
  return config && coins >= 0 && hints >= 0 && coins <= config->maximumCoinBalance &&
         hints <= config->maximumHintBalance;
}

// True once the starter's first window has run out unbought; a window that ends exactly now has
// ended. A first showing later than `now` is refused.
bool HasFirstOpportunityEnded(const ProductMetaData* starter, std::int64_t now) {
  return starter && !starter->isPurchased && starter->firstShownTimestamp >= 1 && starter->firstShownTimestamp <= now &&
         starter->firstShownWindowExpiresAt > 0 && starter->firstShownWindowExpiresAt <= now;
}

// Beyond the first window, the starter must not be waiting, paused or still running towards a
// later expiration.
bool HasCompletedStarterOpportunity(const ProductMetaData* starter, std::int64_t now) {
  if (!HasFirstOpportunityEnded(starter, now) || starter->isQueued || starter->isPaused) return false;
  return !starter->isSetExpirationTime || starter->expirationTimestamp <= now;
}

bool HasElapsed(std::int64_t timestamp, int hours, std::int64_t now) {
  if (timestamp < 1) return true;
  // A timestamp in the future has not elapsed, even with 0 hours to wait.
  return now >= timestamp &&
         now >= PayerCustomBundleEligibility::SafeAddTicks(timestamp, std::int64_t{std::max(0, hours)} * kHour);
}

bool IsHintPackEligible(const Game::StatsSaveDataModel* stats, const ProductMetaData* starter,
                        const OfferPersonalizationConfig* policy, int coins, int hints, int hintCoinCost,
                        std::int64_t lastPopup, std::int64_t lastPurchase, std::int64_t now) {
  if (!policy || !policy->enabled || !stats || hintCoinCost <= 0) return false;
  if (!HasCompletedStarterOpportunity(starter, now) || !starter->hasFirstShownResourceSnapshot) return false;
  if (coins < 0 || hints < 0 || coins > policy->maximumCoinBalance || hints > policy->maximumHintBalance) return false;
  if (!HasElapsed(lastPopup, policy->minimumHoursSincePopup, now)) return false;
  if (!HasElapsed(lastPurchase, policy->minimumHoursSincePurchase, now)) return false;

  // The player must be poorer now than when the starter was first shown, and so must the need's ceiling.
  const auto wealth = [hintCoinCost](std::int64_t c, std::int64_t h) { return hintCoinCost * h + c; };
  // Hints are valued at their coin price. At 100 coins a hint, a starter first shown at 500 coins
  // and 3 hints gives 800; ceilings of 200 coins and 2 hints give 400, which is below it and
  // passes.
  const std::int64_t snapshot = wealth(starter->firstShownCoinBalance, starter->firstShownHintBalance);
  if (wealth(policy->maximumCoinBalance, policy->maximumHintBalance) >= snapshot) return false;
  if (wealth(coins, hints) >= snapshot) return false;

  const int days = std::clamp(policy->recentDays, 1, 30);
  const std::int64_t today = now / kDay;
  // Today is one of the days: with 7 days and today numbered 100, the oldest is 94.
  const std::int64_t oldestDay = today - days + 1;

  // Games count from a UTC midnight, sessions over a rolling window.
  const auto games = std::ranges::count_if(stats->GameRecords, [&](const Game::GameRecord& game) {
    return game.completedAtUtcTicks > 0 && game.completedAtUtcTicks >= oldestDay * kDay &&
           game.completedAtUtcTicks <= now;
  });
  const auto& starts = stats->engagementProfile.recentSessionStartUtcTicks;
  // With 7 days at noon, sessions reach back to noon seven days ago, but games only to the
  // midnight that began the day six days ago. Starts later than `now` are left out.
  const auto sessions = std::ranges::count_if(
      starts, [&](std::int64_t start) { return start > 0 && start >= now - days * kDay && start <= now; });
  if (games < std::max(1, policy->minimumRecentGames) || sessions < std::max(1, policy->minimumRecentSessions))
    return false;

  std::int64_t totalUses = 0;
  std::int64_t hintUses = 0;
  for (const Game::AbilityUsageRecord& record : stats->abilityUsageProfile.abilities) {
    const bool isHint = record.ability == "Hint";
    // Other abilities are skipped altogether, so they don't lower the hints' share.
    if (!isHint && record.ability != "RemoveLetter" && record.ability != "SkipLevel") continue;
    std::int64_t uses = 0;
    for (const Game::DailyCountRecord& day : record.recentDailyUsage) {
      if (day.utcDayNumber >= oldestDay && day.utcDayNumber <= today) uses += std::max(0, day.count);
    }
    totalUses += uses;
    if (isHint) hintUses += uses;
  }

  // Must come before the clamp, which lets a NaN through to `ExactDecimal`, where its letters
  // would be read as digits.
  if (!std::isfinite(policy->minimumHintUsageShare)) return false;
  const Decimal share = ExactDecimal(std::clamp(policy->minimumHintUsageShare, 0.0f, 1.0f));
  // Multiplied across in whole numbers, so that a share exactly at the minimum passes. For 0.6 and
  // 6 hints of 10 uses, 6 * 10 >= 10 * 6 holds, whereas the float nearest to 0.6 lies slightly
  // above it and would refuse.
  return hintUses >= std::max(1, policy->minimumRecentHintUses) && totalUses >= 1 &&
         hintUses * share.scale >= totalUses * share.digits;
}

}  // namespace PersonalizedOfferEligibility

}  // namespace Brackenhold::Meta::Shop
