// The layer of toasts and bubbles: they overlap, wait in a queue that shows one at a time, or replace each other.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/framework/panel_database.h"

namespace Brackenhold::Ui {

class MessagePopupLayer final : public Object {
 public:
  MessagePopupLayer(MessagePopupDataBase database, Node& container)
      : _database(std::move(database)), _container(container) {}

  void OnShowPopupMessage(const ShowPopupMessageRequest& request);

 private:
  struct PopupMessageInstance {
    Handle<MessagePopup> Popup;
    Callback onComplete;
    /// It came from the queue, which waits for it.
    bool IsQueued = false;
    bool IsCompleted = false;
  };
  using InstancePtr = std::shared_ptr<PopupMessageInstance>;

  void EnqueueAndProcessPopupMessage(const ShowPopupMessageRequest& request);
  void ProcessPopupMessageQueue();
  bool IsPopupMessageQueueActive() const;
  void ReplacePopupMessage(const ShowPopupMessageRequest& request);
  void ClearPopupMessageQueue() { _popupMessageQueue.clear(); }
  void ShowPopupMessageDirect(const ShowPopupMessageRequest& request, bool isQueued);
  MessagePopup* GetOrLoadMessagePopup(const std::string& popupId, const Handle<Node>& requestedTransform);
  void ShowPopupMessageInternal(const InstancePtr& instance, const ShowPopupMessageRequest& request);
  void CompletePopupMessage(const InstancePtr& instance, bool invokeComplete, bool processQueue);
  void CompleteMissingPopupMessage(const ShowPopupMessageRequest& request, bool wasQueued);

  MessagePopupDataBase _database;
  Node& _container;
  std::deque<ShowPopupMessageRequest> _popupMessageQueue;
  std::vector<InstancePtr> _activePopupMessages;
};

}  // namespace Brackenhold::Ui
