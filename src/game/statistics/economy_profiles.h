// Summaries of what the player owns, buys and is offered. Times are UTC ticks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "game/records/resource_type.h"

namespace Brackenhold::Game {

// What was spent in one currency. `PurchaseProfile::Record` finds the entry by `currency`, which
// it stores trimmed and in upper case.
struct CurrencySpendingRecord {
  std::string currency;
  double amount = 0;

  LURBIN_JSON(currency, amount)
};

struct PurchaseProfile {
  int totalPurchaseCount = 0;
  double totalLifetimeSpending = 0;
  // Empty until the first purchase, and "UNKNOWN" when that came without a currency.
  std::string lastPurchaseCurrency;
  std::int64_t lastPurchaseDateUtcTicks = 0;
  double highestSinglePurchaseAmount = 0;
  std::vector<CurrencySpendingRecord> spendingByCurrency;

  void Record(double amount, std::string_view currency, std::int64_t timestampUtcTicks);
  double AveragePurchaseAmount() const;
  int DaysSinceLastPurchase() const;
  /// Purchases per 30 days.
  double PurchaseFrequency(std::int64_t installDateUtcTicks) const;

  LURBIN_JSON(totalPurchaseCount, totalLifetimeSpending, lastPurchaseCurrency, lastPurchaseDateUtcTicks,
              highestSinglePurchaseAmount, spendingByCurrency)
};

// The latest balances, never below 0 when written through `Set`. A further type needs an entry in
// `kTypes`, a field, a branch in `Set` and a name in the JSON list.
struct ResourceSnapshot {
  static constexpr ResourceType kTypes[] = {ResourceType::Coin, ResourceType::Hint, ResourceType::RemoveLetter,
                                            ResourceType::SkipLevel, ResourceType::Heart};

  int currentCoinBalance = 0;
  int currentHintCount = 0;
  int currentRemoveLetterCount = 0;
  int currentSkipLevelCount = 0;
  int currentHeartCount = 0;

  /// Ignores a type that is not among `kTypes`.
  void Set(ResourceType type, int value);

  LURBIN_JSON(currentCoinBalance, currentHintCount, currentRemoveLetterCount, currentSkipLevelCount, currentHeartCount)
};

// A new value also needs its name in the list below and a case in `OfferStateProfile::Record`.
enum class OfferLifecycleEventType { Shown, Purchased, Expired };
LURBIN_ENUM_NAMES(OfferLifecycleEventType, Shown, Purchased, Expired);

// One step in the life of an offer. `OfferStateProfile::Record` takes the cooldown from every
// event, but the tier only from `Shown`.
struct OfferStateEventData {
  OfferLifecycleEventType eventType = OfferLifecycleEventType::Shown;
  /// The name of the special offer's type, or else the product id.
  std::string offerTier;
  /// 0 means now.
  std::int64_t occurredAtUtcTicks = 0;
  // Replaces the stored end even when it is 0, which leaves no cooldown running.
  std::int64_t cooldownUntilUtcTicks = 0;
  std::string productId;
};

struct OfferStateProfile {
  // Filled when an offer is shown, and cleared when it is bought or expires.
  std::string currentOfferTier;
  std::int64_t lastOfferShownDateUtcTicks = 0;
  std::int64_t lastOfferPurchasedDateUtcTicks = 0;
  std::int64_t lastOfferExpiredDateUtcTicks = 0;
  int offerPurchaseCount = 0;
  // A stored result, which does not change by itself as time passes; `Normalize` has to run again
  // for that.
  bool offerCooldownState = false;
  std::int64_t cooldownUntilUtcTicks = 0;

  void Record(const OfferStateEventData& data);
  // The end itself is already outside the cooldown: with an end of 500, a time of 499 gives true
  // and 500 gives false.
  void Normalize(std::int64_t nowUtcTicks) { offerCooldownState = nowUtcTicks < cooldownUntilUtcTicks; }

  LURBIN_JSON(currentOfferTier, lastOfferShownDateUtcTicks, lastOfferPurchasedDateUtcTicks,
              lastOfferExpiredDateUtcTicks, offerPurchaseCount, offerCooldownState, cooldownUntilUtcTicks)
};

}  // namespace Brackenhold::Game
