// Decides when the player's public profile is published: after every N-th finished level, N from the remote
// configuration, and once when the backend becomes ready; never while the account's save is undecided or not yet
// checked against another device's, nor below a Journey level.
#pragma once

#include "cloud_save/public_profile/public_profile_data_provider.h"
#include "engine/scene/component.h"
#include "game/modes/level_events.h"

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

  Wiring _wiring;
};

}  // namespace Brackenhold::CloudSave::PublicProfile
