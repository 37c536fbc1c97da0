/*
 * Extends a snapshot with amounts that are added to the player's resources instead of replacing
 * them.
 */
#include "cloud_save/middleware/force_sync_info.h"

namespace Brackenhold::CloudSave {

bool ForceSyncInfo::IsEmpty() const {
  // A negative sum counts as a change, while negative heart hours count as none.
  return CloudPlayerInfo::IsEmpty() && coinsToSum == 0 && hintsToSum == 0 && removeLettersToSum == 0 &&
         skipLevelsToSum == 0 && unlimitedHeartHours <= 0 && (!mosaicShardsToSum || mosaicShardsToSum->empty());
}

void ForceSyncInfo::Apply(RestoreMode mode) const {
  // Runs first, so that the sums land on the restored values: 100 restored coins and 50 to add
  // give 150.
  CloudPlayerInfo::Apply(mode);
  for (const auto& [key, amount] :
       {std::pair{"Coin", coinsToSum}, std::pair{"Hint", hintsToSum}, std::pair{"Remove_Letter", removeLettersToSum},
        std::pair{"Skip_level", skipLevelsToSum}}) {
    if (amount != 0) AddToResource(key, amount);
  }
  AddUnlimitedHours("Heart", unlimitedHeartHours);
  if (mosaicShardsToSum) {
    // Goes through the known keys, so an unknown key in the staged map is ignored.
    for (const char* key : MosaicShardKeys) {
      const auto found = mosaicShardsToSum->find(key);
      if (found != mosaicShardsToSum->end() && found->second != 0) AddToResource(key, found->second);
    }
  }
  Store().Save();
}

void ForceSyncInfo::MapJson(JsonMapper& json) {
  CloudPlayerInfo::MapJson(json);
  json.Fields("coinsToSum, hintsToSum, removeLettersToSum, skipLevelsToSum, unlimitedHeartHours, mosaicShardsToSum",
              coinsToSum, hintsToSum, removeLettersToSum, skipLevelsToSum, unlimitedHeartHours, mosaicShardsToSum);
}

}  // namespace Brackenhold::CloudSave
