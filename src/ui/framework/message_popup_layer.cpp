/*
 * Turns each request into a popup and follows it until it reports that it is done. Queued,
 * replacing and overlapping requests share one path: build, record in `_activePopupMessages`,
 * show, complete. Completion removes the record, calls the requester back and, for a queued popup,
 * starts the next one. Callbacks may run inside any of these steps and ask for more popups, so
 * state is updated before they are called.
 */
#include "ui/framework/message_popup_layer.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Brackenhold::Ui {

void MessagePopupLayer::OnShowPopupMessage(const ShowPopupMessageRequest& request) {
  if (request.popupId.empty()) {
    request.onComplete();
  } else if (request.mode == PanelShowMode::Queue) {
    EnqueueAndProcessPopupMessage(request);
  } else if (request.mode == PanelShowMode::Replace) {
    ReplacePopupMessage(request);
  } else {
    ShowPopupMessageDirect(request, false);
  }
}

void MessagePopupLayer::EnqueueAndProcessPopupMessage(const ShowPopupMessageRequest& request) {
  _popupMessageQueue.push_back(request);
  ProcessPopupMessageQueue();
}

void MessagePopupLayer::ProcessPopupMessageQueue() {
  while (!_popupMessageQueue.empty() && !IsPopupMessageQueueActive()) {
    // Taken out before it is shown, because a popup may finish inside that call and come back here
    // for the next request.
    const ShowPopupMessageRequest request = std::move(_popupMessageQueue.front());
    _popupMessageQueue.pop_front();
    ShowPopupMessageDirect(request, true);
  }
}

// Read from what is on screen rather than kept as a flag, so that no path can leave the queue stalled.
bool MessagePopupLayer::IsPopupMessageQueueActive() const {
  return std::ranges::any_of(_activePopupMessages, &PopupMessageInstance::IsQueued);
}

void MessagePopupLayer::ReplacePopupMessage(const ShowPopupMessageRequest& request) {
  ClearPopupMessageQueue();
  // Walks a copy, since each completion erases from `_activePopupMessages`. A finished queued
  // popup does not start its successor here; that waits until the replacement is up.
  for (const InstancePtr& instance : std::vector(_activePopupMessages)) {
    CompletePopupMessage(instance, /*invokeComplete=*/true, /*processQueue=*/false);
  }
  ShowPopupMessageDirect(request, false);
  ProcessPopupMessageQueue();  // For what the callbacks have queued.
}

void MessagePopupLayer::ShowPopupMessageDirect(const ShowPopupMessageRequest& request, bool isQueued) {
  if (MessagePopup* popup = GetOrLoadMessagePopup(request.popupId, request.startTransform)) {
    const auto instance = std::make_shared<PopupMessageInstance>(popup, request.onComplete, isQueued);
    // Recorded before it is shown, so that a popup which finishes at once is found and removed,
    // and the queue sees a queued one as active.
    _activePopupMessages.push_back(instance);
    return ShowPopupMessageInternal(instance, request);
  }
  Log::Error("Message popup not found: {}", request.popupId);
  CompleteMissingPopupMessage(request, isQueued);
}

MessagePopup* MessagePopupLayer::GetOrLoadMessagePopup(const std::string& popupId,
                                                       const Handle<Node>& requestedTransform) {
  const MessagePopupTemplate build = _database.GetPanelTemplate(popupId);
  if (!build) return nullptr;
  const ActivationHold hold;
  MessagePopup& popup = build(_container);
  popup.GetNode().SetActive(false);
  if (requestedTransform) popup.RootBlock().SetWorldPosition(requestedTransform->WorldPosition());
  return &popup;
}

void MessagePopupLayer::ShowPopupMessageInternal(const InstancePtr& instance, const ShowPopupMessageRequest& request) {
  MessagePopup& popup = *instance->Popup;
  const Callback done{this, [this, instance] { CompletePopupMessage(instance, true, true); }};
  popup.GetNode().SetActive(true);
  // Switching the node on can already have destroyed the popup.
  if (!popup.IsAlive()) return done();
  try {
    popup.Show(request.data, done);
  } catch (...) {
    // It would never say that it is done, and so would hold the queue for good.
    Log::Exception(std::current_exception());
    return done();
  }
  if (request.startTransform && popup.IsAlive()) popup.SetPosition(request.startTransform->WorldPosition());
}

void MessagePopupLayer::CompletePopupMessage(const InstancePtr& instance, bool invokeComplete, bool processQueue) {
  // The popup's own report, a failed show and a replacement can all end here, and only the first
  // one counts.
  if (instance->IsCompleted) return;
  instance->IsCompleted = true;
  // Erased before the callback and the queue check, or a queued popup would still count as active
  // and block its own successor.
  std::erase(_activePopupMessages, instance);
  if (instance->Popup) instance->Popup->GetNode().Destroy();
  if (invokeComplete) instance->onComplete();
  if (instance->IsQueued && processQueue) ProcessPopupMessageQueue();
}

void MessagePopupLayer::CompleteMissingPopupMessage(const ShowPopupMessageRequest& request, bool wasQueued) {
  request.onComplete();
  if (wasQueued) ProcessPopupMessageQueue();
}

}  // namespace Brackenhold::Ui
