// How often interstitials may show, and which native ads are on.
#pragma once

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Config {

struct AdsConfig {
  double ivInGameplayCooldownSeconds = 240;
  int guessesToShowInterstitial = 3;
  /// Interstitials show only above this level.
  int minLevelToShowInterstitial = 7;
  bool showInterstitialInWinView = false;
  bool enableNativeBanner = false;
  bool enableNativeLeaderboardAd = false;

  LURBIN_JSON(ivInGameplayCooldownSeconds, guessesToShowInterstitial, minLevelToShowInterstitial,
              showInterstitialInWinView, enableNativeBanner, enableNativeLeaderboardAd)
};

inline constexpr ConfigKey AdsConfigRemoteConfigKey{.name = "ads_config", .label = "AdsConfig"};
using AdsConfigPrefs = ConfigCache<AdsConfig, AdsConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
