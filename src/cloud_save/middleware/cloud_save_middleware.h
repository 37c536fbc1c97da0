// Keeps the player's cloud copy of the game state up to date: it uploads the snapshot under "PlayerData" when
// something worth keeping happened and it changed, holds every upload and the boards' score reports while the
// account's save is undecided, and applies grants that the backend staged under "PlayerDataForce".
//
// One component on the persistent root; the rest is static, so that any area can ask it for an upload.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "cloud_save/middleware/force_sync_info.h"
#include "engine/core/event.h"
#include "engine/core/json.h"
#include "engine/core/per_run.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "game/modes/level_events.h"
#include "game/records/content_events.h"

namespace Brackenhold::CloudSave {

class CloudSaveMiddleware final : public Component {
 public:
  struct Wiring {
    /// Asked whether the Marathon is open, which uploads wait for.
    Game::CheckUnlockContentGameEvent* checkForUnlockContent = nullptr;
    Game::FinishLevelGameEvent* finishLevel = nullptr;
    float minutesBetweenLevelUploads = 3;
  };

  static constexpr const char* PlayerSaveDataKey = "PlayerData";
  static constexpr const char* ForceSaveDataKey = "PlayerDataForce";
  /// The compact JSON of the last snapshot that the backend confirmed.
  static constexpr const char* UploadCacheKey = "BH_CloudSave_PlayerData";
  /// One sent but not confirmed.
  static constexpr const char* UploadAttemptKey = "BH_CloudSave_PlayerData_Attempt";
  static constexpr const char* AwaitingDecisionKey = "BH_CloudSave_AwaitingAccountDecision";
  static constexpr const char* LastKnownUserKey = "BH_CloudSave_LastKnownUser";
  static constexpr double LevelUploadDelaySeconds = 1.0;
  static constexpr Game::ContentName UploadsBeginWhenUnlocked = Game::ContentName::MarathonMode;

  /// A captured state of the device: its compact text, which is stored and compared, and the value that is sent, so
  /// that an upload does not read its own text back.
  struct Snapshot {
    std::string text;
    Json value;
  };

  /// The account's copy as the device loaded it: its JSON text and the revision that the backend gave it.
  struct AccountCopy {
    std::string text;
    std::string revision;
  };

  explicit CloudSaveMiddleware(const Wiring& wiring) : _wiring(wiring) {}

  /// A restore failed; the term says why.
  static inline PerRun<Event<std::string>> OnRestoreFailed;
  /// Sends a snapshot's text in place of the backend's private "PlayerData", while it is set: the text and the
  /// revision of the account's copy that it replaces (none replaces whatever is there), and gives the stored one's.
  static inline PerRun<std::function<Task<std::string>(std::string, std::string)>> SaveToCloud;

  // Uploads. None of them throws; the reason is for the log.
  static void TryUpload(const std::string& reason);
  static void UploadSnapshot();
  static void SendSnapshot(Snapshot snapshot);
  /// Drops what was confirmed or waits, so that the next upload sends the device's state whatever it is.
  static void ForgetUploads();
  static void UploadAfterQuestChange() { TryUpload("quest changed"); }
  static void UploadAfterSpinnerSpin() { TryUpload("spinner free spin used"); }

  // The account.
  static bool AwaitingAccountDecision();
  static void SetAwaitingAccountDecision(bool awaiting);
  static bool NeedsForeignWriteCheck();
  static bool ReportsHeld();
  static void ReleaseReports();
  static void OnAccountFilled(const std::string& uuid);
  static Task<> CheckForeignWriteAsync();
  /// Uploads resume. `decidedOn` is the account's copy that the player answered about, when there was a question.
  static void ResolveAccountDecision(const AccountCopy& decidedOn = {});
  /// False when a restore runs already or applying failed, which `OnRestoreFailed` tells. `shown` is the account's
  /// copy that the player was asked about.
  static bool ApplyAccountChoice(const CloudPlayerInfo& cloud, RestoreMode mode, const AccountCopy& shown = {});

  // Staged grants.
  static void ForceRestoreData();
  static Task<ForceSyncInfo> FetchForceSyncInfo();
  static Task<> ClearForceSlot();
  static void RestartWithoutRestoring();
  static void Fail(const std::string& term);

 private:
  static Task<std::string> SaveSnapshotToCloud(Json value, std::string basedOn);
  static Task<> SendSnapshotAsync(Snapshot snapshot);
  static Task<> ForceRestoreAsync();
  static bool HasPlayedFarEnoughToStore();
  static void OnPelmReady();
  static Task<> UploadOnceReady();
  /// The stored player was replaced.
  static void OnPelmAccountFilled();

  void OnCreated() override;
  void OnActivated() override;
  void OnStarted() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  void OnAppPaused(bool paused) override;
  void OnAppFocusChanged(bool focused) override;
  void OnAppQuitting() override;

  void OnLevelFinished(const Game::FinishLevelDataModel& finished);
  Routine UploadAfterPresentation();
  /// Without uploading.
  void CancelDeferredUpload();

  Wiring _wiring;
  double _lastLevelUpload = -std::numeric_limits<double>::infinity();
  RoutineHandle _deferredLevelUpload;
};

}  // namespace Brackenhold::CloudSave
