// Switches for single features.
#pragma once

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Config {

// Holds on and off switches for single features, all on by default. Ask through the methods of
// `FeatureFlagsConfigPrefs`, since reading a flag directly misses the debug override.
struct FeatureFlagsConfig {
  bool askFriend = true;
  bool unlockContentNotifications = true;
  bool hasInGameQuest = true;
  bool nudgeFriend = true;

  LURBIN_JSON(askFriend, unlockContentNotifications, hasInGameQuest, nudgeFriend)
};

inline constexpr ConfigKey FeatureFlagsConfigRemoteConfigKey{.name = "feature_flags_config",
                                                             .label = "FeatureFlagsConfig"};

// Derives from the cache to add the questions below. The fill's `ReaderOf` deduces model and key
// from this one public base, so keep it.
class FeatureFlagsConfigPrefs : public ConfigCache<FeatureFlagsConfig, FeatureFlagsConfigRemoteConfigKey> {
 public:
  // User-debug mode turns these three on.
  static bool IsAskFriendEnabled();
  static bool IsUnlockContentNotificationEnabled();
  static bool IsInGameQuestEnabled();

  static bool IsNudgeFriendEnabled();
};

}  // namespace Brackenhold::Pelm::Config
