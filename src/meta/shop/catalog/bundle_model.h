// A product as the shop's screens show it: the store's product with its card kind, icon and window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/render/sprite.h"
#include "meta/shop/catalog/product_model.h"

namespace Brackenhold::Meta::Shop {

/// The kind of card that shows a product.
enum class BundleType { None, NormalCoinPack, SpecialBundle, NormalBundlePack, NoAds };
LURBIN_ENUM_NAMES(BundleType, None, NormalCoinPack, SpecialBundle, NormalBundlePack, NoAds);

struct BundleModel {
  BundleModel() = default;
  BundleModel(const ProductModel& product, Sprite bundleIcon);

  std::string id;
  std::string title;
  std::string description;
  std::vector<Localozation> localizations;
  std::string price;
  std::string currency;
  bool isAvailable = false;
  ProductType type = ProductType::Consumable;
  std::vector<Payouts> payouts;
  bool isOneTimePurchase = false;
  bool isPayerCustomBundle = false;
  /// UTC ticks of the end of the product's current window; 0 when it has none.
  std::int64_t expirationTimestamp = 0;
  bool isPurchased = false;
  bool isExpired = false;
  Sprite icon;
  BundleType bundleType = BundleType::None;

  double PriceValue() const;
  std::string GetLocalizationTitle(std::string_view locale) const;
  std::string GetLocalizationDescription(std::string_view locale) const;
  std::string GetLocalizationProductPromotion(std::string_view locale) const;
};

/// The products that the shop shows, in order.
struct ShopItemsModel {
  std::vector<BundleModel> Items;
};

namespace ProductModelAdopter {

/// One bundle without an icon per product, in order.
std::vector<BundleModel> Adopt(const std::vector<ProductModel>& productModels);

}  // namespace ProductModelAdopter

}  // namespace Brackenhold::Meta::Shop
