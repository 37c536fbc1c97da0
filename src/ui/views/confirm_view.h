// The shared yes-or-no dialog. It never hides itself: the callbacks do, and then act.
#pragma once

#include <string>

#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Ui {

// What one question brings along; the view copies the callbacks, so this need not outlive the call
// that shows it.
struct ConfirmViewPanelData {
  Callback onConfirm;
  Callback onCancel;
  std::string messageTerm;
  TermParameters messageParams;
};

class ConfirmView final : public VexaPanel {
 public:
  // The buttons and the label are held by reference, so they must live as long as the view.
  struct Wiring {
    PanelFrame frame;
    Button& confirmButton;
    Button& cancelButton;
    LocalizedLabel& localize;
  };

  explicit ConfirmView(const Wiring& wiring);

 private:
  void OnPanelShow(const PanelData& data) override;
  void OnPanelHide() override;

  void ConfirmOnClick() const { _onConfirm(); }
  void CancelOnClick() const { _onCancel(); }

  Wiring _wiring;
  // Both are set on show and emptied on hide, so an answer cannot reach an earlier question.
  Callback _onConfirm;
  Callback _onCancel;
};

ConfirmView& BuildConfirmView(Node& parent);

}  // namespace Brackenhold::Ui
