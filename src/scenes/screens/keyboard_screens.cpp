#include "game/board/keyboard/keyboard_layout.h"
#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddKeyboardScreens(Ui::ScreenTable& screens) {
  // Built for each level and not kept.
  screens.panels.Add(LurbinPanelIds::KEYBOARDENGLISH, Game::Board::BuildEnglishKeyboard);
  screens.panels.Add(LurbinPanelIds::KEYBOARDPERSIAN, Game::Board::BuildPersianKeyboard);
}

}  // namespace Brackenhold
