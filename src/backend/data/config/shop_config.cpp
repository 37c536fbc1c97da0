#include "backend/data/config/shop_config.h"

#include <algorithm>

#include "engine/core/log.h"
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
  const std::string text = GetOfflineShopConfig();
  if (text.empty()) return;
  try {
    // Reading null would construct another ShopConfig, and so on for ever.
    const Json offline = Json::Parse(text);
    if (offline.IsNull()) return;
    ShopConfig filled = *this;
    ReadJsonInto(offline, filled, kReplaceJson);
    *this = std::move(filled);
  } catch (const JsonError& error) {
    Log::Warning("ShopConfig: Failed to apply offline defaults: {}", error.what());
  }
}

}  // namespace Brackenhold::Pelm::Config
