// The currencies and inventory items that the backend defines.
#pragma once

#include <string>

#include "engine/core/json.h"

namespace Brackenhold::Pelm::Economy {

struct EconomyItem {
  std::string Identifier;
  std::string Name;

  LURBIN_JSON(Identifier, Name)
};

struct VirtualCurrency : EconomyItem {};
struct InventoryItem : EconomyItem {};

}  // namespace Brackenhold::Pelm::Economy
