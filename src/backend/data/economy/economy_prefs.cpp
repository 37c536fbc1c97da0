#include "backend/data/economy/economy_prefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "backend/core/user/user_prefs.h"
#include "engine/core/per_run.h"
#include "engine/storage/prefs.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::Economy::EconomyPrefs {
namespace {

/// A list as last parsed, with the stored text's revision it was parsed from. The prizes' checks read both lists
/// several times in the frame that takes the backend's summary; each stored text is parsed once.
template <class Record>
struct Parsed {
  std::string key;
  std::uint64_t revision = 0;
  std::vector<Record> records;
};

PerRun<Parsed<UserVirtualCurrency>> parsedCurrencies;
PerRun<Parsed<UserInventoryItem>> parsedItems;

/// `warning` takes the reader's error.
template <class Record>
std::vector<Record> Parse(const std::string& key, fmt::format_string<const char*> warning) {
  const std::string text = Prefs::GetString(key);
  try {
    if (!text.empty()) return FromJsonText<std::vector<Record>>(text);
  } catch (const JsonError& error) {
    MyDebug::LogWarning("{}", fmt::format(warning, error.what()));
  }
  return {};
}

template <class Record>
std::vector<Record> Read(Parsed<Record>& parsed, const std::string& key, fmt::format_string<const char*> warning) {
  const std::uint64_t revision = Prefs::Revision(key);
  if (parsed.key != key || parsed.revision != revision) parsed = {key, revision, Parse<Record>(key, warning)};
  return parsed.records;
}

/// The records written are what their text reads back as, so they are kept as parsed.
template <class Record>
void Write(Parsed<Record>& parsed, const std::string& key, const std::vector<Record>& records) {
  Prefs::SetString(key, ToJson(records).Dump());
  Prefs::Flush();
  parsed = {key, Prefs::Revision(key), records};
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
  return Read(*parsedCurrencies, VirtualCurrenciesKey(),
              "Pelm ====> Failed to deserialize virtual currencies. Error: {}");
}
std::vector<UserInventoryItem> InventoryItems() {
  return Read(*parsedItems, InventoryItemsKey(), "Pelm ====> Failed to deserialize inventory items. Error: {}");
}

void SetVirtualCurrencies(const std::vector<UserVirtualCurrency>& currencies) {
  Write(*parsedCurrencies, VirtualCurrenciesKey(), currencies);
}
void SetInventoryItems(const std::vector<UserInventoryItem>& items) { Write(*parsedItems, InventoryItemsKey(), items); }

void SetVirtualCurrency(const UserVirtualCurrency& currency) {
  SetVirtualCurrencies(With(VirtualCurrencies(), currency));
}
void SetInventoryItem(const UserInventoryItem& item) { SetInventoryItems(With(InventoryItems(), item)); }

}  // namespace Brackenhold::Pelm::Economy::EconomyPrefs
