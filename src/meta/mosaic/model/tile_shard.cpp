/*
 * Writes a shard's authored fields in two independent halves, its looks and rule through Configure
 * and its stock resource through the resource methods, and derives a missing id or name from the
 * asset's name.
 */
#include "meta/mosaic/model/tile_shard.h"

#include <cctype>
#include <utility>

#include "engine/core/text.h"

namespace Brackenhold::Meta::Mosaic {

void TileShardSO::Configure(std::string id, std::string name, TileShardColorType type, Color color, Sprite shardIcon,
                            bool restoreAllMatchingRegions) {
  shardId = std::move(id);
  displayName = std::move(name);
  colorType = type;
  visualColor = color;
  icon = std::move(shardIcon);
  restoresWholeFamily = restoreAllMatchingRegions;
}

void TileShardSO::ConfigureResource(Game::ResourceType type, Game::ResourceVariable* variable,
                                    Game::GameEventResource* changedEvent) {
  resourceType = type;
  resourceVariable = variable;
  resourceChangedEvent = changedEvent;
  usesResourceManager = true;
}

// Readers must check UsesResourceManager first, since the type still holds its last value.
void TileShardSO::ClearResourceConfiguration() {
  usesResourceManager = false;
  resourceVariable = nullptr;
  resourceChangedEvent = nullptr;
}

// Text already present is kept. Asset "Sea Glass" gives id "sea-glass" and name "Sea Glass".
void TileShardSO::FillBlanksFrom(const std::string& assetName) {
  if (Text::IsBlank(shardId)) shardId = IdFromAssetName(assetName);
  if (Text::IsBlank(displayName)) displayName = assetName;
}

std::string IdFromAssetName(const std::string& assetName) {
  std::string id = assetName;
  // Blanks are replaced one by one, so two in a row give "--". The casts keep negative char values
  // out of isspace and tolower, where they are undefined.
  for (char& c : id)
    c = std::isspace(static_cast<unsigned char>(c)) ? '-'
                                                    : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return id;
}

}  // namespace Brackenhold::Meta::Mosaic
