// Fixed revenue rates for an ad network that reports none of its own.
#pragma once

#include <string>

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Config {

struct TapsellPlusConfig {
  bool trackILRDWithRate = false;
  std::string ilrdCurrency = "IRR";
  float revenuePerRewardedImpression = 0;
  float revenuePerInterstitialImpression = 0;

  LURBIN_JSON(trackILRDWithRate, ilrdCurrency, revenuePerRewardedImpression, revenuePerInterstitialImpression)
};

inline constexpr ConfigKey TapsellPlusConfigRemoteConfigKey{.name = "tapsell_plus_config",
                                                            .label = "TapsellPlusConfig"};
using TapsellPlusConfigPrefs = ConfigCache<TapsellPlusConfig, TapsellPlusConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
