// The balances as the backend last gave them. There is one set on the device, not one for each player.
#pragma once

#include <string>
#include <vector>

#include "backend/data/economy/economy_items.h"

namespace Brackenhold::Pelm::Economy::EconomyPrefs {

std::string VirtualCurrenciesKey();
std::string InventoryItemsKey();

/// An unreadable list counts as empty.
std::vector<UserVirtualCurrency> VirtualCurrencies();
std::vector<UserInventoryItem> InventoryItems();

void SetVirtualCurrencies(const std::vector<UserVirtualCurrency>& currencies);
void SetInventoryItems(const std::vector<UserInventoryItem>& items);

/// Replaces the record of the same identifier, or adds this one at the end.
void SetVirtualCurrency(const UserVirtualCurrency& currency);
void SetInventoryItem(const UserInventoryItem& item);

}  // namespace Brackenhold::Pelm::Economy::EconomyPrefs
