// Which accounts a player may sign in with.
#pragma once

#include <vector>

#include "backend/core/user/user_info.h"
#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Config {

struct AuthConfig {
  std::vector<Pelm::Core::ThirdPartyType> enabledParties;
  /// Seconds between the attempts to start signing in.
  int retryDelay = 5;

  LURBIN_JSON(enabledParties, retryDelay)
};

inline constexpr ConfigKey AuthConfigRemoteConfigKey{
    .name = "auth_config", .label = "AuthConfig", .fill = kReplaceJson};
using AuthConfigPrefs = ConfigCache<AuthConfig, AuthConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
