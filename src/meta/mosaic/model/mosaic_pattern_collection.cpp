/*
 * Keeps the lists of owned and pending patterns by linear search over two vectors. Each mutator
 * returns whether it changed the record, which tells the caller whether there is anything to
 * store; nothing here saves or raises an event by itself.
 */
#include "meta/mosaic/model/mosaic_pattern_collection.h"

#include <algorithm>

#include "engine/core/text.h"

namespace Brackenhold::Meta::Mosaic {

bool MosaicPatternCollectionData::IsOwned(const std::string& patternId) const {
  return !Text::IsBlank(patternId) && std::ranges::find(ownedPatternIds, patternId) != ownedPatternIds.end();
}

const PendingMosaicPatternReward* MosaicPatternCollectionData::FindPending(const std::string& patternId) const {
  if (Text::IsBlank(patternId)) return nullptr;
  const auto found = std::ranges::find(pendingRewards, patternId, &PendingMosaicPatternReward::patternId);
  return found == pendingRewards.end() ? nullptr : &*found;
}

bool MosaicPatternCollectionData::QueueReward(const std::string& patternId, int sourceLevel) {
  if (Text::IsBlank(patternId) || IsOwned(patternId) || IsPending(patternId)) return false;
  pendingRewards.push_back({patternId, sourceLevel});
  return true;
}

bool MosaicPatternCollectionData::AddOwned(const std::string& patternId) {
  if (Text::IsBlank(patternId) || IsOwned(patternId)) return false;
  ownedPatternIds.push_back(patternId);
  return true;
}

bool MosaicPatternCollectionData::Claim(const std::string& patternId) {
  // Pending is tested first, since AddOwned alone would accept an id that was never queued. The
  // pending entry goes only after the id is owned, so a refusal leaves both lists as they were.
  if (!IsPending(patternId) || !AddOwned(patternId)) return false;
  std::erase_if(pendingRewards,
                [&](const PendingMosaicPatternReward& reward) { return reward.patternId == patternId; });
  return true;
}

}  // namespace Brackenhold::Meta::Mosaic
