#include "ui/framework/message_popup_layer.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Brackenhold::Ui {

void MessagePopupLayer::OnShowPopupMessage(const ShowPopupMessageRequest& request) {
  if (request.popupId.empty()) {
    request.onComplete();
  } else if (request.mode == PanelShowMode::Queue) {
    _popupMessageQueue.push_back(request);
    ProcessPopupMessageQueue();
  } else if (request.mode == PanelShowMode::Replace) {
    ReplacePopupMessage(request);
  } else {
    ShowPopupMessageDirect(request, false);
  }
}

void MessagePopupLayer::ProcessPopupMessageQueue() {
  while (!_popupMessageQueue.empty() && std::ranges::none_of(_activePopupMessages, &PopupMessageInstance::IsQueued)) {
    const ShowPopupMessageRequest request = std::move(_popupMessageQueue.front());
    _popupMessageQueue.pop_front();
    ShowPopupMessageDirect(request, true);
  }
}

void MessagePopupLayer::ReplacePopupMessage(const ShowPopupMessageRequest& request) {
  _popupMessageQueue.clear();
  for (const InstancePtr& instance : std::vector(_activePopupMessages)) CompletePopupMessage(instance);
  ShowPopupMessageDirect(request, false);
  ProcessPopupMessageQueue();  // For what the callbacks have queued.
}

void MessagePopupLayer::ShowPopupMessageDirect(const ShowPopupMessageRequest& request, bool isQueued) {
  MessagePopup* popup = GetOrLoadMessagePopup(request);
  if (!popup) {
    Log::Error("Message popup not found: {}", request.popupId);
    return request.onComplete();
  }
  const auto instance = std::make_shared<PopupMessageInstance>(popup, request.onComplete, isQueued);
  _activePopupMessages.push_back(instance);
  const Callback done{this, [this, instance] {
                        CompletePopupMessage(instance);
                        ProcessPopupMessageQueue();
                      }};

  popup->GetNode().SetActive(true);
  if (!popup->IsAlive()) return done();
  try {
    popup->Show(request.data, done);
  } catch (...) {
    // It would never say that it is done, and so would hold the queue for good.
    Log::Exception(std::current_exception());
    return done();
  }
  if (request.startTransform && popup->IsAlive()) popup->SetPosition(request.startTransform->WorldPosition());
}

MessagePopup* MessagePopupLayer::GetOrLoadMessagePopup(const ShowPopupMessageRequest& request) {
  const MessagePopupTemplate build = _database.GetPanelTemplate(request.popupId);
  if (!build) return nullptr;
  const ActivationHold hold;
  MessagePopup& popup = build(_container);
  popup.GetNode().SetActive(false);
  if (request.startTransform) popup.RootBlock().SetWorldPosition(request.startTransform->WorldPosition());
  return &popup;
}

void MessagePopupLayer::CompletePopupMessage(const InstancePtr& instance) {
  if (std::erase(_activePopupMessages, instance) == 0) return;
  if (instance->Popup) instance->Popup->GetNode().Destroy();
  instance->onComplete();
}

}  // namespace Brackenhold::Ui
