#include "ui/framework/panel_context.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/log.h"

namespace Brackenhold::Ui {

using enum PanelInstanceState;

void PanelContext::Show(const PanelShowRequest& request) {
  if (request.mode == PanelShowMode::Queue && !request.panelId.empty()) {
    EnqueueAndProcess(request);
  } else if (request.mode == PanelShowMode::Replace && !_isPopupContext) {
    ReplacePanel(request);
  } else {
    ShowDirect(request);
  }
}

void PanelContext::Hide(const PanelHideRequest& request) {
  if (request.mode == PanelHideMode::Pop) {
    PopFromStack(request);
  } else {
    HideInternal(request);
  }
}

void PanelContext::HideInternal(const PanelHideRequest& request) {
  HideInstance(FindHideTarget(request.panelId), request.onComplete, /*restoreAfterHide=*/true,
               /*processQueueAfterHide=*/true);
}

// Whatever the id: the top popup, or the current panel.
void PanelContext::PopFromStack(const PanelHideRequest& request) {
  HideInstance(Front(), request.onComplete, /*restoreAfterHide=*/true, /*processQueueAfterHide=*/true);
}

PanelInstancePtr PanelContext::Front() const {
  if (!_isPopupContext) return _current;
  return _stack.empty() ? nullptr : _stack.back();
}

PanelInstancePtr PanelContext::FindHideTarget(std::string_view panelId) const {
  const auto found = std::find_if(_active.rbegin(), _active.rend(),
                                  [&](const auto& instance) { return instance->PanelId == panelId; });
  return found == _active.rend() ? nullptr : *found;
}

void PanelContext::EnqueueAndProcess(const PanelShowRequest& request) {
  _queue.push_back(request);
  ProcessQueue();
}

// A loop, because a request that cannot be shown starts no transition whose end would call this again.
void PanelContext::ProcessQueue() {
  const auto panelIsInFront = [this] {
    return _current && _current->Panel && _current->Panel->GetNode().IsActiveSelf();
  };
  while (!_queue.empty() && !_isTransitioning && !panelIsInFront()) {
    const PanelShowRequest request = std::move(_queue.front());
    _queue.pop_front();
    ShowDirect(request);
  }
}

void PanelContext::ShowDirect(const PanelShowRequest& request) {
  if (request.panelId.empty()) return request.onComplete();
  if (const auto instance = _instances.GetAvailableOrCreateInstance(request.panelId, _container)) {
    ShowInternal(instance, request);
  } else {
    Log::Error("Panel not found: {}", request.panelId);
    request.onComplete();
  }
}

void PanelContext::ShowInternal(const PanelInstancePtr& instance, const PanelShowRequest& request) {
  _isTransitioning = true;
  instance->State = Showing;
  BringToFront(instance);

  // The hooks that have just run may have closed or destroyed the panel.
  if (!instance->Panel || instance->State != Showing) {
    Log::Warning("Panel instance is not available. PanelId: {}, RuntimeId: {}, State: {}", instance->PanelId,
                 instance->RuntimeId, instance->State);
    _isTransitioning = false;
    return request.onComplete();
  }
  instance->Panel->OnShow(request.data, {this, [this, instance, onComplete = request.onComplete] {
                                           if (instance->State == Showing) instance->State = PanelInstanceState::Active;
                                           _isTransitioning = false;
                                           ProcessQueue();
                                           onComplete();
                                         }});
}

void PanelContext::BringToFront(const PanelInstancePtr& instance) {
  const PanelInstancePtr covered = Front();
  if (_isPopupContext) {
    _stack.push_back(instance);
  } else {
    if (covered) _stack.push_back(covered);
    _current = instance;
  }
  _active.push_back(instance);

  Node& node = instance->Panel->GetNode();
  if (covered && covered->Panel) covered->Panel->OnPause();
  node.SetParent(_container);
  RefreshContainer();
  node.SetActive(true);
}

void PanelContext::HideInstance(const PanelInstancePtr& instance, const Callback& onComplete, bool restoreAfterHide,
                                bool processQueueAfterHide) {
  if (!instance) return onComplete();
  const bool wasTopPopup = _isPopupContext && instance == Front();
  const bool wasCurrentPanel = !_isPopupContext && instance == _current;
  _isTransitioning = true;
  instance->State = Hiding;
  std::erase(_active, instance);
  std::erase(_stack, instance);
  if (instance == _current) _current = nullptr;

  const Callback finish{this, [=, this] {
                          _instances.ReleaseOrDestroyInstance(instance);
                          if (restoreAfterHide) ResumeCovered(wasTopPopup, wasCurrentPanel);
                          _isTransitioning = false;
                          RefreshContainer();
                          if (processQueueAfterHide) ProcessQueue();
                          onComplete();
                        }};
  if (instance->Panel) {
    instance->Panel->OnHide(finish);
  } else {
    finish();
  }
}

void PanelContext::ResumeCovered(bool wasTopPopup, bool wasCurrentPanel) {
  if (wasTopPopup) {
    if (const PanelInstancePtr top = Front(); top && top->Panel) top->Panel->OnResume();
  } else if (wasCurrentPanel && !_current) {  // Else a panel shown during the hide stays in front of the covered ones.
    RestoreFromStack();
  }
}

void PanelContext::RestoreFromStack() {
  while (!_stack.empty() && !_stack.back()->Panel) {
    std::erase(_active, _stack.back());
    _stack.pop_back();
  }
  if (_stack.empty()) return;
  _current = _stack.back();
  _stack.pop_back();
  _current->State = PanelInstanceState::Active;
  VexaPanel& panel = *_current->Panel;
  panel.GetNode().SetActive(true);
  panel.OnResume();
}

void PanelContext::ReplacePanel(const PanelShowRequest& request) {
  _queue.clear();
  const std::vector<PanelInstancePtr> covered = std::exchange(_stack, {});
  for (auto instance = covered.rbegin(); instance != covered.rend(); ++instance) {
    std::erase(_active, *instance);
    _instances.ReleaseOrDestroyInstance(*instance);
  }
  HideInstance(Front(), {this, [this, request] { ShowDirect(request); }}, /*restoreAfterHide=*/false,
               /*processQueueAfterHide=*/false);
}

void PanelContext::HideAll() {
  _queue.clear();
  _stack.clear();
  _current = nullptr;
  std::vector<AnyTask> hides;
  for (const PanelInstancePtr& instance : std::exchange(_active, {})) {
    if (!instance->Panel) continue;
    _isTransitioning = true;
    instance->State = Hiding;
    const TaskSource<> hidden;
    hides.push_back(hidden.GetTask());
    instance->Panel->OnHide({this, [this, instance, hidden] {
                               _instances.ReleaseOrDestroyInstance(instance);
                               hidden.SetResult();
                             }});
  }
  FinishHideAll(std::move(hides)).Forget();
}

Task<> PanelContext::FinishHideAll(std::vector<AnyTask> hides) {
  co_await WhenAll(hides);
  if (!hides.empty()) _isTransitioning = false;
  RefreshContainer();
  ProcessQueue();
}

}  // namespace Brackenhold::Ui
