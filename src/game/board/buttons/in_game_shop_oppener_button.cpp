#include "game/board/buttons/in_game_shop_oppener_button.h"

#include "game/content/content_events.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "meta/tutorial/hooks/tutorial_events.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Game::Board {

using Tutorial::TutorialTargetId;

void InGameShopOppenerButton::OnButtonClicked() {
  const ITutorialGate* tutorial = TutorialGate();
  if (tutorial && !tutorial->CanUseTutorialTarget(TutorialTargetId::CoinDisplay)) return;
  checkForUnlockContent->Raise(ContentName::Shop, {this, &InGameShopOppenerButton::OpenShop});
}

void InGameShopOppenerButton::OpenShop(bool isUnlocked) {
  if (!isUnlocked) return;
  Tutorial::TutorialEvents::RaiseTargetClicked(TutorialTargetId::CoinDisplay);
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::SHOPINGAMEVIEW});
}

}  // namespace Brackenhold::Game::Board
