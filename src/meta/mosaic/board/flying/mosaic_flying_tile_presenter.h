// Draws the flying tiles over the board: each an exact copy of the region it is about to restore, which pops out of its
// button, winds up, flies in an arc, snaps into place with a flash, a haptic and a sound, and fades into the board.
// It also keeps, per pair of mask and artwork, the analysis of the mask and the picture of each region flown to.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <stack>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/picture.h"
#include "foundation/events/game_event.h"
#include "foundation/feedback/haptic_events.h"
#include "foundation/feedback/sound_events.h"
#include "meta/mosaic/board/flying/flying_tile_animation_settings.h"
#include "meta/mosaic/board/masks/mosaic_pattern_pictures.h"
#include "meta/mosaic/board/placement/mosaic_placement_reservation.h"

namespace Brackenhold::Meta::Mosaic {

class TilePatternManager;

class MosaicFlyingTilePresenter final : public Component {
 public:
  /// A region ready to be shown.
  struct CachedRegionShape {
    Sprite sprite;
    Vec2 NormalizedInteriorPoint{0};
    Vec2 NormalizedBoundsMin{0};
    Vec2 NormalizedBoundsMax{0};
    Vec2 Pivot{0};
    /// False: the white silhouette, which the shard's colour tints.
    bool UsesArtworkPixels = false;
  };

  struct FlyingVisual {
    Handle<Node> Root;
    Handle<Picture> Image;
    /// A copy of the tile behind it, offset and coloured as its rim.
    Handle<Picture> Outline;
    Handle<Picture> LandingFlash;
  };

  struct ActiveFlight {
    MosaicReservationHandle Reservation;
    FlyingVisual Visual;
    RoutineHandle Routine;
    bool Landed = false;
  };

  /// Scene-set feedback; without them the feedback does not happen.
  struct Feedback {
    SoundClip snapSound;
    std::vector<SoundClip> snapSounds;
    /// Seconds between two landing sounds at least.
    float snapSoundCooldown = 0.05f;
    GameEventAudioClipFloatFloat* onSnapSoundPlayed = nullptr;
    HapticPreset snapHapticPreset = HapticPreset::LightImpact;
    GameEventHapticPresetType* onSnapHapticPresetPlayed = nullptr;
  };

  MosaicFlyingTilePresenter() = default;
  explicit MosaicFlyingTilePresenter(Feedback feedback) : _feedback(std::move(feedback)) {}

  Event<> tileLaunched;
  Event<> tileLanded;
  Event<> flightCancelled;
  Event<MosaicReservationHandle> FlightLanded;
  Event<MosaicReservationHandle> FlightCancelled;

  int ActiveVisualCount() const { return static_cast<int>(_activeFlights.size()); }
  int PooledVisualCount() const { return static_cast<int>(_pool.size()); }
  int CachedShapeCount() const { return static_cast<int>(_shapeCache.size()); }
  const MosaicRegionMaskCache* CachedMaskAnalysis() const { return _cachedMaskAnalysis.get(); }
  Feedback& GetFeedback() { return _feedback; }
  const FlyingTileAnimationSettings& AnimationSettings() const { return _animationSettings; }

  void Configure(Node* layer, Node* destinationRect, TilePatternManager* manager,
                 const FlyingTileAnimationSettings* settings);
  bool PlayFlight(const MosaicReservationHandle& reservation, Node* sourceRect);
  void CancelAll();
  void Prewarm();

  bool TryGetRegionShape(const SharedTexture& mask, const SharedTexture& artwork, int regionMaskId,
                         const CachedRegionShape*& shape);
  void PrepareActivePatternCache();
  void DestroyCachedShapes();

  /// The centre of `sourceRect` in the layer; the layer's centre without one.
  Vec2 GetCenterInLayer(const Node* sourceRect) const;
  /// A normalised point of the board in the layer.
  Vec2 GetTargetInLayer(Vec2 normalizedPoint) const;
  Vec2 GetTargetSizeInLayer(Vec2 normalizedMin, Vec2 normalizedMax) const;

  static float EaseOutCubic(float v);
  static float SmoothStep01(float v);
  static float EaseOutBack(float v);

 private:
  void OnCreated() override;
  void OnDeactivated() override;
  void OnDestroyed() override { DestroyCachedShapes(); }

  bool TryPrepareSourceCache(const SharedTexture& mask, const SharedTexture& artwork);
  const CachedRegionShape* ShapeFor(const MosaicReservationHandle& reservation);
  FlyingVisual ShowTile(const MosaicReservationHandle& reservation, const CachedRegionShape& shape);
  Routine FlightAfterReading(MosaicReservationHandle reservation, Task<SharedPatternPictures> reading, Vec2 start);
  Routine FlightRoutine(MosaicReservationHandle reservation, Vec2 start, Vec2 destination);
  void FinishFlight(const MosaicReservationHandle& reservation);
  FlyingVisual CreateVisual();
  FlyingVisual AcquireVisual();
  void RecycleVisual(const FlyingVisual& visual);
  void ConfigureVisual(const FlyingVisual& visual, const TileShardSO* shard, const CachedRegionShape& shape);
  void PlaySnapFeedback();
  SoundClip GetRandomSnapSound() const;
  static void SetOutline(const FlyingVisual& visual, float alpha, float distance);

  Handle<Node> _animationLayer;
  Handle<Node> _targetRect;
  Handle<TilePatternManager> _patternManager;
  FlyingTileAnimationSettings _animationSettings;
  Feedback _feedback;
  std::stack<FlyingVisual> _pool;
  std::map<MosaicReservationHandle, ActiveFlight> _activeFlights;
  bool _prewarmed = false;
  double _nextSnapSoundAllowedTime = 0;

  std::map<int, CachedRegionShape> _shapeCache;
  SharedTexture _cachedMask;
  SharedTexture _cachedArtwork;
  std::shared_ptr<const MosaicRegionMaskCache> _cachedMaskAnalysis;
  /// Rows from the bottom up; null when the artwork could not be read.
  std::shared_ptr<const Image> _cachedArtworkPixels;
};

}  // namespace Brackenhold::Meta::Mosaic
