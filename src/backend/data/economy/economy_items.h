// The currencies and inventory items that the backend defines, and a player's balances of them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"

namespace Brackenhold::Pelm::Economy {

struct EconomyItem {
  std::string Identifier;
  std::string Name;

  LURBIN_JSON(Identifier, Name)
};

struct VirtualCurrency : EconomyItem {};
struct InventoryItem : EconomyItem {};

/// Reads a balance, which the backend may hold in more than 32 bits, as a fraction or as a text. Throws `JsonError`.
int ReadClampedInt(const Json& json);

template <class Definition>
struct WithBalance : Definition {
  int Balance = 0;

  void MapJson(JsonMapper& json) {
    Definition::MapJson(json);
    Json balance = Balance;
    json.Field("Balance", balance);
    if (json.IsReading()) Balance = ReadClampedInt(balance);
  }
};

using UserVirtualCurrency = WithBalance<VirtualCurrency>;
using UserInventoryItem = WithBalance<InventoryItem>;

struct EconomySummarySuccess {
  std::vector<UserVirtualCurrency> virtual_currencies;
  std::vector<UserInventoryItem> inventory_items;

  LURBIN_JSON(virtual_currencies, inventory_items)
};

}  // namespace Brackenhold::Pelm::Economy
