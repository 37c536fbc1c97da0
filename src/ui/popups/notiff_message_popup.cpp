/*
 * Dispatches toasts as popup messages and, by the subject each one keeps when shown, makes those
 * still open leave early.
 */
#include "ui/popups/notiff_message_popup.h"

#include <utility>

#include "engine/scene/scenes.h"

namespace Brackenhold::Ui {

void ShowToast(NotiffMessagePopupData data, PanelShowMode mode) {
  PanelSignals::ShowPopupMessage->Dispatch({MessagePopupIds::NOTIFFMESSAGEPOPUP, std::move(data), {}, mode});
}

void WithdrawToasts(std::string_view about) {
  // A toast without a subject holds an empty one, so an empty argument would otherwise match and
  // dismiss all of those.
  if (about.empty()) return;
  for (NotiffMessagePopup* toast : Scenes::FindAll<NotiffMessagePopup>()) {
    if (toast->About() == about) toast->Leave();
  }
}

void NotiffMessagePopup::OnShow(const PanelData& data) {
  if (const auto* toast = data.As<NotiffMessagePopupData>()) {
    SetMessage(toast->message, toast->parameters, toast->MessageString);
    SetHideDelay(toast->hideDelay);
    _about = toast->about;
  }
  DoInitClipMast();
  AnimateToHide();
}

}  // namespace Brackenhold::Ui
