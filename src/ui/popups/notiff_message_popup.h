// The toast: a short message at the top of the screen.
//
//   ShowToast({.message = UITextsFromCode::CopiedTerm, .hideDelay = 2});
#pragma once

#include <string>
#include <string_view>

#include "ui/popups/sliding_popup.h"

namespace Brackenhold::Ui {

struct NotiffMessagePopupData {
  /// A term. Without one, `MessageString` is shown as it is.
  std::string message;
  TermParameters parameters;
  std::string MessageString;
  /// Seconds between sliding in and sliding out.
  float hideDelay = 0.5f;
  /// What it tells of, if it may be taken away once the player has that in front of them (see `WithdrawToasts`).
  std::string about;
};

void ShowToast(NotiffMessagePopupData data, PanelShowMode mode = PanelShowMode::Stack);
/// The toasts about that which still show slide out at once.
void WithdrawToasts(std::string_view about);

class NotiffMessagePopup final : public SlidingPopup {
 public:
  explicit NotiffMessagePopup(const Wiring& wiring) : SlidingPopup(MessagePopupIds::NOTIFFMESSAGEPOPUP, wiring) {}

  const std::string& About() const { return _about; }

 private:
  void OnShow(const PanelData& data) override;

  std::string _about;
};

NotiffMessagePopup& BuildNotiffMessagePopup(Node& parent);

}  // namespace Brackenhold::Ui
