/*
 * Runs the restore prompt as one panel with two states, the offer and the warning, which share the
 * same labels and buttons. Showing the panel starts at the offer, the secondary button flips
 * between the states, and the primary button answers according to the state on display. The chosen
 * answer travels with the hide request as a callback, whereas asking later hides the panel without
 * one.
 */
#include "cloud_save/views/restore_save_view.h"

#include "ui/framework/panel_signals.h"

namespace Brackenhold::CloudSave {
namespace {

PerRun<bool> isOpen;

}  // namespace

RestoreSaveView::RestoreSaveView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::RESTORESAVEVIEW, wiring.frame), _wiring(wiring) {}

bool RestoreSaveView::IsOpen() { return *isOpen; }

void RestoreSaveView::OnActivated() {
  VexaPanel::OnActivated();
  _wiring.primaryButton.onClick.Add({this, &RestoreSaveView::OnPrimary});
  _wiring.secondaryButton.onClick.Add({this, &RestoreSaveView::OnSecondary});
  _wiring.askLaterButton.onClick.Add({this, &RestoreSaveView::AskLater});
}

void RestoreSaveView::OnDeactivated() {
  // Clears the flag here as well as on hide, so a panel deactivated while showing doesn't leave
  // IsOpen true.
  VexaPanel::OnDeactivated();
  *isOpen = false;
  _wiring.primaryButton.onClick.Remove({this, &RestoreSaveView::OnPrimary});
  _wiring.secondaryButton.onClick.Remove({this, &RestoreSaveView::OnSecondary});
  _wiring.askLaterButton.onClick.Remove({this, &RestoreSaveView::AskLater});
}

void RestoreSaveView::OnPanelShow(const Ui::PanelData& data) {
  _answered = false;
  *isOpen = true;
  if (const auto* shown = data.As<Data>()) {
    _wiring.info.SetParameters(AccountSaveDecision::SummaryParams(shown->cloud));
  }
  ShowState(false);
}

void RestoreSaveView::OnPanelHide() { *isOpen = false; }

void RestoreSaveView::OnPrimary() { Answer(_warning ? AccountSaveChoice::KeepLocal : AccountSaveChoice::AcceptCloud); }

void RestoreSaveView::OnSecondary() { ShowState(!_warning); }

void RestoreSaveView::ShowState(bool warning) {
  _warning = warning;
  _wiring.title.SetTerm(warning ? WarningTitleTerm : TitleTerm);
  _wiring.message.SetTerm(warning ? AccountSaveDecision::KeepLocalMessageTerm : AccountSaveDecision::FoundMessageTerm);
  _wiring.info.GetNode().SetActive(!warning);
  _wiring.primaryLabel.SetTerm(warning ? YesTerm : RestoreTerm);
  _wiring.secondaryLabel.SetTerm(warning ? BackTerm : KeepDeviceTerm);
  _wiring.askLaterButton.GetNode().SetActive(!warning);
  if (warning) {
    Place(_wiring.secondaryButton, _wiring.topSlot);
    Place(_wiring.primaryButton, _wiring.bottomCenterSlot);
  } else {
    Place(_wiring.primaryButton, _wiring.topSlot);
    // Ask Later goes to index 0 before the secondary button takes index 1, so the row is already
    // filled up to that index.
    Place(_wiring.askLaterButton, _wiring.bottomLeftSlot);
    Place(_wiring.secondaryButton, _wiring.bottomRightSlot);
  }
}

void RestoreSaveView::Place(Button& button, const Slot& slot) {
  if (!slot.row) return;
  Node& node = button.GetNode();
  // The parent is settled first because the sibling index counts within the row.
  if (node.Parent() != slot.row) node.SetParent(*slot.row);
  node.SetSiblingIndex(slot.index);
}

void RestoreSaveView::Answer(AccountSaveChoice choice) {
  // The first answer wins: a second tap finds the flag set and returns. OnPanelShow resets it.
  if (std::exchange(_answered, true)) return;
  Ui::PanelSignals::HidePanel->Dispatch(
      Ui::PanelHideRequest(Ui::LurbinPanelIds::RESTORESAVEVIEW, Ui::PanelHideMode::Default,
                           Callback::Unowned([choice] { AccountSaveDecision::Choose(choice); })));
}

}  // namespace Brackenhold::CloudSave
