/*
 * Settles which save to keep when a signed-in account may already hold one that differs from the
 * device's. `CheckAsync` fetches the account's copy and `Settle` compares it with the local
 * snapshot: with nothing to choose between, the device's save is kept and uploaded, otherwise the
 * copy is held in `Pending` and the player is asked once the menu scene is active. `Choose`
 * applies the answer and drops the pending copy. `Pending` and `state->shown` belong together:
 * they are filled by one check and cleared together in `ForgetPending`.
 */
#include "cloud_save/decision/account_save_decision.h"

#include "backend/core/pelm_services.h"
#include "backend/data/cloud_save/cloud_save.h"
#include "cloud_save/middleware/cloud_save_middleware.h"
#include "cloud_save/views/restore_save_view.h"
#include "engine/core/format.h"
#include "engine/scene/scenes.h"
#include "foundation/logging/my_debug.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::CloudSave::AccountSaveDecision {
namespace {

using Pelm::Core::PelmServices::Ready;

struct RunState {
  bool checking = false;
  // True while `OnSceneLoaded` is subscribed, so that it is never added twice.
  bool waitingForMenu = false;
  /// The account's copy that the pending snapshot was read from, which an answer holds for.
  CloudSaveMiddleware::AccountCopy shown;
};
PerRun<RunState> state;

bool IsBlank(const std::optional<std::string>& text) {
  return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}

/// None for text that is not JSON, does not fit a snapshot or is null.
std::optional<CloudPlayerInfo> TryRead(std::string_view text) {
  try {
    return FromJsonText<std::optional<CloudPlayerInfo>>(text);
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

/// Whether the text is valid JSON that reads as a snapshot or as null; `read` gets the snapshot.
bool Readable(std::string_view text, std::optional<CloudPlayerInfo>& read) {
  try {
    read = FromJsonText<std::optional<CloudPlayerInfo>>(text);
    return true;
  } catch (const JsonError&) {
    return false;
  }
}

void ShowFoundPrompt(Ui::PanelShowMode mode) {
  // Does nothing while the view is already open, so repeated calls do not stack a second prompt.
  if (!*Pending || RestoreSaveView::IsOpen()) return;
  Ui::PanelSignals::ShowPanel->Dispatch(
      Ui::PanelShowRequest(Ui::LurbinPanelIds::RESTORESAVEVIEW, RestoreSaveView::Data{**Pending}, mode));
}

void OnSceneLoaded(const Scene& scene);

void PresentWhenInMenu() {
  // The prompt is shown at once only when the menu is active and startup is over; in any other
  // case it waits for a scene load.
  if (Scenes::Active().name == MenuSceneName && !Scenes::IsStarting()) {
    ShowFoundPrompt(Ui::PanelShowMode::Stack);
    return;
  }
  if (std::exchange(state->waitingForMenu, true)) return;
  Scenes::Loaded().Add(&OnSceneLoaded);
}

void OnSceneLoaded(const Scene& scene) {
  if (scene.name != MenuSceneName) return;
  Scenes::Loaded().Remove(&OnSceneLoaded);
  state->waitingForMenu = false;
  // Checked again because the decision may have been made, or the copy forgotten, while another
  // scene was active.
  if (*Pending && CloudSaveMiddleware::AwaitingAccountDecision()) ShowFoundPrompt(Ui::PanelShowMode::Queue);
}

Task<> RunCheck() {
  state->checking = true;
  try {
    std::optional<std::string> cloudText;
    std::string revision;
    try {
      Pelm::CloudSave::SaveModel save = co_await Pelm::CloudSave::LoadAsync(PlayerSaveDataKey);
      if (!save.value.IsNull()) cloudText = save.value.Dump();
      revision = std::move(save.revision);
    } catch (const Pelm::Core::PelmNotFoundException&) {
      // A missing save is a normal result and not a failure: `cloudText` stays empty and `Settle`
      // then keeps the device's save. Any other error goes to the outer handler, which settles
      // nothing, so a later `CheckAsync` can try again.
      MyDebug::Info("[CloudSave] The signed-in account has no save - keeping the device's");
    }
    if (Settle(cloudText)) {
      // `cloudText` surely has a value here, since `Settle` returns true only for text that was
      // read as a snapshot.
      state->shown = {.text = *cloudText, .revision = std::move(revision)};
      PresentWhenInMenu();
    }
  } catch (const std::exception& error) {
    MyDebug::LogWarning("[CloudSave] Could not fetch the signed-in account's save, will retry: {}", error.what());
  }
  state->checking = false;
}

}  // namespace

void CheckAsync() {
  // Allows one fetch at a time, and none while a found copy still waits for its answer.
  if (!CloudSaveMiddleware::AwaitingAccountDecision() || state->checking || *Pending || !Ready()) return;
  RunCheck().Forget();
}

// Returns true only when the player has to choose. It tests the decision itself because the fetch
// is asynchronous and the matter may have been closed in the meantime.
bool Settle(const std::optional<std::string>& cloudText) {
  if (!CloudSaveMiddleware::AwaitingAccountDecision()) return false;
  if (std::optional<CloudPlayerInfo> cloud = Evaluate(cloudText, CloudPlayerInfo::Capture())) {
    *Pending = std::move(cloud);
    return true;
  }
  CloudSaveMiddleware::ResolveAccountDecision();
  CloudSaveMiddleware::UploadSnapshot();
  return false;
}

// Returns the account's snapshot only if it is worth asking about. Blank, unreadable, null or
// empty saves, and one equal to `local`, all give none, which `Settle` takes as keeping the
// device's.
std::optional<CloudPlayerInfo> Evaluate(const std::optional<std::string>& cloudText, const CloudPlayerInfo& local) {
  if (IsBlank(cloudText)) return std::nullopt;
  std::optional<CloudPlayerInfo> cloud;
  try {
    cloud = FromJsonText<std::optional<CloudPlayerInfo>>(*cloudText);
  } catch (const JsonError& error) {
    MyDebug::LogWarning("[CloudSave] The account's save is unreadable, keeping the device's: {}", error.what());
    return std::nullopt;
  }
  if (!cloud || cloud->IsEmpty() || SameSave(*cloud, local)) return std::nullopt;
  return cloud;
}

// Compares the JSON forms under `CompactSettings`, so only differences that show up in that form
// count.
bool SameSave(const CloudPlayerInfo& a, const CloudPlayerInfo& b) {
  return ToJson(a, CompactSettings) == ToJson(b, CompactSettings);
}

// Tells whether the cloud copy comes from neither the last confirmed nor the last attempted
// upload. With A confirmed and B attempted, a cloud holding A or B gives false and one holding C
// gives true. The attempt matters because an upload may have arrived without being confirmed.
bool WrittenElsewhere(const std::optional<std::string>& cloudText, std::string_view lastConfirmed,
                      std::string_view lastAttempted) {
  if (IsBlank(cloudText) || lastConfirmed.empty()) return false;
  const std::optional<CloudPlayerInfo> cloud = TryRead(*cloudText), confirmed = TryRead(lastConfirmed);
  if (!cloud || !confirmed || SameSave(*cloud, *confirmed)) return false;
  if (lastAttempted.empty()) return true;
  std::optional<CloudPlayerInfo> attempted;
  // An unreadable attempt cannot be ruled out as the source, so the answer is false; an attempt
  // that reads as null matches nothing, so the answer is true.
  if (!Readable(lastAttempted, attempted)) return false;
  return !attempted || !SameSave(*cloud, *attempted);
}

void PresentIfPending() {
  if (*Pending && CloudSaveMiddleware::AwaitingAccountDecision()) PresentWhenInMenu();
}

void Choose(AccountSaveChoice choice) {
  if (!*Pending) return;
  // Any choice other than `KeepLocal` accepts the cloud copy.
  const RestoreMode mode = choice == AccountSaveChoice::KeepLocal ? RestoreMode::KeepLocal : RestoreMode::AcceptCloud;
  // Copies: applying may forget the pending snapshot.
  const CloudPlayerInfo cloud = **Pending;
  const CloudSaveMiddleware::AccountCopy shown = state->shown;
  // If the choice was not applied, the pending copy stays and the question can be answered again.
  if (CloudSaveMiddleware::ApplyAccountChoice(cloud, mode, shown)) ForgetPending();
}

TermParameters SummaryParams(const CloudPlayerInfo& cloud) {
  // Shows the further of the two journeys and never less than 1: levels 12 and 30 give 30, and 0
  // and 0 give 1. Negative coins show as 0.
  return {{"JOURNEY", std::max({1, cloud.journeyLevelEnglish, cloud.journeyLevelPersian})},
          {"LEVEL", std::max(1, cloud.playerLevel)},
          {"COINS", ToText(std::max(0, cloud.coins), "N0")}};
}

void ForgetPending() {
  Pending->reset();
  state->shown = {};
}

}  // namespace Brackenhold::CloudSave::AccountSaveDecision
