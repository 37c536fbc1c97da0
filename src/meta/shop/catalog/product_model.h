// A product of the catalogue as the shop hands it to the store and gets it back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/render/sprite.h"

namespace Brackenhold::Meta::Shop {

enum class ProductType { Consumable, NonConsumable, Subscription };
LURBIN_ENUM_NAMES(ProductType, Consumable, NonConsumable, Subscription);

enum class PayoutType { Currency, Item, Resource, Other };
LURBIN_ENUM_NAMES(PayoutType, Currency, Item, Resource, Other);

/// The texts of a product in one language.
struct Localozation {
  /// A code such as "en" or "fa".
  std::string language;
  std::string title;
  std::string description;
  /// The catalogue's tagline; may be empty.
  std::string productPromotion;
};

/// One thing that a product gives.
struct Payouts {
  /// Hours for an unlimited heart period.
  int quantity = 0;
  PayoutType payoutType = PayoutType::Currency;
  /// None for `Other`.
  Sprite icon;
  /// A `ShopCatalogType` name; empty for `Other`.
  std::string subType;
};

namespace ProductTexts {

/// The texts of `code`, else the first ones after `warning` (a pattern of the id and the code); none when there is no
/// code or no text at all.
const Localozation* Find(std::string_view id, const std::vector<Localozation>& localizations, std::string_view code,
                         std::string_view warning);
/// `price` as a number, or 0 after `error` (a pattern of the price and the id).
double ReadPrice(std::string_view price, std::string_view id, std::string_view error);

}  // namespace ProductTexts

struct ProductModel {
  std::string id;
  std::string title;
  std::string description;
  /// The amount as the catalogue wrote it, in the invariant culture.
  std::string price;
  std::string currency;
  bool isAvailable = false;
  ProductType type = ProductType::Consumable;
  std::vector<Localozation> localizations;
  std::vector<Payouts> payouts;

  double PriceValue() const;
  std::string GetLocalizationTitle(std::string_view language) const;
  std::string GetLocalizationDescription(std::string_view language) const;
  std::string GetLocalizationProductPromotion(std::string_view language) const;
};

/// What the shop hands to the store.
struct ProductCatalog {
  std::vector<ProductModel> models;
};

}  // namespace Brackenhold::Meta::Shop
