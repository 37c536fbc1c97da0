// Decides when the player's public profile is published: after every N-th finished level, N from the remote
// configuration, as soon as the statistics hold that level's game, and once when the backend becomes ready; never
// while the account's save is undecided or not yet checked against another device's, nor below a Journey level.
#pragma once

#include "cloud_save/public_profile/public_profile_data_provider.h"
#include "engine/scene/component.h"
#include "game/modes/level_events.h"
#include "game/statistics/stats_save_data_model.h"

namespace Brackenhold::CloudSave::PublicProfile {

class CloudSyncMiddleware final : public Component {
 public:
  struct Wiring {
    bool syncOnStart = false;
    Game::FinishLevelGameEvent* finishLevel = nullptr;
    std::optional<PublicProfileDataProvider> publicProfileDataProvider;
    int minimumJourneyLevelToPublish = 5;
  };

  explicit CloudSyncMiddleware(Wiring wiring) : _wiring(std::move(wiring)) {}

  void SyncProfile();

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  void OnPelmInitialized();
  void SyncOnLevelFinished(const Game::FinishLevelDataModel& finished);
  void SyncOnStatisticsWritten(const Game::StatsSaveDataModel& stats);

  Wiring _wiring;
  /// A level finished, and its game is not yet in the written statistics.
  bool _awaitingStatistics = false;
};

}  // namespace Brackenhold::CloudSave::PublicProfile
