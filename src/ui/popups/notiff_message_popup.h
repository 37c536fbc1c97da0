// The toast: a short message at the top of the screen.
//
//   ShowToast({.message = UITextsFromCode::CopiedTerm, .hideDelay = 2});
#pragma once

#include <string>

#include "ui/popups/sliding_popup.h"

namespace Brackenhold::Ui {

struct NotiffMessagePopupData {
  /// A term. Without one, `MessageString` is shown as it is.
  std::string message;
  TermParameters parameters;
  std::string MessageString;
  /// Seconds between sliding in and sliding out.
  float hideDelay = 0.5f;
};

void ShowToast(NotiffMessagePopupData data, PanelShowMode mode = PanelShowMode::Stack);

class NotiffMessagePopup final : public SlidingPopup {
 public:
  explicit NotiffMessagePopup(const Wiring& wiring) : SlidingPopup(MessagePopupIds::NOTIFFMESSAGEPOPUP, wiring) {}

 private:
  void OnShow(const PanelData& data) override;
};

NotiffMessagePopup& BuildNotiffMessagePopup(Node& parent);

}  // namespace Brackenhold::Ui
