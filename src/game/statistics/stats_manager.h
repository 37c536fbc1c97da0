// Keeps the saved statistics: turns what the game announces into changes of the record, and sorts the player into
// segments after every change.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "game/records/player_level_info.h"
#include "game/records/resource_type.h"
#include "game/resources/resource_variable.h"
#include "game/statistics/player_segmentation.h"
#include "game/statistics/stats_data_variable.h"
#include "meta/shop/purchases/purchase_events.h"

namespace Brackenhold::Game {

/// The changes that come in a burst at the end of a level are written once, shortly after the first of them; all others
/// are written at once, after whatever is queued. Statistics that cannot be read at the start are set aside and start
/// over; text that turns unreadable during the run is left alone until the next.
class StatsManager final : public Component {
 public:
  using Mutation = std::function<void(StatsSaveDataModel&)>;

  static constexpr double GameplayCommitDelaySeconds = 0.75;

  struct Wiring {
    PlayerSegmentationConfig segmentationConfig;
  };

  StatsManager() = default;
  explicit StatsManager(Wiring wiring) : _segmentationConfig(wiring.segmentationConfig) {}

  /// Null while the statistics cannot be read.
  const StatsSaveDataModel* Current() const;
  /// Writes what is queued, then this change.
  void Commit(const Mutation& mutation);

 private:
  void OnCreated() override;
  void OnStarted() override;
  void OnDeactivated() override;
  void OnAppPaused(bool isPaused) override;
  void OnAppQuitting() override;

  void OnLevelStarted();
  void OnSubmit(GameRecord record);
  void OnRemoveLastRecord();
  void RecordGameModeData(const PlayerLevelInfo& info);
  void RecordWeeklyLeaderboardTopRank(int rank);
  void OnPurchaseCompleted(const Meta::Shop::PurchaseModel& purchase);
  void OnAbilityUsed(ResourceType ability);
  void OnOfferStateChanged(const OfferStateEventData& data);
  void OnResourceChanged(ResourceVariable* variable);

  void QueueGameplayMutation(Mutation mutation);
  Routine CommitGameplayMutationsAfterPresentation();
  void FlushQueuedGameplayMutations();
  bool IsReadable();
  void CommitNow(const Mutation& mutation);
  /// Ends the session and saves the store, as the app goes away.
  void Suspend();

  void StartSession();
  void EndSession();

  static void BackfillLegacyPurchaseProfile(PurchaseProfile& profile);
  static void SnapshotResources(StatsSaveDataModel& stats);

  PlayerSegmentationConfig _segmentationConfig;
  bool _isReadable = true;
  bool _sessionActive = false;
  double _sessionStartedRealtime = 0;
  /// Below 0 while no level is timed.
  double _levelStartedRealtime = -1;
  std::vector<Mutation> _queuedGameplayMutations;
  RoutineHandle _queuedGameplayCommit;
};

}  // namespace Brackenhold::Game
