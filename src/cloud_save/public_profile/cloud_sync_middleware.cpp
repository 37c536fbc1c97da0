#include "cloud_save/public_profile/cloud_sync_middleware.h"

#include <utility>

#include "backend/core/pelm_services.h"
#include "backend/data/cloud_save/report_hold.h"
#include "backend/data/config/cloud_sync_config.h"
#include "cloud_save/middleware/cloud_save_middleware.h"
#include "cloud_save/public_profile/public_profile_syncer.h"
#include "foundation/logging/my_debug.h"
#include "game/statistics/stats_data_variable.h"

namespace Brackenhold::CloudSave::PublicProfile {
namespace {

namespace PelmServices = Pelm::Core::PelmServices;

int CoeffToSyncProfile() { return Pelm::Config::CloudSyncConfigPrefs::CurrentInstance().coeffToSyncProfile; }

}  // namespace

void CloudSyncMiddleware::OnActivated() {
  if (_wiring.finishLevel) _wiring.finishLevel->RegisterListener({this, &CloudSyncMiddleware::SyncOnLevelFinished});
  Game::statsVariable->onValueSet.RegisterListener({this, &CloudSyncMiddleware::SyncOnStatisticsWritten});
  if (PelmServices::Ready()) {
    OnPelmInitialized();
  } else {
    PelmServices::OnServicesReady->Add({this, &CloudSyncMiddleware::OnPelmInitialized});
  }
}

void CloudSyncMiddleware::OnDeactivated() {
  if (_wiring.finishLevel) _wiring.finishLevel->UnregisterListener({this, &CloudSyncMiddleware::SyncOnLevelFinished});
  Game::statsVariable->onValueSet.UnregisterListener({this, &CloudSyncMiddleware::SyncOnStatisticsWritten});
  if (std::exchange(_awaitingStatistics, false)) SyncProfile();
  PelmServices::OnServicesReady->Remove({this, &CloudSyncMiddleware::OnPelmInitialized});
  Pelm::CloudSave::OnReportsReleased->RemoveAllOf(this);
}

void CloudSyncMiddleware::OnPelmInitialized() {
  PelmServices::OnServicesReady->Remove({this, &CloudSyncMiddleware::OnPelmInitialized});
  MyDebug::Verbose("[PublicProfile] Pelm ready - sync armed (syncOnStart={}, coeffToSyncProfile={})",
                   _wiring.syncOnStart ? "True" : "False", CoeffToSyncProfile());
  if (_wiring.syncOnStart) SyncProfile();
}

void CloudSyncMiddleware::SyncOnLevelFinished(const Game::FinishLevelDataModel& finished) {
  const int every = CoeffToSyncProfile();
  if (every == 0 || finished.CurrentLevel % every != 0) return;
  MyDebug::Verbose("[PublicProfile] Level {} finished - triggering sync (every {})", finished.CurrentLevel, every);
  // The finished game reaches the statistics after this event, and they write it a moment later: the profile waits
  // for that write, so that a friend sees the game just played in the wins, the win rate and the guesses.
  _awaitingStatistics = true;
}

void CloudSyncMiddleware::SyncOnStatisticsWritten(const Game::StatsSaveDataModel& /*stats*/) {
  if (std::exchange(_awaitingStatistics, false)) SyncProfile();
}

void CloudSyncMiddleware::SyncProfile() {
  if (!PelmServices::Ready()) {
    MyDebug::Verbose("[PublicProfile] Sync skipped - Pelm services are not ready");
    return;
  }
  if (CloudSaveMiddleware::AwaitingAccountDecision()) {
    MyDebug::Verbose("[PublicProfile] Sync skipped - the signed-in account's save is undecided");
    return;
  }
  // Until the account's save has been checked against another device's, this device's profile may be the one that
  // the player is about to replace: it goes once the check lets the score reports go.
  if (Pelm::CloudSave::ReportsHeldNow()) {
    MyDebug::Verbose("[PublicProfile] Sync held - the signed-in account's save is not checked yet");
    Pelm::CloudSave::OnReportsReleased->RemoveAllOf(this);
    Pelm::CloudSave::OnReportsReleased->Add({this, &CloudSyncMiddleware::SyncProfile});
    return;
  }
  Pelm::CloudSave::OnReportsReleased->RemoveAllOf(this);
  if (!_wiring.publicProfileDataProvider) {
    MyDebug::LogWarning("[PublicProfile] Sync skipped - no PublicProfileDataProvider assigned");
    return;
  }
  const std::optional<PublicProfileModel> profile = _wiring.publicProfileDataProvider->BuildPublicProfile();
  if (!profile) return;
  if (profile->journeyLevel < _wiring.minimumJourneyLevelToPublish) {
    MyDebug::Verbose("[PublicProfile] Sync skipped - journey level {} is below {}", profile->journeyLevel,
                     _wiring.minimumJourneyLevelToPublish);
    return;
  }
  PublicProfileSyncer::UploadPlayerProfile(&*profile);
}

}  // namespace Brackenhold::CloudSave::PublicProfile
