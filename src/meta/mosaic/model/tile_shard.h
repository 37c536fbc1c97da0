// One colour of shard that restores mosaic regions, and the resource that counts the player's stock of it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "game/records/resource_type.h"
#include "game/resources/resource_variable.h"

namespace Brackenhold::Meta::Mosaic {

/// Eleven colours, then the five families that the shipped shards stand for.
enum class TileShardColorType {
  Orange,
  Red,
  LightCyan,
  Blue,
  DarkBlue,
  Gold,
  Green,
  Purple,
  White,
  Brown,
  Gray,
  WarmFamily,
  BlueFamily,
  GreenFamily,
  NeutralFamily,
  DarkFamily
};
LURBIN_ENUM_NAMES(TileShardColorType, Orange, Red, LightCyan, Blue, DarkBlue, Gold, Green, Purple, White, Brown, Gray,
                  WarmFamily, BlueFamily, GreenFamily, NeutralFamily, DarkFamily);

/// Shared and read-only once authored. Regions name their shard by identity, never by colour.
class TileShardSO {
 public:
  const std::string& ShardId() const { return shardId; }
  const std::string& DisplayName() const { return displayName; }
  TileShardColorType ColorType() const { return colorType; }
  Color VisualColor() const { return visualColor; }
  /// None for the default look.
  const std::optional<Material>& VisualMaterial() const { return visualMaterial; }
  const Sprite& Icon() const { return icon; }
  bool UsesResourceManager() const { return usesResourceManager; }
  Game::ResourceType ResourceType() const { return resourceType; }
  Game::ResourceVariable* ResourceVariable() const { return resourceVariable; }
  Game::GameEventResource* ResourceChangedEvent() const { return resourceChangedEvent; }
  /// What placing one does is the placement's rule.
  bool RestoresWholeFamily() const { return restoresWholeFamily; }

  /// Leaves the material and the resource binding as they are.
  void Configure(std::string id, std::string name, TileShardColorType type, Color color, Sprite shardIcon,
                 bool restoreAllMatchingRegions);
  void ConfigureResource(Game::ResourceType type, Game::ResourceVariable* variable,
                         Game::GameEventResource* changedEvent);
  /// The type is kept.
  void ClearResourceConfiguration();
  /// Fills a blank id and name from the asset's name, as the authoring tools do when it is saved.
  void FillBlanksFrom(const std::string& assetName);

 private:
  std::string shardId;
  std::string displayName;
  TileShardColorType colorType = TileShardColorType::Orange;
  Color visualColor;
  std::optional<Material> visualMaterial;
  Sprite icon;
  bool usesResourceManager = false;
  Game::ResourceType resourceType = Game::ResourceType::Coin;
  Game::ResourceVariable* resourceVariable = nullptr;
  Game::GameEventResource* resourceChangedEvent = nullptr;
  bool restoresWholeFamily = false;
};

/// An asset name as an id: lower case, with every blank a "-".
std::string IdFromAssetName(const std::string& assetName);

}  // namespace Brackenhold::Meta::Mosaic
