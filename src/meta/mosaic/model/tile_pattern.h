// One mosaic picture: its artwork, the mask that names the region of every texel, and the regions themselves.
//
// The mask: a texel's red and green bytes form its region's mask id, R + 256 x G; 0 is no region (grout and
// background). Blue and alpha mean nothing. See RegionMaskId for reading one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "foundation/events/game_event.h"
#include "meta/mosaic/model/tile_shard.h"

namespace Brackenhold::Meta::Mosaic {

/// The outline kind, for the authoring tools only.
enum class TileRegionShape { Circle, Diamond, Triangle, Hexagon, Star, Petal };
LURBIN_ENUM_NAMES(TileRegionShape, Circle, Diamond, Triangle, Hexagon, Star, Petal);

/// One region of a pattern. Outside validation only the tools read the shape, centre, size and rotation.
class TilePatternRegionDefinition {
 public:
  TilePatternRegionDefinition() = default;
  TilePatternRegionDefinition(std::string id, int regionPosition, const TileShardSO* shard, int maskId,
                              TileRegionShape regionShape, Vec2 center, Vec2 size, float angle);
  /// Overwrites every field.
  void Configure(std::string id, int regionPosition, const TileShardSO* shard, int maskId, TileRegionShape regionShape,
                 Vec2 center, Vec2 size, float angle);

  /// Stable once shipped: progress stores it.
  const std::string& RegionId() const { return regionId; }
  /// The key of the region's state, selection and reservations at run time.
  int Position() const { return position; }
  const TileShardSO* RequiredShard() const { return requiredShard; }
  int RegionMaskId() const { return regionMaskId; }
  TileRegionShape Shape() const { return shape; }
  Vec2 NormalizedCenter() const { return normalizedCenter; }
  Vec2 NormalizedSize() const { return normalizedSize; }
  float Rotation() const { return rotation; }
  /// Orange without a shard.
  TileShardColorType RequiredColor() const;

 private:
  std::string regionId;
  int position = 0;
  const TileShardSO* requiredShard = nullptr;
  int regionMaskId = 1;
  TileRegionShape shape = TileRegionShape::Diamond;
  Vec2 normalizedCenter{0.5f, 0.5f};
  Vec2 normalizedSize{0.2f, 0.2f};
  float rotation = 0;
};

/// Shared and read-only once authored. A missing region is an empty entry, which every reader skips.
class TilePatternSO {
 public:
  using Region = std::optional<TilePatternRegionDefinition>;

  const std::string& PatternId() const { return patternId; }
  const std::string& DisplayName() const { return displayName; }
  const SharedTexture& PatternTexture() const { return patternTexture; }
  const SharedTexture& RegionIdMaskTexture() const { return regionIdMaskTexture; }
  std::span<const Region> Regions() const { return regions; }
  Color EmptyRegionTint() const { return emptyRegionTint; }
  Color SeparatorColor() const { return separatorColor; }
  int CollectionNumber() const { return collectionNumber; }

  /// For code that builds patterns; the collection number stays.
  void Configure(std::string id, std::string name, SharedTexture artwork, SharedTexture mask,
                 std::vector<Region> definitions, Color emptyTint, Color separator);
  void SetCollectionNumber(int number) { collectionNumber = number; }
  /// Fills a blank id and name from the asset's name, as the authoring tools do when it is saved.
  void FillBlanksFrom(const std::string& assetName);

  /// The first region at that position.
  const TilePatternRegionDefinition* TryGetRegion(int position) const;
  /// 0 without regions.
  int MaxRegionMaskId() const;
  /// What is wrong with the pattern, in the authoring tools' words; empty when nothing is.
  std::vector<std::string> Validate() const;

 private:
  std::string patternId;
  std::string displayName;
  SharedTexture patternTexture;
  SharedTexture regionIdMaskTexture;
  std::vector<Region> regions;
  Color emptyRegionTint{0.09f, 0.13f, 0.2f, 1};
  Color separatorColor{0.04f, 0.07f, 0.13f, 1};
  int collectionNumber = 0;
};

/// How a texel names its region.
namespace RegionMaskId {

inline constexpr int kNone = 0;
inline constexpr int kMax = 65535;

constexpr int FromBytes(std::uint8_t red, std::uint8_t green) { return red + 256 * green; }
/// The low 16 bits of a little-endian packed R, G, B, A word.
constexpr int FromPacked(std::uint32_t rgba) { return static_cast<int>(rgba & 0xFFFF); }
/// Channels read as 0 to 1: each is scaled to a byte, rounding halves to even.
int FromFloats(float red, float green);

}  // namespace RegionMaskId

using GameEventTilePattern = GameEventGeneric<const TilePatternSO*>;
using GameEventListenerTilePattern = GameEventListenerOf<const TilePatternSO*>;

}  // namespace Brackenhold::Meta::Mosaic
