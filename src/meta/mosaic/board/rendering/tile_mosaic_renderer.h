// Draws the pattern being restored as one graphic with the region reveal material. Two one-row data textures, indexed
// by mask id, tell the material each region's colour and reveal progress, and which regions the selected shard can
// restore now; the material finds every pixel's region in the mask. The renderer follows the board's events, changes
// texels in memory, and hands the material a new row at most once a frame.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "meta/mosaic/board/events/mosaic_event_bus.h"

namespace Brackenhold::Meta::Mosaic {

class IMosaicRestorationSession;
class ShardInventoryManager;
class TilePatternManager;

class TileMosaicRenderer final : public Component {
 public:
  static constexpr const char* kShaderName = "Brackenhold/Mosaic/RegionRevealUI";
  /// The tile bed that empty sockets show.
  static constexpr const char* kEmptyBackgroundName = "Textures/MosaicEmptyBackground64";

  struct Settings {
    /// Repetitions of the tile bed across the picture; at least 1 is passed.
    float emptyBackgroundTiling = 4;
    /// Seconds of a region's reveal.
    float revealDuration = 0.42f;
    /// Seconds of one breath of the regions that the selected shard can restore.
    float selectionPulseDuration = 1.4f;
    float edgeCleanupRadius = 8;
    float edgeCleanupThreshold = 0.14f;
    float edgeCleanupStrength = 1;
    /// None: the shipped one is looked up by name.
    std::optional<Material> mosaicShader;
    /// None: the shipped tile bed.
    SharedTexture emptyBackgroundTexture;
  };

  /// Seconds of the pulse over the whole picture when its last region is restored.
  static constexpr float kCompletionPulseSeconds = 0.85f;

  TileMosaicRenderer() : TileMosaicRenderer(Settings{}) {}
  explicit TileMosaicRenderer(Settings settings) : _settings(std::move(settings)) { TickOnlyInFramesThatRun(); }

  /// Manager mode: the board, the stock and the hub each set on their own.
  void Configure(Graphic* image, TilePatternManager* manager, ShardInventoryManager* inventory, MosaicEventBus* bus,
                 std::optional<Material> shader = std::nullopt);
  /// Session mode.
  void Configure(Graphic* image, IMosaicRestorationSession* restorationSession,
                 std::optional<Material> shader = std::nullopt);
  void ClearSession();
  /// The target image's node, or the renderer's own.
  Node& TargetRect() const;
  const TilePatternSO* ActivePattern() const;

  /// What the material reads, for those who check it.
  int StateTextureWidth() const { return _stateTextureWidth; }
  Pixel StateTexel(int maskId) const;
  Pixel AvailabilityTexel(int maskId) const;
  const Material* RuntimeMaterial() const;
  float FloatProperty(const char* name) const;

  void InitializeVisuals();
  void ReleaseVisuals();

 private:
  void OnCreated() override { Subscribe(); }
  void OnStarted() override { InitializeVisuals(); }
  void LateTick() override { FlushTextureUpdates(); }
  void OnDestroyed() override;

  void Subscribe();
  void Unsubscribe();
  bool IsRegionCompleted(const TilePatternRegionDefinition& region) const;
  int AmountOf(const TileShardSO* shard) const;
  void MarkCompletedRegions();
  void RefreshAvailability();
  /// The pattern's pictures on the material, once they are read.
  void ShowPictures(const TilePatternSO& pattern);
  void WriteStateTexel(int maskId, Color color, float progress);
  void MarkDirty(bool& dirty);
  void FlushTextureUpdates();
  void SetFloat(const char* name, float value);

  void HandleRegionCompleted(const RegionCompletedEvent& event);
  void HandleShardSelected(const ShardSelectedEvent& event);
  void HandleInventoryChanged(const InventoryChangedEvent& event);
  void HandleRegionSelected(const RegionSelectedEvent& event);
  void HandleRegionReservationChanged(const RegionReservationChangedEvent& event);
  void HandlePatternCompleted(const PatternCompletedEvent& event);
  void HandlePatternLoaded(const PatternLoadedEvent& event);

  void RestartPulse();
  Routine RevealRoutine(int maskId, Color color);
  Routine PulseRoutine();
  Routine CompletionRoutine();

  Settings _settings;
  Handle<Graphic> _targetImage;
  Handle<TilePatternManager> _patternManager;
  Handle<ShardInventoryManager> _inventoryManager;
  Handle<MosaicEventBus> _eventBus;
  Handle<IMosaicRestorationSession> _session;
  std::optional<Material> _shader;

  std::map<int, float> _progressByMaskId;
  std::map<int, Color> _colorByMaskId;
  std::map<int, RoutineHandle> _revealRoutines;
  bool _hasMaterial = false;
  /// The rows in memory, and the textures last made of them.
  std::vector<Pixel> _stateValues;
  std::vector<Pixel> _availabilityValues;
  SharedTexture _stateTexture;
  SharedTexture _availabilityTexture;
  const TileShardSO* _selectedShard = nullptr;
  RoutineHandle _pulseRoutine;
  RoutineHandle _completionRoutine;
  int _stateTextureWidth = 0;
  bool _stateTextureDirty = false;
  bool _availabilityTextureDirty = false;
};

}  // namespace Brackenhold::Meta::Mosaic
