#include "ui/framework/panel_context.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/ui/renderer.h"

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

// A hide by id also ends the readying of a show of that id, which nobody has seen.
void PanelContext::Hide(const PanelHideRequest& request) {
  if (request.mode == PanelHideMode::Pop) return PopFromStack(request);
  DropUnseen(request.panelId);
  HideInternal(request);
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

// A loop, because a request that cannot be shown starts no transition whose end would call this again. A panel
// covered by one that is going comes back to the front before the queue goes on: the end of a show that ran
// alongside that hide may look in between, as the day's reward, still coming in under the loading screen, did.
void PanelContext::ProcessQueue() {
  while (!_queue.empty() && !_isTransitioning && _unseen.empty() && !MustQueueWait()) {
    const PanelShowRequest request = std::move(_queue.front());
    _queue.pop_front();
    ShowDirect(request);
  }
}

bool PanelContext::MustQueueWait() const {
  const bool panelIsInFront = _current && _current->Panel && _current->Panel->GetNode().IsActiveSelf();
  const bool panelComesBack = !_isPopupContext && std::ranges::any_of(_stack, [](const PanelInstancePtr& covered) {
    return covered->Panel.Get() != nullptr;
  });
  return panelIsInFront || panelComesBack;
}

void PanelContext::ShowDirect(const PanelShowRequest& request) {
  if (request.panelId.empty()) return request.onComplete();
  if (request.readiesUnseen) return ReadyUnseen(request);
  // One asked for now takes the place of one of that id that nobody has seen yet.
  DropUnseen(request.panelId);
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
  // The container first, so that a panel readied unseen goes from one active parent to another and stays active.
  RefreshContainer();
  // A panel asked for while a cover stands, such as the first start's language question, stands in front of it.
  const bool coverLayer = _coverRoom && (_instances.CoversScene(instance->PanelId) || _instances.IsCoverStanding());
  node.SetParent(coverLayer ? *_coverRoom : _container);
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
  DropAllUnseen();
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
  DropAllUnseen();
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

bool PanelContext::IsReadying(std::string_view panelId) const {
  return std::ranges::any_of(_unseen, [&](const PanelShowRequest& request) { return request.panelId == panelId; });
}

// Without a routine to ready it, as before the scene has started, it shows at once.
void PanelContext::ReadyUnseen(const PanelShowRequest& request) {
  if (!_owner.IsActiveAndEnabled()) {
    PanelShowRequest atOnce = request;
    atOnce.readiesUnseen = false;
    return ShowDirect(atOnce);
  }
  _unseen.push_back(request);
  if (_unseen.size() == 1) _readying = _owner.StartRoutine(ReadyFrontUnseen());
}

// Much as a scene that a frame loads is made, a step a frame: built, started and laid out in the next frame, set up
// with its data and laid out again in the one after, the textures of its picture painted ahead a few a frame, and
// shown; none of these draws it. It is wanted now, so the small steps take the frames as they come, the busy ones of
// a start too; only the show waits for a frame that readies no scene and takes nothing that came back meanwhile, so
// that its first drawing is never the scene's first picture.
Routine PanelContext::ReadyFrontUnseen() {
  co_await NextFrame();
  _readied = _instances.GetAvailableOrCreateInstance(_unseen.front().panelId, _unseenRoom);
  if (!_readied) {
    Log::Error("Panel not found: {}", _unseen.front().panelId);
    DropFrontUnseen();
    co_return;
  }
  _readied->State = Showing;
  co_await NextFrame();
  if (!ReadiedIsAlive()) co_return;
  // A hook that closes the panel drops the request, and ends this routine at its next wait.
  _readied->Panel->BeginReadying();
  Node& node = _readied->Panel->GetNode();
  node.SetParent(_unseenRoom);
  node.SetActive(true);
  co_await NextFrame();
  if (!ReadiedIsAlive()) co_return;
  // Copied, since a hook that closes the panel drops the request whose data the panel may still read.
  const PanelData data = _unseen.front().data;
  _readied->Panel->Prepare(data);
  co_await NextFrame();
  co_await Renderer::PaintAheadUnder(_unseenRoom);
  co_await NextFrameNotPassedOver();
  // A queued panel waits, ready, until none stands in front: one shown while this one readied, as the guide of a
  // lesson that the menu's start asks for, goes first, and the two never stand over each other. Panels go only in
  // frames that run, so the wait asks for none; one that must wait frees no readied panel, which may hold a prize.
  while (_unseen.front().mode == PanelShowMode::Queue && MustQueueWait()) {
    co_await EndOfFrame();
    if (!ReadiedIsAlive()) co_return;
  }
  ShowReadied();
}

// Something else may have destroyed the panel meanwhile.
bool PanelContext::ReadiedIsAlive() {
  if (_readied->Panel) return true;
  DropFrontUnseen();
  return false;
}

void PanelContext::ShowReadied() {
  const PanelInstancePtr instance = std::exchange(_readied, nullptr);
  const PanelShowRequest request = std::move(_unseen.front());
  _unseen.pop_front();
  _readying = {};
  if (!_unseen.empty()) _readying = _owner.StartRoutine(ReadyFrontUnseen());
  if (!instance->Panel) return request.onComplete();
  ShowInternal(instance, request);
}

// The callbacks run once the list is as it stays, since they may ask for more.
void PanelContext::DropUnseen(std::string_view panelId) {
  if (!IsReadying(panelId)) return;
  std::vector<Callback> dropped;
  for (auto waiting = _unseen.begin() + 1; waiting != _unseen.end();) {
    if (waiting->panelId != panelId) {
      ++waiting;
      continue;
    }
    dropped.push_back(waiting->onComplete);
    waiting = _unseen.erase(waiting);
  }
  if (_unseen.front().panelId == panelId) DropFrontUnseen();
  for (const Callback& onComplete : dropped) onComplete();
}

// Without their callbacks, as the queued requests are dropped.
void PanelContext::DropAllUnseen() {
  if (_unseen.empty()) return;
  _unseen.erase(_unseen.begin() + 1, _unseen.end());
  _unseen.front().onComplete = {};
  DropFrontUnseen();
}

void PanelContext::DropFrontUnseen() {
  Component::StopRoutine(_readying);
  _readying = {};
  if (const PanelInstancePtr instance = std::exchange(_readied, nullptr)) _instances.ReleaseOrDestroyInstance(instance);
  const Callback onComplete = _unseen.front().onComplete;
  _unseen.pop_front();
  if (!_unseen.empty()) _readying = _owner.StartRoutine(ReadyFrontUnseen());
  ProcessQueue();
  onComplete();
}

}  // namespace Brackenhold::Ui
