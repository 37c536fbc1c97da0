// How often progress is sent to the cloud.
#pragma once

#include <string>
#include <vector>

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Config {

struct CloudSyncConfig {
  int coeffToSyncScore = 1;
  int coeffToSyncLeaderboards = 1;
  /// The public profile is synced after every this many finished levels; 0 is never.
  int coeffToSyncProfile = 1;
  std::vector<std::string> syncWithLevelChange = {"score", "leaderboards", "profile"};

  LURBIN_JSON(coeffToSyncScore, coeffToSyncLeaderboards, coeffToSyncProfile, syncWithLevelChange)
};

inline constexpr ConfigKey CloudSyncConfigRemoteConfigKey{
    .name = "cloud_sync_config", .label = "CloudSyncConfig", .fill = kReplaceJson};
using CloudSyncConfigPrefs = ConfigCache<CloudSyncConfig, CloudSyncConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
