// One spent shard on its way to its region: the region stays held until the tile lands or lets it go.
#pragma once

#include <memory>
#include <vector>

#include "meta/mosaic/model/tile_pattern.h"

namespace Brackenhold::Meta::Mosaic {

class MosaicPlacementReservation {
 public:
  MosaicPlacementReservation(std::vector<const TilePatternRegionDefinition*> definitions, const TileShardSO* shard)
      : _definitions(std::move(definitions)), _shard(shard) {}

  /// The region chosen first.
  const TilePatternRegionDefinition* Definition() const { return _definitions.empty() ? nullptr : _definitions[0]; }
  int RegionPosition() const { return Definition() ? Definition()->Position() : -1; }
  /// In commit order.
  const std::vector<const TilePatternRegionDefinition*>& Definitions() const { return _definitions; }
  const TileShardSO* Shard() const { return _shard; }

  bool IsActive() const { return _isActive; }
  int CompletedRegionCount() const { return _completedRegionCount; }
  int NextDefinitionIndex() const { return _nextDefinitionIndex; }

 private:
  friend class MosaicPlacementService;

  std::vector<const TilePatternRegionDefinition*> _definitions;
  const TileShardSO* _shard;
  bool _isActive = true;
  int _completedRegionCount = 0;
  int _nextDefinitionIndex = 0;
};

using MosaicReservationHandle = std::shared_ptr<MosaicPlacementReservation>;

}  // namespace Brackenhold::Meta::Mosaic
