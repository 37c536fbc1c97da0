// An invisible panel that swallows every touch while it is shown.
#pragma once

#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Ui {

class InputBlockerView final : public VexaPanel {
 public:
  InputBlockerView() : VexaPanel(LurbinPanelIds::INPUTBLOCKER, {}) {}
};

InputBlockerView& BuildInputBlockerView(Node& parent);

}  // namespace Brackenhold::Ui
