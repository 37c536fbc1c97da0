// One layer of screens, the panels or the popups: what is in front, what it covers, and what waits its turn.
#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "ui/framework/panel_instances.h"

namespace Brackenhold::Ui {

/// The two layers differ in one thing. Panels have a `Current` one over a stack of covered ones, and a queued panel
/// waits until none is left. Popups all stand on the stack, and a queued one waits only for the running transition.
///
/// A show that readies unseen is the first part of its show: it is readied in `unseenRoom`, a node that draws nothing
/// and takes no touch, one at a time, by routines of `owner`, and queued requests wait for it.
class PanelContext final : public Object {
 public:
  /// `container` is active exactly while something is shown in it; a panel that covers the scene, and one shown in
  /// front of it while it stands, stand in `coverRoom` instead, when there is one.
  PanelContext(PanelInstances& instances, Node& container, Node& unseenRoom, Component& owner, bool isPopupContext,
               Node* coverRoom = nullptr)
      : _instances(instances),
        _container(container),
        _coverRoom(coverRoom),
        _unseenRoom(unseenRoom),
        _owner(owner),
        _isPopupContext(isPopupContext) {}

  void Show(const PanelShowRequest& request);
  void Hide(const PanelHideRequest& request);
  void HideAll();
  void RefreshContainer() const { _container.SetActive(!_active.empty()); }

  /// Shown or covered, in the order they were shown.
  const std::vector<PanelInstancePtr>& Active() const { return _active; }
  /// One flag, not a count: whichever show or hide finishes first clears it.
  bool IsTransitioning() const { return _isTransitioning; }
  std::size_t StackSize() const { return _stack.size(); }
  std::size_t QueueSize() const { return _queue.size(); }
  /// The front-most instance of that id that is not hiding, or null.
  PanelInstancePtr FindHideTarget(std::string_view panelId) const;
  /// Whether a show of that id readies unseen, or waits to.
  bool IsReadying(std::string_view panelId) const;
  std::size_t UnseenSize() const { return _unseen.size(); }

 private:
  PanelInstancePtr Front() const;
  void EnqueueAndProcess(const PanelShowRequest& request);
  void ProcessQueue();
  void ShowDirect(const PanelShowRequest& request);
  void ShowInternal(const PanelInstancePtr& instance, const PanelShowRequest& request);
  void BringToFront(const PanelInstancePtr& instance);
  void HideInternal(const PanelHideRequest& request);
  void PopFromStack(const PanelHideRequest& request);
  void HideInstance(const PanelInstancePtr& instance, const Callback& onComplete, bool restoreAfterHide,
                    bool processQueueAfterHide);
  void ResumeCovered(bool wasTopPopup, bool wasCurrentPanel);
  void RestoreFromStack();
  void ReplacePanel(const PanelShowRequest& request);
  Task<> FinishHideAll(std::vector<AnyTask> hides);
  void ReadyUnseen(const PanelShowRequest& request);
  Routine ReadyFrontUnseen();
  bool ReadiedIsAlive();
  void ShowReadied();
  /// A panel stands in front, or one covered comes back to the front first: a queued one waits.
  bool MustQueueWait() const;
  /// Ends the readying of every show of that id, each called back.
  void DropUnseen(std::string_view panelId);
  void DropAllUnseen();
  void DropFrontUnseen();

  PanelInstances& _instances;
  Node& _container;
  Node* _coverRoom;
  Node& _unseenRoom;
  Component& _owner;
  bool _isPopupContext;
  bool _isTransitioning = false;
  PanelInstancePtr _current;
  std::vector<PanelInstancePtr> _stack;
  std::vector<PanelInstancePtr> _active;
  std::deque<PanelShowRequest> _queue;
  /// The shows that ready unseen, in the order asked: the front one readies, and has its instance once it is built.
  std::deque<PanelShowRequest> _unseen;
  PanelInstancePtr _readied;
  RoutineHandle _readying;
};

}  // namespace Brackenhold::Ui
