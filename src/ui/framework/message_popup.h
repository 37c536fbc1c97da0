// The base of toasts and speech bubbles. One is built for each request and destroyed when it says it is done.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Ui {

/// Stands on the root node of its template. A subclass animates itself in and out, and then calls `Done`.
class MessagePopup : public Component {
 public:
  const std::string& PanelId() const { return _panelId; }
  Node& RootBlock() const { return _rootBlock; }

  /// For the panel manager.
  void Show(const PanelData& data, Callback done) {
    _destroyMessagePopupCallback = std::move(done);
    OnShow(data);
  }

  virtual void SetPosition(Vec2 worldPosition) { _rootBlock.SetWorldPosition(worldPosition); }
  virtual void AnimateToHide() = 0;

 protected:
  /// `rootBlock` is the visible body.
  MessagePopup(std::string_view panelId, Node& rootBlock) : _panelId(panelId), _rootBlock(rootBlock) {}

  virtual void OnShow(const PanelData& data) = 0;
  /// Destroys the popup and lets the queue go on. Only the first call counts.
  void NotifyClosed() { std::exchange(_destroyMessagePopupCallback, {})(); }

 private:
  std::string _panelId;
  Node& _rootBlock;
  Callback _destroyMessagePopupCallback;
};

}  // namespace Brackenhold::Ui
