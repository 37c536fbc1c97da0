#include "backend/data/config/shop_config.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/storage/files.h"
#include "foundation/build_data/build_data.h"

namespace Brackenhold::Pelm::Config {
namespace {

Path OfflineCatalogOf(Store store) {
  switch (store) {
    case Store::GooglePlay: return "shop/google_play.json";
    case Store::CafeBazaar:
    case Store::Myket: return "shop/cafebazaar_myket.json";
    default: return "shop/pelm.json";
  }
}

/// The shipped catalogue as read, by its path (the store's), once a run: every ShopConfig made starts from it, and
/// reading it takes a good part of a millisecond, which the remote configuration's fill would pay again.
PerRun<std::map<Path, Json>> shippedCatalogues;

/// Null when the catalogue is missing or unreadable.
const Json& ShippedCatalogue() {
  const Path path = OfflineCatalogOf(Utils::GetStore());
  if (const auto read = shippedCatalogues->find(path); read != shippedCatalogues->end()) return read->second;
  Json catalogue;
  try {
    const std::string text = Files::TryRead(Files::Shipped(path)).value_or("");
    if (!text.empty()) catalogue = Json::Parse(text);
  } catch (const JsonError& error) {
    Log::Warning("ShopConfig: Failed to apply offline defaults: {}", error.what());
  }
  return shippedCatalogues->emplace(path, std::move(catalogue)).first->second;
}

/// Whether reading `json` sets every member anew, whatever the model held before.
bool ReplacesEveryMember(const Json& json, const JsonOptions& options, const Json& written) {
  if (!options.replace || options.light || options.nullKeepsDefault || !json.IsObject()) return false;
  return std::ranges::all_of(written.Members(), [&json](const JsonMember& member) { return json.Has(member.name); });
}

}  // namespace

ShopConfig ShopConfig::Read(const Json& json, const JsonOptions& options) {
  static const Json written = ToJson(ShopConfig(WithoutOfflineDefaults{}));
  ShopConfig config = ReplacesEveryMember(json, options, written) ? ShopConfig(WithoutOfflineDefaults{}) : ShopConfig();
  ReadJsonInto(json, config, options);
  return config;
}

std::string ShopConfig::GetOfflineShopConfig() {
  return Files::TryRead(Files::Shipped(OfflineCatalogOf(Utils::GetStore()))).value_or("");
}

void ShopConfig::ApplyOfflineDefaults() {
  // Reading null would construct another ShopConfig, and so on for ever.
  const Json& offline = ShippedCatalogue();
  if (offline.IsNull()) return;
  try {
    ShopConfig filled = *this;
    ReadJsonInto(offline, filled, kReplaceJson);
    *this = std::move(filled);
  } catch (const JsonError& error) {
    Log::Warning("ShopConfig: Failed to apply offline defaults: {}", error.what());
  }
}

}  // namespace Brackenhold::Pelm::Config
