/*
 * Builds the picker's page and puts the word picker into its body.
 */
#include "duels/ui/views/duel_picker_view.h"
#include "duels/ui/views/duel_word_picker_layout.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Duels::Ui {

using namespace Brackenhold::Ui::Kit;

DuelPickerView& BuildDuelPickerView(Node& parent) {
  const Page page = AddPage(parent, "DuelPickerView", "Duels/Picker/Title");
  // The content is built first because the view keeps a reference to it; OwnPage tells the picker
  // that it is not hosted by the lobby.
  DuelWordPickerContent& content = BuildDuelWordPicker(page.body, PickerHost::OwnPage);
  return page.root.Add<DuelPickerView>({.frame = page.frame, .content = content});
}

}  // namespace Brackenhold::Duels::Ui
