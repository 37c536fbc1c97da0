// The board of the active pattern: one state per region, which placed shard completes which region, and the player's
// progress, applied when a pattern loads and saved at once for every completed region.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/variables/variable.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/model/mosaic_pattern_collection.h"
#include "meta/mosaic/model/mosaic_progress.h"
#include "meta/mosaic/model/mosaic_restoration_progress_variable.h"
#include "meta/mosaic/model/tile_pattern.h"

namespace Brackenhold::Meta::Mosaic {

class MosaicEventBus;

class TileRegionRuntimeState {
 public:
  explicit TileRegionRuntimeState(const TilePatternRegionDefinition& definition) : _definition(&definition) {}

  const TilePatternRegionDefinition& Definition() const { return *_definition; }
  bool IsCompleted() const { return _isCompleted; }
  /// Nothing sets it back: a new load builds new states.
  void MarkCompleted() { _isCompleted = true; }

 private:
  const TilePatternRegionDefinition* _definition;
  bool _isCompleted = false;
};

class TilePatternManager final : public Component {
 public:
  /// The references that a scene sets on the object; all may be null.
  struct Wiring {
    const TilePatternSO* activePattern = nullptr;
    std::vector<const TilePatternSO*> availablePatterns;
    MosaicEventBus* eventBus = nullptr;
    const MosaicPatternCatalogSO* catalog = nullptr;
    MosaicPatternCollectionVariable* collectionVariable = nullptr;
    VariableGeneric<std::string>* selectedPatternIdVariable = nullptr;
    MosaicRestorationProgressVariable* restorationProgressVariable = nullptr;
    GameEventTilePattern* patternLoadedGameEvent = nullptr;
    GameEventMosaicPatternProgress* progressChangedGameEvent = nullptr;
  };

  TilePatternManager() = default;
  explicit TilePatternManager(Wiring wiring) : _wiring(std::move(wiring)) {}

  const TilePatternSO* ActivePattern() const { return _wiring.activePattern; }
  const std::map<int, TileRegionRuntimeState>& States() const { return _states; }
  int CompletedRegionCount() const { return _completedRegionCount; }
  /// Without a catalogue the patterns set on the object; with one, its patterns in catalogue order.
  const std::vector<const TilePatternSO*>& AvailablePatterns();

  void Configure(const TilePatternSO* pattern, MosaicEventBus* bus);
  /// Takes effect at the next load, which reads the progress again.
  void ConfigureArchitecture(VariableGeneric<std::string>* selectedPatternId,
                             MosaicRestorationProgressVariable* progressVariable, GameEventTilePattern* loadedGameEvent,
                             GameEventMosaicPatternProgress* changedGameEvent);
  void ConfigureAvailablePatterns(std::vector<const TilePatternSO*> patterns);
  void ConfigureCatalog(const MosaicPatternCatalogSO* catalog, MosaicPatternCollectionVariable* patternCollection);

  /// Loads the board. With the same hub and nothing reconfigured it does nothing.
  void Initialize(MosaicEventBus* bus);
  void SelectPattern(const TilePatternSO* pattern);
  void SelectPattern(const std::string& patternId);

  const TileRegionRuntimeState* TryGetState(int position) const;
  /// Only for the placement service: the shard must be the very asset the region requires.
  bool TryCompleteRegion(int position, const TileShardSO* placedShard);

  MosaicPatternProgress GetProgress(const TilePatternSO* pattern);
  float GetCompletion01() const;
  const TilePatternSO* TryFindPattern(const std::string& patternId);

 private:
  void OnCreated() override { Initialize(_wiring.eventBus); }

  void LoadProgressIfNeeded();
  void RestoreSelectedPatternIfAvailable();
  void ApplySavedProgress();
  void SaveCompletedRegion(const TilePatternRegionDefinition& definition);
  bool IsSelectable(const TilePatternSO& pattern) const;
  /// The stored progress, or none when the stored text cannot be read, which is logged and left as it is.
  std::optional<MosaicRestorationProgressData> ReadStoredProgress();

  Wiring _wiring;
  std::map<int, TileRegionRuntimeState> _states;
  bool _initialized = false;
  bool _progressLoaded = false;
  bool _selectingPattern = false;
  MosaicRestorationProgressData _restorationProgress;
  std::vector<const TilePatternSO*> _catalogPatterns;
  int _completedRegionCount = 0;
};

}  // namespace Brackenhold::Meta::Mosaic
