// The shop's catalogue as remote configuration delivers it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/data/economy/economy_items.h"
#include "engine/core/json.h"
#include "engine/core/text.h"

namespace Brackenhold::Meta::Shop {

struct PriceModel {
  std::string currency;
  /// A decimal number, kept as text so that "290000.00000" keeps its scale.
  std::string amount = "0";

  void MapJson(JsonMapper& json) {
    json.Fields("currency, amount", currency, amount);
    if (json.IsReading() && !Text::ParseDouble(amount)) throw JsonError("amount: expected a number");
  }
};

/// A payout that is neither a currency nor an inventory item.
struct NormalItem {
  int Quantity = 0;

  LURBIN_JSON(Quantity)
};

/// `Name` is the payout's kind.
struct InventoryItem : Pelm::Economy::InventoryItem {
  int Quantity = 0;

  LURBIN_JSON_DERIVED(Pelm::Economy::InventoryItem, Quantity)
};

struct VirtualCurrencyItem : Pelm::Economy::VirtualCurrency {
  int Quantity = 0;

  LURBIN_JSON_DERIVED(Pelm::Economy::VirtualCurrency, Quantity)
};

struct Item {
  struct Localization {
    std::string title;
    std::string description;
    std::string tagline;
    /// A language code such as "fa".
    std::string language;

    LURBIN_JSON(title, description, tagline, language)
  };

  std::string name;
  std::string sku;
  std::string description;
  bool enabled = false;
  bool vat_included = false;
  bool vat_free = false;
  std::optional<PriceModel> price_model;
  std::vector<Localization> localizations;
  std::optional<NormalItem> normal_item;
  std::vector<InventoryItem> inventory_items;
  std::vector<VirtualCurrencyItem> virtual_currencies;

  LURBIN_JSON(name, sku, description, enabled, vat_included, vat_free, price_model, localizations, normal_item,
              inventory_items, virtual_currencies)
};

struct ItemsResponse {
  /// In display order.
  std::vector<Item> items;

  LURBIN_JSON(items)
};

}  // namespace Brackenhold::Meta::Shop
