#include "engine/scene/stage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ranges>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/scene/screen.h"

namespace Brackenhold::inline Engine {
namespace {

PerRun<Stage> stage;

int CountNodes(const Node& node) {
  int count = 1;
  for (int index = 0; index < node.ChildCount(); ++index) count += CountNodes(node.Child(index));
  return count;
}

/// Besides its one owner, only a running task holds a component.
bool AnyIsShared(const std::vector<std::shared_ptr<Component>>& components) {
  return std::ranges::any_of(components, [](const auto& component) { return component.use_count() > 1; });
}

bool HoldsSharedComponent(const Node& node) {
  for (int index = 0; index < node.ChildCount(); ++index) {
    if (HoldsSharedComponent(node.Child(index))) return true;
  }
  return AnyIsShared(node.Components());
}

}  // namespace

Stage& Stage::Get() { return *stage; }

Stage::Stage() : _top(std::make_shared<Node>("Canvas", true)) {
  // Filled in by hand: the setters would call back into this stage while it is being made.
  _top->_pivot = Anchor::kBottomLeft;
  _top->_size = _top->_sizeDelta = Screen::CanvasSize();
  _kept = _top->_children.emplace_back(std::make_shared<Node>("Kept", true)).get();
  _kept->_parent = _top.get();
  _kept->Stretch();
}

int Stage::NodeCount() const {
  int count = CountNodes(*_top);
  for (const Grave& grave : _heldGraves) {
    for (const auto& node : grave.nodes) count += CountNodes(*node);
  }
  return count;
}

void Stage::StartNewComponents() {
  while (!_startsHeld && !_unstarted.empty()) {
    for (const auto& handle : std::exchange(_unstarted, {})) {
      Component* component = handle.Get();
      if (!component || !component->_activated || std::exchange(component->_started, true)) continue;
      Contain([component] { component->OnStarted(); });
    }
  }
}

template <class Hook>
void Stage::ForEachActivated(Hook hook) const {
  for (Component* component : _top->ComponentsOfSubtree(Search::ActiveOnly)) {
    if (component->_activated) Contain([&] { hook(*component); });
  }
}

void Stage::NotifyFocus(bool hasFocus) const {
  ForEachActivated([hasFocus](Component& component) { component.OnAppFocusChanged(hasFocus); });
}

void Stage::NotifyPause(bool isPaused) const {
  ForEachActivated([isPaused](Component& component) { component.OnAppPaused(isPaused); });
}

void Stage::NotifyQuit() const {
  ForEachActivated([](Component& component) { component.OnAppQuitting(); });
}

void Stage::RunDestructionHooks() {
  while (!_awaitingDestructionHook.empty()) {
    for (Component* component : std::exchange(_awaitingDestructionHook, {})) {
      if (component->_created) Contain([component] { component->OnDestroyed(); });
    }
  }
}

void Stage::ReleaseDestroyedStep() { Release(kNodesFreedAStep); }

void Stage::ReleaseDestroyed() { Release(std::numeric_limits<int>::max()); }

void Stage::Release(int budget) {
  KeepDestroyed();
  _hasDestroyedToFree = false;
  std::erase_if(_heldGraves, [&](Grave& grave) {
    if (grave.IsHeldByTask()) return false;
    if (budget > 0 && grave.Free(budget)) return true;
    _hasDestroyedToFree = true;
    return false;
  });
}

void Stage::KeepDestroyed() {
  RunDestructionHooks();
  if (!_freshGrave.nodes.empty() || !_freshGrave.components.empty()) {
    _heldGraves.push_back(std::exchange(_freshGrave, {}));
    _hasDestroyedToFree = true;
  }
}

bool Stage::Grave::IsHeldByTask() const {
  return AnyIsShared(components) ||
         std::ranges::any_of(nodes, [](const auto& node) { return HoldsSharedComponent(*node); });
}

/// Frees the subtree as the node's destructor would, its components first and then its children one after another,
/// each counted against `budget`, and stops where it runs out. True once the whole subtree is freed. What is dead is
/// reached by nothing but its grave, so a subtree freed over several frames frees in the same order as one.
bool Stage::FreeInOrder(std::shared_ptr<Node>& node, int& budget) {
  if (budget <= 0) return false;
  // One that another owner holds too stays whole with it.
  if (node.use_count() == 1) {
    node->_components.clear();
    auto& children = node->_children;
    while (!children.empty()) {
      if (!FreeInOrder(children.front(), budget)) return false;
      children.erase(children.begin());
    }
    if (budget <= 0) return false;
  }
  node.reset();
  --budget;
  return true;
}

bool Stage::Grave::Free(int& budget) {
  components.clear();
  while (!nodes.empty()) {
    if (!FreeInOrder(nodes.front(), budget)) return false;
    nodes.erase(nodes.begin());
  }
  return true;
}

void Stage::EndHold() {
  if (--_holdDepth > 0) return;
  const auto postponed = std::exchange(_postponed, {});
  for (const auto& node : postponed) {
    if (node) node->SyncComponents();
  }
}

bool Stage::PostponeActivation(Node& node) {
  if (_holdDepth == 0) return false;
  const bool isCovered = !_postponed.empty() && _postponed.back() && node.IsInside(*_postponed.back());
  if (!isCovered) _postponed.emplace_back(node);
  return true;
}

void Stage::NoteActivationChange(Component& component) {
  NoteOrderChange();
  if (component._activated && !component._started) _unstarted.emplace_back(component);
}

void Stage::NoteOrderChange() {
  _tickOrderIsStale = true;
  Screen::RequestRedraw();
}

void Stage::Bury(std::shared_ptr<Node> node) {
  node->CollectComponents(Search::IncludeInactive, _awaitingDestructionHook);
  _freshGrave.nodes.push_back(std::move(node));
}

void Stage::Bury(std::shared_ptr<Component> component) {
  _awaitingDestructionHook.push_back(component.get());
  _freshGrave.components.push_back(std::move(component));
}

void Stage::ForEachStarted(void (Component::*hook)(), std::uint8_t leftOut) {
  StartNewComponents();
  const double now = Time::UnscaledElapsed();
  // Most components are graphics and layouts that never tick: calling each of them, in a guard of its own, took a
  // large share of a still screen's frame.
  for (Component* component : TickOrder()) {
    if (component->_activated && component->_started && (component->_hooksLeftOut & leftOut) == 0 &&
        component->_ticksFrom <= now) {
      // It ticks in every frame from now on, unless the hook asks for a later one.
      component->_ticksFrom = -std::numeric_limits<double>::infinity();
      Contain([&] { (component->*hook)(); });
    }
  }
  // Those just found to tick in neither hook never will. Each frame walks the tick order four times, for the two hooks
  // and for the loop's wait, and most components only draw or lay out.
  if (!_tickOrderIsStale) {
    std::erase_if(_tickOrder, [](const Component* component) { return component->LeavesOutBothTicks(); });
  }
}

void Stage::EndTimedTickWaits() {
  for (Component* component : TickOrder()) {
    if (!std::isinf(component->_ticksFrom)) component->_ticksFrom = -std::numeric_limits<double>::infinity();
  }
}

bool Stage::HasTicksInEveryFrame() {
  const double frameBegan = Time::UnscaledElapsed();
  return std::ranges::any_of(TickOrder(), [frameBegan](const Component* component) {
    return component->_activated && component->_asksForFrames && !component->LeavesOutBothTicks() &&
           component->_ticksFrom < frameBegan;
  });
}

double Stage::SecondsUntilTicksResume() {
  const double frameBegan = Time::UnscaledElapsed();
  const double now = Time::RealtimeSinceStartup();
  double soonest = std::numeric_limits<double>::infinity();
  for (const Component* component : TickOrder()) {
    if (component->_activated && !component->LeavesOutBothTicks() && component->_ticksFrom >= frameBegan) {
      soonest = std::min(soonest, std::max(component->_ticksFrom - now, 0.0));
    }
  }
  return soonest;
}

const std::vector<Component*>& Stage::TickOrder() {
  if (std::exchange(_tickOrderIsStale, false)) {
    _tickOrder.clear();
    CollectFrontFirst(*_top);
  }
  return _tickOrder;
}

void Stage::CollectFrontFirst(const Node& node) {
  for (const auto& child : node._children | std::views::reverse) {
    if (child->_activeSelf) CollectFrontFirst(*child);
  }
  for (const auto& component : node._components) {
    if (component->_activated && !component->LeavesOutBothTicks()) _tickOrder.push_back(component.get());
  }
}

}  // namespace Brackenhold::inline Engine
