// The panel that lists what every seventh day of the streak brings, opened from the streak's information button.
#pragma once

#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Meta::Daily {

class QuestPrizeView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    Node& prizeContainer;
  };

  explicit QuestPrizeView(const Wiring& wiring)
      : VexaPanel(Ui::LurbinPanelIds::QUESTPRIZEINFOVIEW, wiring.frame), _wiring(wiring) {}

 private:
  void OnPanelShow(const Ui::PanelData& data) override;

  Wiring _wiring;
};

QuestPrizeView& BuildQuestPrizeView(Node& parent);

}  // namespace Brackenhold::Meta::Daily
