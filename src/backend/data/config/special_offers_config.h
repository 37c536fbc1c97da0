// The one occasional offer that runs for a limited time.
#pragma once

#include <string>

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"
#include "meta/shop/catalog/items_response.h"

namespace Brackenhold::Pelm::Config {

// Keep the order of the members: `SpecialOffersConfig` fills this with designated initialisers,
// which C++ accepts only in the order of declaration.
struct OccasionalSpecialOfferData {
  std::string startTime;
  std::string endTime;
  int campaignId = 0;
  bool canBuyOnce = false;
  Meta::Shop::Item item;
  bool enabled = false;

  LURBIN_JSON(startTime, endTime, campaignId, canBuyOnce, item, enabled)
};

struct SpecialOffersConfig {
  // `enabled` is not named here, so it stays false: until a configuration says otherwise, the
  // offer has a window of one day but is switched off, with `campaignId` 0.
  OccasionalSpecialOfferData occasionalSpecialOffersData{
      .startTime = "2024-10-01T00:00:00Z", .endTime = "2024-10-02T00:00:00Z", .canBuyOnce = true};

  LURBIN_JSON(occasionalSpecialOffersData)
};

inline constexpr ConfigKey SpecialOffersConfigRemoteConfigKey{
    .name = "special_offers_config", .label = "SpecialOffersConfig", .fill = kReplaceJson};
using SpecialOffersPrefs = ConfigCache<SpecialOffersConfig, SpecialOffersConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
