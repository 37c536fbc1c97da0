// The shop's catalogue and the rules of its offers.
#pragma once

#include <string>
#include <vector>

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"
#include "meta/shop/catalog/items_response.h"
#include "meta/shop/offers/offer_config.h"
#include "meta/shop/offers/offer_types.h"

namespace Brackenhold::Pelm::Config {

using Meta::Shop::MetaData;
using Meta::Shop::OfferPersonalizationConfig;
using Meta::Shop::PayerCustomBundle;

struct ShopConfig {
  /// Starts from the offline configuration, so the shop has a catalogue before any fetch.
  ShopConfig() { ApplyOfflineDefaults(); }

  /// The text that ships for the store the app came from.
  static std::string GetOfflineShopConfig();
  void ApplyOfflineDefaults();

  /// As `FromJson`, but the offline configuration is read only when the text leaves out a member that it would fill:
  /// a stored copy names them all, and the shipped catalogue takes a good part of a millisecond to read.
  static ShopConfig Read(const Json& json, const JsonOptions& options);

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

 private:
  struct WithoutOfflineDefaults {};
  explicit ShopConfig(WithoutOfflineDefaults /*unused*/) {}
};

inline constexpr ConfigKey ShopConfigRemoteConfigKey{
    .name = "shop_config", .label = "ShopConfig", .fill = kReplaceJson, .stored = kReplaceJson};
using ShopConfigPrefs = ConfigCache<ShopConfig, ShopConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
