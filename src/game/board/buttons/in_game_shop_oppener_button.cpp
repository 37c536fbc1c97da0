#include "game/board/buttons/in_game_shop_oppener_button.h"

#include "game/content/content_events.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Game::Board {

void InGameShopOppenerButton::OnButtonClicked() {
  checkForUnlockContent->Raise(ContentName::Shop, {this, &InGameShopOppenerButton::OpenShop});
}

void InGameShopOppenerButton::OpenShop(bool isUnlocked) {
  if (!isUnlocked) return;
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::SHOPINGAMEVIEW});
}

}  // namespace Brackenhold::Game::Board
