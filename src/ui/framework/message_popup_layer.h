// The layer of toasts and bubbles: they overlap, wait in a queue that shows one at a time, or replace each other.
#pragma once

#include <deque>
#include <memory>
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
    bool IsQueued = false;
  };
  using InstancePtr = std::shared_ptr<PopupMessageInstance>;

  void ProcessPopupMessageQueue();
  void ReplacePopupMessage(const ShowPopupMessageRequest& request);
  void ShowPopupMessageDirect(const ShowPopupMessageRequest& request, bool isQueued);
  MessagePopup* GetOrLoadMessagePopup(const ShowPopupMessageRequest& request);
  void CompletePopupMessage(const InstancePtr& instance);

  MessagePopupDataBase _database;
  Node& _container;
  std::deque<ShowPopupMessageRequest> _popupMessageQueue;
  std::vector<InstancePtr> _activePopupMessages;
};

}  // namespace Brackenhold::Ui
