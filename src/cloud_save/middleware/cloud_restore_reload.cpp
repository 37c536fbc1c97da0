#include "cloud_save/middleware/cloud_restore_reload.h"

#include "ads/ad_manager.h"
#include "ads/ads_prefs.h"
#include "engine/scene/scenes.h"
#include "foundation/logging/my_debug.h"
#include "meta/daily/quests/manager/quest_manager.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::CloudSave::CloudRestoreReload {

void RestartIntoIntro(const Ui::PanelData& splashCover) {
  Ui::PanelSignals::ShowPanel->Dispatch(
      Ui::PanelShowRequest(Ui::LurbinPanelIds::SPLASHSCREENVIEW, splashCover, Ui::PanelShowMode::Instant));
  Scenes::Load(IntroSceneName);
}

void ApplyAndRestart(const CloudPlayerInfo& snapshot, RestoreMode mode) {
  MyDebug::Info("[CloudRestore] Restarting onto the restored state ({})", mode);
  const std::string questsBefore = CloudPlayerInfo::Store().GetString(Meta::Daily::QuestManager::SaveID);
  const bool adsWereRemoved = Ads::AdsPrefs::IsAdPurchased();
  snapshot.ApplyAllOrNothing(mode);
  if (CloudPlayerInfo::Store().GetString(Meta::Daily::QuestManager::SaveID) != questsBefore &&
      CloudPlayerInfo::StoreIsPrefs()) {
    if (auto* quests = Scenes::Find<Meta::Daily::QuestManager>(Search::IncludeInactive)) {
      quests->ReloadAfterCloudRestore();
    }
  }
  // The ads outlive the restart: a removal of ads that the account brings takes the banner down, as a purchase does,
  // and one that the restore clears brings the ads back.
  const bool adsRemoved = Ads::AdsPrefs::IsAdPurchased();
  if (!adsWereRemoved && adsRemoved) Ads::AdManager::HandleAdPurchase();
  if (adsWereRemoved && !adsRemoved) Ads::AdManager::HandleAdPurchaseCleared();
  (*Restart)();
}

}  // namespace Brackenhold::CloudSave::CloudRestoreReload
