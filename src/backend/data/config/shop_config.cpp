#include "backend/data/config/shop_config.h"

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

}  // namespace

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
