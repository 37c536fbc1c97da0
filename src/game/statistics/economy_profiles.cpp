/*
 * Folds purchases, balances and offer events into running summaries. The recording methods update
 * totals and latest values in place, and averages and rates are worked out from these on request.
 */
#include "game/statistics/economy_profiles.h"

#include <algorithm>

#include "engine/core/text.h"
#include "game/statistics/stats_time.h"
#include "game/statistics/tally.h"

namespace Brackenhold::Game {

void PurchaseProfile::Record(double amount, std::string_view currency, std::int64_t timestampUtcTicks) {
  // A negative amount counts as 0, but the purchase itself is still counted.
  const double paid = std::max(0.0, amount);
  ++totalPurchaseCount;
  totalLifetimeSpending += paid;
  highestSinglePurchaseAmount = std::max(highestSinglePurchaseAmount, paid);
  // Cleaned up before it serves as the key below, so " usd " and "USD" share one entry and blank
  // names gather under "UNKNOWN".
  lastPurchaseCurrency = Text::IsBlank(currency) ? "UNKNOWN" : Text::ToUpper(Text::Trim(currency));
  lastPurchaseDateUtcTicks = timestampUtcTicks;
  Tally::EntryFor(spendingByCurrency, &CurrencySpendingRecord::currency, lastPurchaseCurrency).amount += paid;
}

double PurchaseProfile::AveragePurchaseAmount() const {
  return Tally::Ratio(totalLifetimeSpending, totalPurchaseCount);
}

int PurchaseProfile::DaysSinceLastPurchase() const { return StatsTime::DaysSince(lastPurchaseDateUtcTicks); }

double PurchaseProfile::PurchaseFrequency(std::int64_t installDateUtcTicks) const {
  // 3 purchases in 10 days give 3 * 30 / 10 = 9. An install less than a day old counts as one full
  // day, which also rules out a division by 0.
  return totalPurchaseCount * 30.0 /
         std::max(1.0, StatsTime::DaysBetweenPrecise(installDateUtcTicks, StatsTime::Now()));
}

void ResourceSnapshot::Set(ResourceType type, int value) {
  const int balance = std::max(0, value);
  if (type == ResourceType::Coin) currentCoinBalance = balance;
  if (type == ResourceType::Heart) currentHeartCount = balance;
  if (type == ResourceType::Hint) currentHintCount = balance;
  if (type == ResourceType::RemoveLetter) currentRemoveLetterCount = balance;
  if (type == ResourceType::SkipLevel) currentSkipLevelCount = balance;
}

void OfferStateProfile::Record(const OfferStateEventData& data) {
  const std::int64_t at = data.occurredAtUtcTicks < 1 ? StatsTime::Now() : data.occurredAtUtcTicks;
  cooldownUntilUtcTicks = data.cooldownUntilUtcTicks;
  // Has to follow the new cooldown end, which it compares with the time of the event.
  Normalize(at);
  switch (data.eventType) {
    case OfferLifecycleEventType::Shown:
      currentOfferTier = data.offerTier;
      lastOfferShownDateUtcTicks = at;
      break;
    case OfferLifecycleEventType::Purchased:
      currentOfferTier.clear();
      lastOfferPurchasedDateUtcTicks = at;
      ++offerPurchaseCount;
      break;
    case OfferLifecycleEventType::Expired:
      currentOfferTier.clear();
      lastOfferExpiredDateUtcTicks = at;
      break;
  }
}

}  // namespace Brackenhold::Game
