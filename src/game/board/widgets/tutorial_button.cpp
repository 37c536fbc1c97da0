/*
 * Asks for the tutorial view on each click, stacked on the panels already open.
 */
#include "game/board/widgets/tutorial_button.h"

#include "ui/framework/panel_signals.h"

namespace Brackenhold::Game::Board {

void TutorialButton::ShowTutorialView() {
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::TUTORIALVIEW, {}, Ui::PanelShowMode::Stack});
}

}  // namespace Brackenhold::Game::Board
