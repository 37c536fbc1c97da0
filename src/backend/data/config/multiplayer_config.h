// The switches of duels.
#pragma once

#include <string>

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Config {

struct MultiplayerConfig {
  bool duelsEnabled = false;
  bool duelBoostersEnabled = true;

  LURBIN_JSON(duelsEnabled, duelBoostersEnabled)
};

inline constexpr ConfigKey MultiplayerConfigRemoteConfigKey{.name = "multiplayer", .label = "MultiplayerConfig"};

class MultiplayerConfigPrefs : public ConfigCache<MultiplayerConfig, MultiplayerConfigRemoteConfigKey> {
 public:
  /// Off after an update until one fetch has succeeded: the stored switch was meant for the older build.
  static bool IsDuelsEnabled();
  static bool IsDuelBoostersEnabled();

  /// Such as "1.4.2+187".
  static std::string CurrentBuild();
  static bool ServerAnsweredThisBuild();
  static void NoteServerAnswered();

  static void Reset();
};

}  // namespace Brackenhold::Pelm::Config
