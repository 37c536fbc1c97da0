// The rules that remote configuration gives the shop's offers: one entry per product, the bundles for players who
// have paid, and the hint pack's personalisation. In this file a limit of -1 is no limit.
#pragma once

#include <string>

#include "engine/core/json.h"
#include "meta/shop/offers/offer_types.h"

namespace Brackenhold::Meta::Shop {

/// The offer and visibility rule of one product.
struct MetaData {
  std::string id;
  /// The length of one offer window.
  float hours = -1;
  bool isOneTimePurchase = false;
  SpecialOfferType specialOfferType = SpecialOfferType::None;
  int priority = 0;
  int minJourneyLevel = -1;
  int fallbackJourneyLevel = -1;
  int minSessionCount = -1;
  int requiredConsecutiveFailures = 1;
  int coinBalanceThreshold = -1;
  int retriggerCooldownDays = 0;
  int maximumLifetimeWindows = -1;
  int maxPopupImpressionsPerWindow = 1;
  bool cancelOnJourneyLevelComplete = false;
  ShopItemVisibility visibility = ShopItemVisibility::AlwaysVisible;

  LURBIN_JSON(id, hours, isOneTimePurchase, specialOfferType, priority, minJourneyLevel, fallbackJourneyLevel,
              minSessionCount, requiredConsecutiveFailures, coinBalanceThreshold, retriggerCooldownDays,
              maximumLifetimeWindows, maxPopupImpressionsPerWindow, cancelOnJourneyLevelComplete, visibility)
};

/// When a bundle is offered to a player who has paid before.
struct PayerCustomBundle {
  std::string id;
  double minimumPurchaseAmount = 0;
  int minimumPurchaseCount = 1;
  std::string currency = "IRR";
  int priority = 0;
  float durationHours = 72;
  int retriggerCooldownDays = 7;
  std::string requiredPreviousBundleId;
  int previousTierCooldownDays = 7;
  int minimumDaysSinceLastPurchase = -1;
  int minimumSessionCount = -1;
  int coinBalanceThreshold = -1;
  int hintBalanceThreshold = -1;
  int removeLetterBalanceThreshold = -1;

  LURBIN_JSON(id, minimumPurchaseAmount, minimumPurchaseCount, currency, priority, durationHours, retriggerCooldownDays,
              requiredPreviousBundleId, previousTierCooldownDays, minimumDaysSinceLastPurchase, minimumSessionCount,
              coinBalanceThreshold, hintBalanceThreshold, removeLetterBalanceThreshold)
};

/// When the hint pack is offered to a player who leans on hints.
struct OfferPersonalizationConfig {
  bool enabled = false;
  std::string hintPackId = "com.brackenhold.lurbin.customize.hintpack";
  int recentDays = 7;
  int minimumRecentGames = 20;
  int minimumRecentHintUses = 12;
  float minimumHintUsageShare = 0.6f;
  int minimumRecentSessions = 2;
  int maximumHintBalance = 2;
  int maximumCoinBalance = 300;
  int minimumHoursSincePopup = 48;
  int minimumHoursSincePurchase = 72;

  LURBIN_JSON(enabled, hintPackId, recentDays, minimumRecentGames, minimumRecentHintUses, minimumHintUsageShare,
              minimumRecentSessions, maximumHintBalance, maximumCoinBalance, minimumHoursSincePopup,
              minimumHoursSincePurchase)
};

}  // namespace Brackenhold::Meta::Shop
