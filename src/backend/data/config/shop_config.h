// The shop's catalogue and the rules of its offers.
#pragma once

#include <string>
#include <vector>

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"
#include "meta/shop/catalog/items_response.h"
#include "meta/shop/offers/offer_types.h"

namespace Brackenhold::Pelm::Config {

/// The offer and visibility rule of one product. In this file a limit of -1 is no limit.
struct MetaData {
  std::string id;
  /// The length of one offer window.
  float hours = -1;
  bool isOneTimePurchase = false;
  Meta::Shop::SpecialOfferType specialOfferType = Meta::Shop::SpecialOfferType::None;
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
  Meta::Shop::ShopItemVisibility visibility = Meta::Shop::ShopItemVisibility::AlwaysVisible;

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

struct ShopConfig {
  /// Starts from the offline configuration, so the shop has a catalogue before any fetch.
  ShopConfig() { ApplyOfflineDefaults(); }

  /// The text that ships for the store the app came from.
  static std::string GetOfflineShopConfig();
  void ApplyOfflineDefaults();

  bool trackRevenueWithAnalytics = false;
  std::string sdk = "Default";
  bool enable = false;
  Meta::Shop::ShopUiLayoutVariant shopUiLayout = Meta::Shop::ShopUiLayoutVariant::Redesigned;
  Meta::Shop::ItemsResponse catalog;
  /// Whether the catalogue's prices replace those that the store reports.
  bool overridePricesAndCurrencies = false;
  std::vector<MetaData> metaData;
  Meta::Shop::ShopExtraDisplayMode extraDisplayMode = Meta::Shop::ShopExtraDisplayMode::UnlockByEligibility;
  int countPurchaseToShowExtra = 1;
  int minLevelJourneyToShowExtra = -1;
  std::vector<PayerCustomBundle> payerCustomBundles;
  OfferPersonalizationConfig offerPersonalization;

  LURBIN_JSON(trackRevenueWithAnalytics, sdk, enable, shopUiLayout, catalog, overridePricesAndCurrencies, metaData,
              extraDisplayMode, countPurchaseToShowExtra, minLevelJourneyToShowExtra, payerCustomBundles,
              offerPersonalization)
};

inline constexpr ConfigKey ShopConfigRemoteConfigKey{
    .name = "shop_config", .label = "ShopConfig", .fill = kReplaceJson, .stored = kReplaceJson};
using ShopConfigPrefs = ConfigCache<ShopConfig, ShopConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
