// The account's restore prompt, in its two states.
#include "cloud_save/views/restore_save_view.h"
#include "gallery/exhibit.h"

namespace Brackenhold::Gallery {
namespace {

// Sets just the English journey level, the player level and the coins; other fields keep their
// defaults.
CloudSave::RestoreSaveView::Data AnAccountFarAhead() {
  CloudSave::CloudPlayerInfo cloud;
  cloud.journeyLevelEnglish = 14;
  cloud.playerLevel = 6;
  cloud.coins = 420;
  return {cloud};
}

void Restore(Studio& studio) { studio.ShowPanel(LurbinPanelIds::RESTORESAVEVIEW, AnAccountFarAhead()); }

// Reaches the second state by a tap on the open prompt, so it depends on that button's name.
void KeepTheDevice(Studio& studio) {
  Restore(studio);
  studio.Tap("SecondaryButton");
}

const Exhibits kCloudSave{
    {"RestoreSaveView", Restore},
    {"RestoreSaveViewKeepDevice", KeepTheDevice},
};

}  // namespace
}  // namespace Brackenhold::Gallery
