/*
 * Holds the restored region ids of each pattern in the order they came, looked up by linear
 * search, and reduces a pattern's progress to a bounded pair of counts.
 */
#include "meta/mosaic/model/mosaic_progress.h"

#include <algorithm>

#include "engine/core/text.h"

namespace Brackenhold::Meta::Mosaic {

bool MosaicPatternProgressRecord::Contains(const std::string& regionId) const {
  return !Text::IsBlank(regionId) && std::ranges::find(completedRegionIds, regionId) != completedRegionIds.end();
}

bool MosaicPatternProgressRecord::Add(const std::string& regionId) {
  if (Text::IsBlank(regionId) || Contains(regionId)) return false;
  completedRegionIds.push_back(regionId);
  return true;
}

const MosaicPatternProgressRecord* MosaicRestorationProgressData::Find(const std::string& patternId) const {
  if (Text::IsBlank(patternId)) return nullptr;
  const auto found = std::ranges::find(patterns, patternId, &MosaicPatternProgressRecord::patternId);
  return found == patterns.end() ? nullptr : &*found;
}

// Unlike Find, this does not refuse a blank id. The reference points into the vector, so a later
// call that appends a record can invalidate it.
MosaicPatternProgressRecord& MosaicRestorationProgressData::GetOrCreate(const std::string& patternId) {
  const auto found = std::ranges::find(patterns, patternId, &MosaicPatternProgressRecord::patternId);
  return found != patterns.end() ? *found : patterns.emplace_back(patternId);
}

// The counts are forced into range: 7 of 5 becomes 5 of 5, and 1 of -2 becomes 0 of 0. The inner
// max matters, as std::clamp is undefined when its upper bound lies below the lower one.
MosaicPatternProgress::MosaicPatternProgress(std::string id, int completed, int total)
    : patternId(std::move(id)),
      completedRegionCount(std::clamp(completed, 0, std::max(0, total))),
      totalRegionCount(std::max(0, total)) {}

float MosaicPatternProgress::Completion01() const {
  return totalRegionCount < 1 ? 0.0f : static_cast<float>(completedRegionCount) / static_cast<float>(totalRegionCount);
}

}  // namespace Brackenhold::Meta::Mosaic
