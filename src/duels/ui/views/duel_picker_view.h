// The word picker alone in its panel, for a pick that does not open inside the lobby.
#pragma once

#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Duels::Ui {

class DuelWordPickerContent;

class DuelPickerView final : public Brackenhold::Ui::VexaPanel {
 public:
  struct Wiring {
    Brackenhold::Ui::PanelFrame frame;
    DuelWordPickerContent& content;
  };

  explicit DuelPickerView(const Wiring& wiring);

  DuelWordPickerContent& Content() const { return _content; }

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Brackenhold::Ui::PanelData& data) override;
  void OnPanelHide() override;

  void OnCloseRequested() { Hide(); }

  DuelWordPickerContent& _content;
};

DuelPickerView& BuildDuelPickerView(Node& parent);

}  // namespace Brackenhold::Duels::Ui
