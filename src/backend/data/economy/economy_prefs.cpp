#include "backend/data/economy/economy_prefs.h"

#include <fmt/format.h>

#include <algorithm>

#include "backend/core/user/user_prefs.h"
#include "engine/storage/prefs.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::Economy::EconomyPrefs {
namespace {

/// `warning` takes the reader's error.
template <class Record>
std::vector<Record> Read(const std::string& key, fmt::format_string<const char*> warning) {
  const std::string text = Prefs::GetString(key);
  try {
    if (!text.empty()) return FromJsonText<std::vector<Record>>(text);
  } catch (const JsonError& error) {
    MyDebug::LogWarning("{}", fmt::format(warning, error.what()));
  }
  return {};
}

void Write(const std::string& key, const Json& records) {
  Prefs::SetString(key, records.Dump());
  Prefs::Flush();
}

template <class Record>
std::vector<Record> With(std::vector<Record> records, const Record& record) {
  const auto known = std::ranges::find(records, record.Identifier, &Record::Identifier);
  (known == records.end() ? records.emplace_back() : *known) = record;
  return records;
}

}  // namespace

std::string VirtualCurrenciesKey() { return Core::UserPrefs::GetKeysPrefix() + "economy_virtual_currencies"; }
std::string InventoryItemsKey() { return Core::UserPrefs::GetKeysPrefix() + "economy_inventory_items"; }

std::vector<UserVirtualCurrency> VirtualCurrencies() {
  return Read<UserVirtualCurrency>(VirtualCurrenciesKey(),
                                   "Pelm ====> Failed to deserialize virtual currencies. Error: {}");
}
std::vector<UserInventoryItem> InventoryItems() {
  return Read<UserInventoryItem>(InventoryItemsKey(), "Pelm ====> Failed to deserialize inventory items. Error: {}");
}

void SetVirtualCurrencies(const std::vector<UserVirtualCurrency>& currencies) {
  Write(VirtualCurrenciesKey(), ToJson(currencies));
}
void SetInventoryItems(const std::vector<UserInventoryItem>& items) { Write(InventoryItemsKey(), ToJson(items)); }

void SetVirtualCurrency(const UserVirtualCurrency& currency) {
  SetVirtualCurrencies(With(VirtualCurrencies(), currency));
}
void SetInventoryItem(const UserInventoryItem& item) { SetInventoryItems(With(InventoryItems(), item)); }

}  // namespace Brackenhold::Pelm::Economy::EconomyPrefs
