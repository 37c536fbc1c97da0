// Press and hold under the flying mechanic: each launch reserves a region through the placement rules, hands the tile
// to the presenter, and commits the reservation when the tile lands or releases it when the flight is cancelled.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "meta/mosaic/board/flying/flying_tile_animation_settings.h"
#include "meta/mosaic/board/flying/flying_tile_cadence.h"
#include "meta/mosaic/board/placement/mosaic_placement_reservation.h"
#include "meta/mosaic/model/seeded_mosaic_random.h"

namespace Brackenhold::Meta::Mosaic {

class MosaicFlyingTilePresenter;
class MosaicPlacementService;
class TilePlacementController;

class FlyingTilePlacementController final : public Component {
 public:
  struct Settings {
    /// Seconds between the first and the second tile of a hold.
    float initialHoldDelay = 0.32f;
    /// Seconds between later tiles.
    float repeatInterval = 0.18f;
    int maximumTilesInFlight = 4;
    /// False: one tile per press.
    bool allowHoldRepeat = true;
    /// The same seed gives the same order of regions at every load.
    int randomSeed = 1979;
  };

  FlyingTilePlacementController() : FlyingTilePlacementController(Settings{}) {}
  /// Its tick runs in the frames that run; a hold asks for the frame of its next launch.
  explicit FlyingTilePlacementController(Settings settings) : _settings(settings) { TickOnlyInFramesThatRun(); }

  bool IsHolding() const { return _cadence && _cadence->IsHolding(); }
  int ActiveFlightCount() const { return static_cast<int>(_activeReservations.size()); }
  int MaximumTilesInFlight() const { return std::max(1, _settings.maximumTilesInFlight); }
  bool CanLaunchFlight() const { return ActiveFlightCount() < MaximumTilesInFlight(); }
  float InitialHoldDelay() const { return std::max(0.0f, _settings.initialHoldDelay); }
  float RepeatInterval() const { return std::max(0.01f, _settings.repeatInterval); }
  int SuccessfulLaunchCount() const { return _successfulLaunchCount; }
  void SetSuccessfulLaunchCount(int count) { _successfulLaunchCount = count; }
  MosaicFlyingTilePresenter* Presenter() const { return _presenter.Get(); }
  FlyingTileAnimationSettings& AnimationSettings() { return _animationSettings; }

  /// The placement controller passes no random source, so each new service starts the seeded order again.
  void Configure(TilePlacementController* controller, std::shared_ptr<MosaicPlacementService> service,
                 std::shared_ptr<IMosaicRandom> randomSource);
  void SetRandomSource(std::shared_ptr<IMosaicRandom> randomSource);
  void ConfigurePresentation(Node* layer, Node* targetRect);
  void BeginPress(const TileShardSO* shard, Node* sourceRect);
  void EndPress();
  bool TryLaunchHeldShard();
  bool TryLaunchRegion(int position, Node* sourceRect);
  void StopAndCancelFlights();

 private:
  void OnActivated() override { SubscribeToPresenter(); }
  void OnDeactivated() override;
  void OnDestroyed() override;
  void Tick() override;
  void WakeForTheNextLaunch();

  bool TryPlayReservation(const MosaicReservationHandle& reservation, Node* sourceRect);
  void HandleFlightLanded(const MosaicReservationHandle& reservation);
  void HandleFlightCancelled(const MosaicReservationHandle& reservation);
  void SubscribeToPresenter();
  void UnsubscribeFromPresenter();
  void RefreshCadence();
  bool IsFlyingMechanicActive() const;

  Settings _settings;
  Handle<MosaicFlyingTilePresenter> _presenter;
  FlyingTileAnimationSettings _animationSettings;
  std::set<MosaicReservationHandle> _activeReservations;
  Handle<TilePlacementController> _mechanicController;
  std::shared_ptr<MosaicPlacementService> _placementService;
  std::optional<FlyingTileCadence> _cadence;
  std::shared_ptr<IMosaicRandom> _random;
  const TileShardSO* _heldShard = nullptr;
  std::int64_t _pressFrame = -1;
  Handle<Node> _heldSource;
  int _successfulLaunchCount = 0;
};

}  // namespace Brackenhold::Meta::Mosaic
