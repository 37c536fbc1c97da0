/*
 * Puts the loading view and the rewarded share view into the screen table's panels, each under its
 * own id.
 */
#include "game/board/views/lurbin_loading_view.h"
#include "game/board/views/rewarded_share_view.h"
#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddEffectsScreens(Ui::ScreenTable& screens) {
  screens.panels.Add(LurbinPanelIds::LOADINGVIEW, Game::Board::BuildLurbinLoadingView);
  screens.panels.Add(LurbinPanelIds::REWARDEDSHAREVIEW, Game::Board::BuildRewardedShareView);
}

}  // namespace Brackenhold
