#include "ui/popups/notiff_message_popup.h"

#include <utility>

namespace Brackenhold::Ui {

void ShowToast(NotiffMessagePopupData data, PanelShowMode mode) {
  PanelSignals::ShowPopupMessage->Dispatch({MessagePopupIds::NOTIFFMESSAGEPOPUP, std::move(data), {}, mode});
}

void NotiffMessagePopup::OnShow(const PanelData& data) {
  if (const auto* toast = data.As<NotiffMessagePopupData>()) {
    SetMessage(toast->message, toast->parameters, toast->MessageString);
    SetHideDelay(toast->hideDelay);
  }
  DoInitClipMast();
  AnimateToHide();
}

}  // namespace Brackenhold::Ui
