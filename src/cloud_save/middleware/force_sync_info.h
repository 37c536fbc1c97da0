// Grants that the backend staged for the player under "PlayerDataForce": any snapshot member to patch in, and amounts
// to add on top.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "cloud_save/snapshot/cloud_player_info.h"

namespace Brackenhold::CloudSave {

class ForceSyncInfo final : public CloudPlayerInfo {
 public:
  /// Negative amounts take away.
  int coinsToSum = 0;
  int hintsToSum = 0;
  int removeLettersToSum = 0;
  int skipLevelsToSum = 0;
  int unlimitedHeartHours = 0;
  /// A shard key to the amount to add; other keys are ignored.
  std::optional<std::map<std::string, int>> mosaicShardsToSum;

  bool IsEmpty() const override;
  void Apply(RestoreMode mode = RestoreMode::Patch) const override;

  void MapJson(JsonMapper& json);
};

}  // namespace Brackenhold::CloudSave
