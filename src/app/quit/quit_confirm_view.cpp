/*
 * Builds the quit dialog and connects its two buttons while the view is active. Confirming asks
 * Lifecycle to quit, and cancelling just hides the panel.
 */
#include "app/quit/quit_confirm_view.h"

#include "engine/scene/lifecycle.h"
#include "ui/kit/kit.h"

namespace Brackenhold::App {

void QuitConfirmView::OnActivated() {
  VexaPanel::OnActivated();
  _wiring.confirmButton.onClick.Add({this, &QuitConfirmView::OnConfirm});
  _wiring.cancelButton.onClick.Add({this, &QuitConfirmView::OnCancel});
}

void QuitConfirmView::OnDeactivated() {
  VexaPanel::OnDeactivated();
  // Names the same object and method as the Add in OnActivated, so that each activation is matched
  // by one removal and handlers do not pile up.
  _wiring.confirmButton.onClick.Remove({this, &QuitConfirmView::OnConfirm});
  _wiring.cancelButton.onClick.Remove({this, &QuitConfirmView::OnCancel});
}

void QuitConfirmView::OnConfirm() { Lifecycle::RequestQuit(); }

QuitConfirmView& BuildQuitConfirmView(Node& parent) {
  using namespace Ui::Kit;
  const Dialog dialog =
      AddDialog(parent, "QuitConfirmView", {.title = "Quit/Title", .emblem = Icon::kExit, .color = Theme::kRose});
  AddText(dialog.body, "Quit/Message", {.type = Type::Paragraph});
  // One under the other, as wide as the card: side by side, "Keep playing" had to shrink to half the width.
  Button& cancel = AddButton(dialog.actions, "CancelButton", {.term = "Quit/Stay"});
  Button& confirm = AddSecondaryButton(dialog.actions, "ConfirmButton", {.term = "Quit/Confirm"});
  // Comes last because the view takes references to the buttons, which must exist by then.
  return dialog.root.Add<QuitConfirmView>({.frame = dialog.frame, .confirmButton = confirm, .cancelButton = cancel});
}

}  // namespace Brackenhold::App
