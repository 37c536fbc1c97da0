/*
 * Holds a picture's textures, colours and regions, each region tied to a mask ID and a required
 * shard. Configure stores what it is given without checks; Validate inspects the result afterwards
 * and returns its problems as text, changing nothing. A region slot may be empty, so the walks
 * over the regions test a slot before reading it. The last function turns two colour channels into
 * the kind of mask ID that a region carries.
 */
#include "meta/mosaic/model/tile_pattern.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/core/text.h"

namespace Brackenhold::Meta::Mosaic {

TilePatternRegionDefinition::TilePatternRegionDefinition(std::string id, int regionPosition, const TileShardSO* shard,
                                                         int maskId, TileRegionShape regionShape, Vec2 center,
                                                         Vec2 size, float angle) {
  Configure(std::move(id), regionPosition, shard, maskId, regionShape, center, size, angle);
}

void TilePatternRegionDefinition::Configure(std::string id, int regionPosition, const TileShardSO* shard, int maskId,
                                            TileRegionShape regionShape, Vec2 center, Vec2 size, float angle) {
  regionId = std::move(id);
  position = regionPosition;
  // Stored as a bare pointer, so the shard must outlive the region. Null is accepted here and
  // reported by Validate.
  requiredShard = shard;
  regionMaskId = maskId;
  shape = regionShape;
  normalizedCenter = center;
  normalizedSize = size;
  rotation = angle;
}

TileShardColorType TilePatternRegionDefinition::RequiredColor() const {
  // A region without a shard answers Orange instead of failing; RequiredShard tells whether one is
  // set.
  return requiredShard ? requiredShard->ColorType() : TileShardColorType::Orange;
}

void TilePatternSO::Configure(std::string id, std::string name, SharedTexture artwork, SharedTexture mask,
                              std::vector<Region> definitions, Color emptyTint, Color separator) {
  patternId = std::move(id);
  displayName = std::move(name);
  patternTexture = std::move(artwork);
  regionIdMaskTexture = std::move(mask);
  regions = std::move(definitions);
  emptyRegionTint = emptyTint;
  separatorColor = separator;
}

// Call this after Configure, which would overwrite the filled-in names. Names that are not blank
// are kept.
void TilePatternSO::FillBlanksFrom(const std::string& assetName) {
  if (Text::IsBlank(patternId)) patternId = IdFromAssetName(assetName);
  if (Text::IsBlank(displayName)) displayName = assetName;
}

// With duplicate positions the first region in the list wins. The pointer goes into `regions`, so
// it must not be kept across a Configure of the pattern.
const TilePatternRegionDefinition* TilePatternSO::TryGetRegion(int position) const {
  for (const Region& region : regions) {
    if (region && region->Position() == position) return &*region;
  }
  return nullptr;
}

// The search starts from 0, so the result is 0 for no regions and also when no ID is positive.
int TilePatternSO::MaxRegionMaskId() const {
  int largest = 0;
  for (const Region& region : regions) {
    if (region) largest = std::max(largest, region->RegionMaskId());
  }
  return largest;
}

// Gathers the problems instead of stopping at the first; an empty list means that none was found.
std::vector<std::string> TilePatternSO::Validate() const {
  std::vector<std::string> problems;
  if (Text::IsBlank(patternId)) problems.emplace_back("Pattern ID is empty.");
  if (Text::IsBlank(displayName)) problems.emplace_back("Display name is empty.");
  if (!patternTexture) problems.emplace_back("Pattern artwork texture is missing.");
  if (!regionIdMaskTexture) problems.emplace_back("Region ID mask texture is missing.");
  if (regions.empty()) problems.emplace_back("Pattern contains no regions.");

  std::set<std::string> ids;
  std::set<int> positions;
  std::set<int> maskIds;
  for (std::size_t index = 0; index < regions.size(); ++index) {
    if (!regions[index]) {
      problems.push_back(fmt::format("Region entry {} is null.", index));
      continue;
    }
    const TilePatternRegionDefinition& region = *regions[index];
    const std::string& id = region.RegionId();
    // A blank ID never enters the set, so two blank IDs are reported as missing and not as
    // duplicates.
    if (Text::IsBlank(id)) {
      problems.push_back(fmt::format("Region at list index {} has no region ID.", index));
    } else if (!ids.insert(id).second) {
      problems.push_back("Region ID '" + id + "' is duplicated.");
    }
    if (!positions.insert(region.Position()).second)
      problems.push_back(fmt::format("Region position {} is duplicated.", region.Position()));
    if (!region.RequiredShard()) problems.push_back("Region '" + id + "' has no required shard color.");
    if (region.RegionMaskId() < 1) {
      problems.push_back("Region '" + id + "' must use a mask ID greater than zero.");
    } else if (!maskIds.insert(region.RegionMaskId()).second) {
      problems.push_back(fmt::format("Region mask ID {} is duplicated.", region.RegionMaskId()));
    }
    const Vec2 center = region.NormalizedCenter();
    // Both edges count as inside. Only the centre is limited, so a centre at 0.9 with a size of
    // 0.4 passes although the region reaches 1.1.
    if (center.x < 0 || center.x > 1 || center.y < 0 || center.y > 1)
      problems.push_back("Region '" + id + "' center must be normalized to 0..1.");
    const Vec2 size = region.NormalizedSize();
    if (size.x <= 0 || size.y <= 0) problems.push_back("Region '" + id + "' size must be greater than zero.");
  }
  if (regionIdMaskTexture && MaxRegionMaskId() > RegionMaskId::kMax)
    problems.emplace_back("Region mask IDs must be 1..65535 for the sample UI shader.");
  return problems;
}

namespace RegionMaskId {

// Red is the low byte and green the high byte: red 44/255 and green 1/255 give 44 + 256 = 300, and
// both at 1.0 give 65535. Rounding matters because a product just under a whole number would lose
// one if it were truncated, and one lost in green shifts the ID by 256.
int FromFloats(float red, float green) {
  const auto toByte = [](float channel) { return static_cast<int>(std::nearbyint(channel * 255.0f)); };
  return toByte(red) + 256 * toByte(green);
}

}  // namespace RegionMaskId
}  // namespace Brackenhold::Meta::Mosaic
