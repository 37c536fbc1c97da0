/*
 * Wraps the word picker in a panel: showing the panel shows the content, hiding it dismisses the
 * content, and the content's close request hides the panel.
 */
#include "duels/ui/views/duel_picker_view.h"

#include "duels/ui/views/duel_word_picker.h"
#include "ui/framework/lurbin_panel_ids.h"

namespace Brackenhold::Duels::Ui {

DuelPickerView::DuelPickerView(const Wiring& wiring)
    : VexaPanel(Brackenhold::Ui::LurbinPanelIds::DUELPICKERVIEW, wiring.frame), _content(wiring.content) {}

void DuelPickerView::OnActivated() {
  VexaPanel::OnActivated();
  _content.CloseRequested().Add({this, &DuelPickerView::OnCloseRequested});
}

void DuelPickerView::OnDeactivated() {
  VexaPanel::OnDeactivated();
  // Undoes the Add in OnActivated, so repeated activations do not stack up handlers.
  _content.CloseRequested().RemoveAllOf(this);
}

void DuelPickerView::OnPanelShow(const Brackenhold::Ui::PanelData& data) {
  const auto* request = data.As<DuelPickerRequest>();
  // Data of another type reaches the content as an empty optional, which its Show has to accept.
  _content.Show(request ? std::optional(*request) : std::nullopt);
}

void DuelPickerView::OnPanelHide() { _content.Dismiss(); }

}  // namespace Brackenhold::Duels::Ui
