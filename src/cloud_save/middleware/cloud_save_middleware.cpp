/*
 * Device snapshots pass from TryUpload through the gates in UploadSnapshot to SendSnapshotAsync,
 * which sends one at a time while the newest later one waits. Two things can hold that path for a
 * signed-in account: an unanswered question about its save, and a check of whether another device
 * wrote it. OnAccountFilled and CheckForeignWriteAsync raise the question, and
 * ResolveAccountDecision ends it and records which copy the next upload may replace. Staged grants
 * take a separate path, from fetching through clearing to applying, and share only the
 * restoreInProgress flag with the account choice. Progress within a run sits in one RunState,
 * while the texts and the open question sit in the store.
 */
#include "cloud_save/middleware/cloud_save_middleware.h"

#include <cctype>

#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/pelm_services.h"
#include "backend/core/user/user_api_handler.h"
#include "backend/data/cloud_save/cloud_save.h"
#include "backend/data/cloud_save/report_hold.h"
#include "cloud_save/decision/account_save_decision.h"
#include "cloud_save/middleware/cloud_restore_reload.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "foundation/logging/my_debug.h"
#include "meta/daily/quests/quest_records.h"

namespace Brackenhold::CloudSave {
namespace {

using Pelm::Core::PelmException;
using Pelm::Core::PelmNotFoundException;
using Pelm::Core::Authentication::AuthenticationManager;
namespace PelmServices = Pelm::Core::PelmServices;

struct RunState {
  bool uploading = false;
  std::optional<CloudSaveMiddleware::Snapshot> nextUpload;
  // Raised by ForgetUploads. A send remembers the value it began with, and records its result only
  // if the value is still the same when the reply comes.
  int uploadEpoch = 0;
  bool restoreInProgress = false;
  // Set once a check has loaded the account's copy or the player has decided; a failed load leaves
  // it false, so that a later upload checks again.
  bool foreignWriteChecked = false;
  bool foreignWriteCheckRunning = false;
  /// The revision of the account's copy that this device wrote last or found to be its own, which an upload names
  /// so that the backend refuses it over another device's write; none when the next upload replaces any copy.
  std::string revision;
  /// An upload failed or was refused since the check looked: the backend may hold this device's write or another's.
  bool copyInDoubt = false;
  // Null until the component is created, and when none is wired; uploads then don't wait for the
  // unlock.
  Game::CheckUnlockContentGameEvent* unlockCheck = nullptr;
};
PerRun<RunState> state;

ICloudSaveStore& Store() { return CloudPlayerInfo::Store(); }

struct CloudCopy {
  /// The loaded value's JSON text; none for a missing value or save.
  std::optional<std::string> text;
  std::string revision;
};

// A save that isn't found becomes a copy with no text and no revision. Other failures pass
// through, so that the caller doesn't take an unreachable backend for an empty account.
Task<CloudCopy> LoadCloudCopy(std::string key) {
  try {
    Pelm::CloudSave::SaveModel save = co_await Pelm::CloudSave::LoadAsync(std::move(key));
    co_return CloudCopy{.text = save.value.IsNull() ? std::nullopt : std::optional(save.value.Dump()),
                        .revision = std::move(save.revision)};
  } catch (const PelmNotFoundException&) {
    co_return CloudCopy{};
  }
}

/// A stored player that is not in the form of a player's id, 8-4-4-4-12 hexadecimal digits, is damaged, and counts as
/// none: another account would ask to restore the device's own copy over its newer progress.
bool IsPlayerId(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // The groups start at 0, 9, 14, 19 and 24, so the dashes fall at 8, 13, 18 and 23, and the
    // last twelve digits end at index 35.
    const bool dash = at == 8 || at == 13 || at == 18 || at == 23;
    if (dash ? text[at] != '-' : !std::isxdigit(static_cast<unsigned char>(text[at]))) return false;
  }
  return true;
}

}  // namespace

// Uploads.

Task<std::string> CloudSaveMiddleware::SaveSnapshotToCloud(Json value, std::string basedOn) {
  co_return co_await Pelm::CloudSave::SaveAsync(PlayerSaveDataKey, std::move(value), false, std::move(basedOn));
}

// Catches what is thrown before the send is started; SendSnapshotAsync deals with the failures of
// the request itself.
void CloudSaveMiddleware::TryUpload(const std::string& reason) {
  try {
    UploadSnapshot();
  } catch (const std::exception& error) {
    MyDebug::LogWarning("[CloudSave] Upload threw ({}): {}", reason, error.what());
  }
}

void CloudSaveMiddleware::UploadSnapshot() {
  if (!PelmServices::Ready()) {
    MyDebug::Verbose("[CloudSave] Upload held - Pelm services are not ready");
    return;
  }
  if (state->restoreInProgress) {
    MyDebug::Verbose("[CloudSave] Upload held - a restore is in flight");
    return;
  }
  // Stands before the check below, so that an account already waiting for the player's answer
  // doesn't have its save looked at again from here.
  if (AwaitingAccountDecision()) {
    MyDebug::Verbose("[CloudSave] Upload held - the signed-in account's cloud save is undecided");
    return;
  }
  if (!HasPlayedFarEnoughToStore()) {
    MyDebug::Verbose("[CloudSave] Upload held - {} has not unlocked yet", UploadsBeginWhenUnlocked);
    return;
  }
  // The held upload isn't queued. When the check finds the copy to be this device's own, it calls
  // TryUpload, which captures the state afresh. If a check is running already, the call returns at
  // once.
  if (NeedsForeignWriteCheck() || (state->copyInDoubt && AuthenticationManager::UserKnowinglyAuthenticated())) {
    MyDebug::Verbose("[CloudSave] Upload held - checking whether another device wrote the account's save");
    CheckForeignWriteAsync().Forget();
    return;
  }
  Snapshot snapshot;
  try {
    snapshot.value = CloudPlayerInfo::Capture().ToCompactValue();
    snapshot.text = snapshot.value.Dump();
  } catch (const std::exception& error) {
    MyDebug::LogWarning("[CloudSave] Failed to capture the game state: {}", error.what());
    return;
  }
  // Compares with what the backend confirmed, not with what was last tried, so a failed snapshot
  // is sent again at the next occasion.
  if (snapshot.text == Store().GetString(UploadCacheKey)) {
    MyDebug::Verbose("[CloudSave] Upload skipped - identical to the last confirmed snapshot");
    return;
  }
  MyDebug::Info("[CloudSave] Uploading {} chars to {}", snapshot.text.size(), PlayerSaveDataKey);
  SendSnapshot(std::move(snapshot));
}

void CloudSaveMiddleware::SendSnapshot(Snapshot snapshot) {
  // Only the newest waits: if A is in flight and B and then C arrive, C replaces B and the backend
  // gets A and C. Each snapshot holds the whole state, so B isn't missed.
  if (state->uploading) {
    state->nextUpload = std::move(snapshot);
    return;
  }
  SendSnapshotAsync(std::move(snapshot)).Forget();
}

Task<> CloudSaveMiddleware::SendSnapshotAsync(Snapshot snapshot) {
  state->uploading = true;
  const int epoch = state->uploadEpoch;
  const std::string& json = snapshot.text;
  // Stored before the request goes out. If the app ends before the reply, the next run's check can
  // still compare the account's copy with this text and recognise its own write.
  Store().SetString(UploadAttemptKey, json);
  Store().Save();
  // Only a signed-in account can be written by another device.
  std::string basedOn = AuthenticationManager::UserKnowinglyAuthenticated() ? state->revision : "";
  bool refused = false;
  bool failed = false;
  try {
    std::string revision = co_await (*SaveToCloud ? (*SaveToCloud)(json, std::move(basedOn))
                                                  : SaveSnapshotToCloud(std::move(snapshot.value), std::move(basedOn)));
    // A changed epoch means that the account changed or was decided on while this was in flight. A
    // send begun at epoch 0 that returns at epoch 1 must not record its text or revision, or the
    // next upload would be compared with, and based on, the wrong copy.
    if (state->uploadEpoch == epoch) {
      state->revision = std::move(revision);
      Store().SetString(UploadCacheKey, json);
      Store().SetString(UploadAttemptKey, "");
      Store().Save();
      MyDebug::Info("[CloudSave] Snapshot uploaded: {}", json);
    }
  } catch (const Pelm::CloudSave::SaveChangedException& error) {
    MyDebug::Info("[CloudSave] Upload refused - {}", error.what());
    refused = true;
  } catch (const std::exception& error) {
    MyDebug::LogWarning("[CloudSave] Upload failed: {}", error.what());
    failed = true;
  }
  // Cleared before the waiting snapshot is handled, as SendSnapshot would otherwise only queue it
  // again with nothing left to send it.
  state->uploading = false;
  std::optional<Snapshot> next = std::exchange(state->nextUpload, std::nullopt);
  if (refused || failed) {
    // Another device wrote the account's save after this one's last upload, or the backend may have kept this one
    // without saying so: the check looks at the account's copy again before a signed-in account's next upload, and
    // asks first unless the copy is this device's own. A refusal has it look at once.
    state->revision.clear();
    state->copyInDoubt = true;
  }
  if (refused) {
    CheckForeignWriteAsync().Forget();
  } else if (next && next->text != Store().GetString(UploadCacheKey)) {
    // After a failure the gates must be passed again, because copyInDoubt now holds a signed-in
    // account's uploads; after a success the waiting snapshot goes straight out. One equal to the
    // text just confirmed is dropped, and so is one that waited behind a refusal, since the check
    // captures anew.
    failed ? TryUpload("a newer snapshot waited") : SendSnapshot(*std::move(next));
  }
}

// Doesn't save the store: each caller here changes more records and then saves them together.
void CloudSaveMiddleware::ForgetUploads() {
  state->nextUpload.reset();
  state->revision.clear();
  ++state->uploadEpoch;
  Store().SetString(UploadCacheKey, "");
  Store().SetString(UploadAttemptKey, "");
}

bool CloudSaveMiddleware::HasPlayedFarEnoughToStore() {
  if (CloudPlayerInfo::HasActiveFreeSpinCooldown() || !state->unlockCheck) return true;
  try {
    // Shared with the delegate, so that an answer given after this method returned still writes to
    // live memory. With no answer by the time Raise returns, the content counts as unlocked.
    const auto answer = std::make_shared<std::optional<bool>>();
    state->unlockCheck->Raise(UploadsBeginWhenUnlocked,
                              Delegate<bool>::Unowned([answer](bool unlocked) { *answer = unlocked; }));
    return answer->value_or(true);
  } catch (const std::exception& error) {
    MyDebug::LogWarning("[CloudSave] Asking whether content is unlocked threw: {}", error.what());
    return true;
  }
}

// The account.

bool CloudSaveMiddleware::AwaitingAccountDecision() { return Store().GetInt(AwaitingDecisionKey) == 1; }

void CloudSaveMiddleware::SetAwaitingAccountDecision(bool awaiting) { Store().SetInt(AwaitingDecisionKey, awaiting); }

bool CloudSaveMiddleware::NeedsForeignWriteCheck() {
  return !state->foreignWriteChecked && AuthenticationManager::UserKnowinglyAuthenticated();
}

bool CloudSaveMiddleware::ReportsHeld() { return AwaitingAccountDecision() || NeedsForeignWriteCheck(); }

// Called when one of the two holds has ended; the event is raised only if the other doesn't
// remain.
void CloudSaveMiddleware::ReleaseReports() {
  if (!ReportsHeld()) Pelm::CloudSave::OnReportsReleased->Raise();
}

// May run repeatedly for the same player: the second time the known id equals the new one, and
// nothing is forgotten. Only a valid known id that differs opens the question, so a first sign-in
// leaves uploads free.
void CloudSaveMiddleware::OnAccountFilled(const std::string& uuid) {
  if (uuid.empty()) return;
  std::string known = Store().GetString(LastKnownUserKey);
  if (!IsPlayerId(known)) known.clear();
  Store().SetString(LastKnownUserKey, uuid);
  if (known.empty()) {
    MyDebug::Verbose("[CloudSave] First account on this device ({}) - nothing to decide", uuid);
  } else if (known != uuid) {
    MyDebug::Info("[CloudSave] Account changed ({} -> {}) - holding uploads until its cloud save is decided", known,
                  uuid);
    SetAwaitingAccountDecision(true);
    ForgetUploads();
    // What was pending belongs to the account before: its answer would overwrite this one's save unseen.
    AccountSaveDecision::ForgetPending();
  }
  Store().Save();
}

Task<> CloudSaveMiddleware::CheckForeignWriteAsync() {
  if (std::exchange(state->foreignWriteCheckRunning, true)) co_return;
  try {
    CloudCopy cloud = co_await LoadCloudCopy(PlayerSaveDataKey);
    // Both flags change before TryUpload below. Otherwise UploadSnapshot would ask for another
    // check, which returns at once while this one runs, and the upload would stay held.
    state->foreignWriteChecked = true;
    state->copyInDoubt = false;
    if (AccountSaveDecision::WrittenElsewhere(cloud.text, Store().GetString(UploadCacheKey),
                                              Store().GetString(UploadAttemptKey))) {
      MyDebug::Info("[CloudSave] Another device wrote this account's save - asking before uploading");
      SetAwaitingAccountDecision(true);
      // Has to follow the comparison above, because it clears the two stored texts that the
      // comparison reads.
      ForgetUploads();
      Store().Save();
      AccountSaveDecision::CheckAsync();
    } else {
      // Adopts the revision of the copy just seen, so the next upload is refused if another device
      // writes in between.
      state->revision = std::move(cloud.revision);
      ReleaseReports();
      TryUpload("checked for other devices");
    }
  } catch (const std::exception& error) {
    MyDebug::LogWarning("[CloudSave] Could not check the account's save, will retry: {}", error.what());
  }
  state->foreignWriteCheckRunning = false;
}

void CloudSaveMiddleware::ResolveAccountDecision(const AccountCopy& decidedOn) {
  if (!AwaitingAccountDecision()) return;
  MyDebug::Info("[CloudSave] Account decided - uploads resume");
  // The decision stands in for the check. Left false for a signed-in account, it would keep
  // ReportsHeld true and ReleaseReports at the end would raise nothing.
  state->foreignWriteChecked = true;
  SetAwaitingAccountDecision(false);
  // Comes before the text and revision are written, since it clears both. Without a `decidedOn`
  // copy they stay empty, and the next upload replaces whatever is there.
  ForgetUploads();
  // The answer holds for the copy that the player saw: the next upload names it, and a copy that another device wrote
  // since (while this one was offline, say) is asked about again rather than replaced unseen.
  Store().SetString(UploadCacheKey, decidedOn.text);
  state->revision = decidedOn.revision;
  Store().Save();
  ReleaseReports();
}

bool CloudSaveMiddleware::ApplyAccountChoice(const CloudPlayerInfo& cloud, RestoreMode mode, const AccountCopy& shown) {
  if (state->restoreInProgress) return false;
  state->restoreInProgress = true;
  try {
    // Applied before the decision is resolved: if it throws, the account stays undecided and its
    // uploads stay held.
    CloudRestoreReload::ApplyAndRestart(cloud, mode);
    ResolveAccountDecision(shown);
  } catch (const std::exception& error) {
    state->restoreInProgress = false;
    MyDebug::LogWarning("[CloudSave] Applying the account choice ({}) failed: {}", mode, error.what());
    OnRestoreFailed->Raise("Msg/SomeThingWentWrong");
    return false;
  }
  // Released before the upload, which UploadSnapshot would otherwise hold.
  state->restoreInProgress = false;
  TryUpload("account decided");
  return true;
}

// Staged grants.

void CloudSaveMiddleware::ForceRestoreData() {
  // The flag is taken here and given back by ForceRestoreAsync, through Fail when it doesn't
  // succeed, so a second request during a restore does nothing.
  if (std::exchange(state->restoreInProgress, true)) return;
  ForceRestoreAsync().Forget();
}

Task<ForceSyncInfo> CloudSaveMiddleware::FetchForceSyncInfo() {
  const std::optional<std::string> text = (co_await Pelm::CloudSave::LoadAsync(ForceSaveDataKey)).value.Dump();
  if (!text || text->empty() || *text == "null") throw PelmNotFoundException("The force slot is empty");
  MyDebug::Info("[CloudSave] Force slot holds: {}", *text);
  const auto staged = FromJsonText<std::optional<ForceSyncInfo>>(*text);
  if (!staged || staged->IsEmpty()) throw PelmNotFoundException("The force slot changes nothing");
  co_return *staged;
}

Task<> CloudSaveMiddleware::ClearForceSlot() {
  co_await Pelm::CloudSave::SaveAsync(ForceSaveDataKey, ToJson(ForceSyncInfo()), false);
}

Task<> CloudSaveMiddleware::ForceRestoreAsync() {
  try {
    const ForceSyncInfo staged = co_await FetchForceSyncInfo();
    // The slot is emptied before the grants are applied, because they are added to what the player
    // has: applying 50 coins twice would give 100. If clearing fails, nothing has been applied and
    // the grant stays staged.
    co_await ClearForceSlot();
    CloudRestoreReload::ApplyAndRestart(staged, RestoreMode::Patch);
    state->restoreInProgress = false;
    TryUpload("just restored");
  } catch (const PelmNotFoundException& error) {
    MyDebug::Info("[CloudSave] Nothing staged to restore: {}", error.what());
    Fail("Msg/NotFound");
  } catch (const JsonError& error) {
    MyDebug::LogWarning("[CloudSave] Failed to parse the staged restore: {}", error.what());
    Fail("Msg/SomeThingWentWrong");
  } catch (const PelmException& error) {
    MyDebug::LogWarning("[CloudSave] Force restore request failed: {}", error.what());
    Fail("General/Message/CheckInternet");
  } catch (const std::exception& error) {
    MyDebug::LogError("[CloudSave] Force restore failed: {}", error.what());
    Fail("Msg/SomeThingWentWrong");
  }
}

void CloudSaveMiddleware::RestartWithoutRestoring() { CloudRestoreReload::ApplyAndRestart(ForceSyncInfo()); }

void CloudSaveMiddleware::Fail(const std::string& term) {
  // Cleared before the event, so that a listener can start another restore at once.
  state->restoreInProgress = false;
  OnRestoreFailed->Raise(term);
}

// The component.

void CloudSaveMiddleware::OnPelmAccountFilled() { OnAccountFilled(PelmServices::UserInfo().uuid); }

// The account comes first, as a changed one opens the question that the following steps must see.
// The upload comes last and passes the same gates when its frame arrives.
void CloudSaveMiddleware::OnPelmReady() {
  OnAccountFilled(PelmServices::UserInfo().uuid);
  if (NeedsForeignWriteCheck()) CheckForeignWriteAsync().Forget();
  AccountSaveDecision::CheckAsync();
  UploadOnceReady().Forget();
}

// The services' ready frame also asks for the configuration; taking the snapshot and sending it, which can wait a
// little, came to more than that frame's other work.
Task<> CloudSaveMiddleware::UploadOnceReady() {
  co_await NextFrameWithRoom();
  TryUpload("Pelm ready");
}

void CloudSaveMiddleware::OnCreated() {
  state->unlockCheck = _wiring.checkForUnlockContent;
  Pelm::Core::UserApiHandler::OnUserFilled->Add({this, [](bool) { OnPelmAccountFilled(); }});
  PelmServices::OnServicesReady->Add({this, [] { OnPelmReady(); }});
  *Pelm::CloudSave::HoldReports = &ReportsHeld;
  Meta::Daily::uploadAfterQuestChange->RegisterListener({this, [] { UploadAfterQuestChange(); }});
}

void CloudSaveMiddleware::OnActivated() {
  if (_wiring.finishLevel) _wiring.finishLevel->RegisterListener({this, &CloudSaveMiddleware::OnLevelFinished});
}

void CloudSaveMiddleware::OnStarted() {
  TryUpload("start");
  // The services may have become ready before this component subscribed, in which case the event
  // alone would not bring it here.
  if (PelmServices::Ready()) OnPelmReady();
}

void CloudSaveMiddleware::OnDeactivated() {
  // The delayed upload is sent now rather than lost with its routine.
  if (_deferredLevelUpload) {
    StopRoutine(_deferredLevelUpload);
    _deferredLevelUpload = {};
    TryUpload("level finished");
  }
  if (_wiring.finishLevel) _wiring.finishLevel->UnregisterListener({this, &CloudSaveMiddleware::OnLevelFinished});
}

void CloudSaveMiddleware::OnDestroyed() {
  Pelm::Core::UserApiHandler::OnUserFilled->RemoveAllOf(this);
  PelmServices::OnServicesReady->RemoveAllOf(this);
}

void CloudSaveMiddleware::OnLevelFinished(const Game::FinishLevelDataModel&) {
  const double now = Time::RealtimeSinceStartup();
  const double throttle = _wiring.minutesBetweenLevelUploads * 60.0;
  // With the default 3 minutes the throttle is 180 s: after an upload at 100 s, a level finished
  // at 250 s is skipped and one at 280 s passes. The first always passes, as the last time starts
  // at minus infinity. Time counts from scheduling, and other uploads don't move it.
  if (now - _lastLevelUpload < throttle) {
    MyDebug::Verbose("[CloudSave] Upload skipped - last upload was {:.1f}s ago, less than the {:.1f}s throttle",
                     now - _lastLevelUpload, throttle);
    return;
  }
  _lastLevelUpload = now;
  if (!_deferredLevelUpload) _deferredLevelUpload = StartRoutine(UploadAfterPresentation());
}

Routine CloudSaveMiddleware::UploadAfterPresentation() {
  co_await DelayRealtime(LevelUploadDelaySeconds);
  // Cleared before uploading, so that the next level can schedule its own and deactivation doesn't
  // stop a routine that has done its wait.
  _deferredLevelUpload = {};
  TryUpload("level finished");
}

void CloudSaveMiddleware::CancelDeferredUpload() {
  if (!_deferredLevelUpload) return;
  StopRoutine(_deferredLevelUpload);
  _deferredLevelUpload = {};
}

void CloudSaveMiddleware::OnAppPaused(bool paused) {
  if (!paused) return;
  CancelDeferredUpload();
  TryUpload("app paused");
}

// May follow a pause with the same state. The second snapshot then waits behind the first and is
// dropped once that one is confirmed.
void CloudSaveMiddleware::OnAppFocusChanged(bool focused) {
  if (focused) return;
  CancelDeferredUpload();
  TryUpload("app lost focus");
}

void CloudSaveMiddleware::OnAppQuitting() {
  CancelDeferredUpload();
  TryUpload("app quitting");
}

}  // namespace Brackenhold::CloudSave
