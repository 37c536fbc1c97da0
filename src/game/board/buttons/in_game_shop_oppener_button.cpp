/*
 * Turns a press on the coin counter into the shop panel in two steps: the tutorial gate may refuse
 * the press, then the content lock answers through OpenShop.
 */
#include "game/board/buttons/in_game_shop_oppener_button.h"

#include "game/records/content_events.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "meta/tutorial/hooks/tutorial_events.h"
#include "ui/framework/lurbin_panel_ids.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Game::Board {

using Meta::Tutorial::TutorialTargetId;

void InGameShopOppenerButton::OnPressed() {
  if (const ITutorialGate* tutorial = TutorialGate();
      tutorial && !tutorial->CanUseTutorialTarget(TutorialTargetId::CoinDisplay)) {
    return;
  }
  // Nothing opens here; a locked shop answers false and OpenShop ends without a panel or a
  // tutorial click.
  checkForUnlockContent->Raise(ContentName::Shop, {this, &InGameShopOppenerButton::OpenShop});
}

void InGameShopOppenerButton::OpenShop(bool isUnlocked) {
  if (!isUnlocked) return;
  Meta::Tutorial::TutorialEvents::RaiseTargetClicked(TutorialTargetId::CoinDisplay);
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::SHOPINGAMEVIEW, {}, Ui::PanelShowMode::Stack});
}

}  // namespace Brackenhold::Game::Board
