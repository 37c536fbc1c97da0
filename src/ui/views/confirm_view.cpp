/*
 * Connects the two buttons once, when the view is built, and swaps only the callbacks and the text
 * from one question to the next.
 */
#include "ui/views/confirm_view.h"

namespace Brackenhold::Ui {

ConfirmView::ConfirmView(const Wiring& wiring) : VexaPanel(LurbinPanelIds::CONFIRMVIEW, wiring.frame), _wiring(wiring) {
  wiring.confirmButton.onClick.Add({this, &ConfirmView::ConfirmOnClick});
  wiring.cancelButton.onClick.Add({this, &ConfirmView::CancelOnClick});
}

void ConfirmView::OnPanelShow(const PanelData& data) {
  const auto* question = data.As<ConfirmViewPanelData>();
  // Data of another type leaves the text and the callbacks as they stand.
  if (!question) return;
  _onConfirm = question->onConfirm;
  _onCancel = question->onCancel;
  _wiring.localize.SetTerm(question->messageTerm, question->messageParams);
}

void ConfirmView::OnPanelHide() {
  _onConfirm = {};
  _onCancel = {};
}

}  // namespace Brackenhold::Ui
