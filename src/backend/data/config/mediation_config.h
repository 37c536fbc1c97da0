// The order in which the ad networks are tried.
#pragma once

#include <string>
#include <vector>

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Config {

struct MediationConfig {
  struct MediationWidOrder {
    std::string name;
    int order = 0;

    LURBIN_JSON(name, order)
  };

  /// How many more networks are tried together with the first.
  int parallelMediation = 1;
  std::vector<MediationWidOrder> preferredMediations;
  std::string preferredBanner;
  std::string preferredInterstitial;
  std::string preferredRewarded;
  std::string preferredNative;

  /// The names by ascending order; equal orders stay as they are listed.
  std::vector<std::string> GetSortedPreferredMediations() const;

  LURBIN_JSON(parallelMediation, preferredMediations, preferredBanner, preferredInterstitial, preferredRewarded,
              preferredNative)
};

inline constexpr ConfigKey MediationConfigRemoteConfigKey{
    .name = "mediation_config", .label = "MediationConfig", .fill = kReplaceJson};
using MediationConfigPrefs = ConfigCache<MediationConfig, MediationConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
