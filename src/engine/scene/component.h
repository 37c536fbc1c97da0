// A behaviour on a node, with the hooks that the engine calls through its life.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/object.h"
#include "engine/scene/routine.h"

namespace Brackenhold::inline Engine {

class LayoutItem;
class Node;

/// What a component is to the renderer and the layout, which look at every component of many nodes and cannot afford
/// casts.
enum class ComponentRole { Behaviour, Graphic, Mask, Group, SortingOverride, LayoutGroup, SizeFitter };

/// Made by `Node::Add`. The constructor only stores what it is given: the node is there from `OnCreated` on.
/// An exception that leaves a hook is logged and the frame goes on.
class Component : public Object, public std::enable_shared_from_this<Component> {
 public:
  Node& GetNode() const { return *_node; }
  /// False only inside the constructor.
  bool HasNode() const { return _node != nullptr; }
  virtual ComponentRole Role() const { return ComponentRole::Behaviour; }
  /// The layout asks this of each component of every node it measures: a component that tells what room its node
  /// would like is its own `LayoutItem`.
  virtual LayoutItem* AsLayoutItem() { return nullptr; }

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Between `OnActivated` and `OnDeactivated`: enabled, on a node that is active in the hierarchy.
  bool IsActiveAndEnabled() const { return _activated; }

  /// Removes this component alone; `GetNode().Destroy()` takes the whole node.
  void DestroyComponent();

  /// Runs `routine` to its first wait. On an inactive node it does not run at all.
  RoutineHandle StartRoutine(Routine routine);
  static void StopRoutine(const RoutineHandle& routine);
  void StopAllRoutines();

  /// Calls back after scaled `seconds`, never inside this call. It survives deactivation and ends with destruction.
  void CallLater(double seconds, Callback callback, std::string name = {});
  void CancelCalls(std::string_view name);
  void CancelAllCalls() { _calls.clear(); }
  bool IsCallPending(std::string_view name) const;

  /// A component whose `Tick` or `LateTick` watches the clock says when it next has something to do, so that a still
  /// screen's loop may wait for input instead of asking it every frame: neither hook is called again until `seconds`
  /// of real time have passed, and the loop wakes for that frame. A change that cannot wait switches them on at once.
  void TickAgainIn(double seconds);
  /// Off, the hooks wait until switched on; on, they run from the next frame on, which comes at once.
  void SetTicking(bool ticking);
  bool IsTicking() const;
  /// For hooks that look only at what a frame brings, such as its input or what other hooks changed in it: they run in
  /// every frame that runs, as before, but ask for none, so the loop may wait for input while they tick. A time asked
  /// for with `TickAgainIn` or `WakeIn` still wakes it.
  void TickOnlyInFramesThatRun() { _asksForFrames = false; }
  /// A frame after `seconds` of real time, with the hooks as they are: for one whose hooks run only in frames that run
  /// and that has something due then. The latest call stands.
  void WakeIn(double seconds);

 protected:
  /// Once, when the node is first active, even if this component is disabled.
  virtual void OnCreated() {}
  virtual void OnActivated() {}
  /// Once, before the first `Tick` and after everything activated with it was created and activated.
  virtual void OnStarted() {}
  /// Every frame, front-most node first. A class that has neither is not asked again.
  virtual void Tick() { _hooksLeftOut |= kTickLeftOut; }
  virtual void LateTick() { _hooksLeftOut |= kLateTickLeftOut; }
  /// Also before destruction.
  virtual void OnDeactivated() {}
  /// At the end of the frame of `Destroy`, if `OnCreated` ran.
  virtual void OnDestroyed() {}

  // These reach only a component that is active and enabled.
  virtual void OnRectResized() {}
  /// A child was added, removed, reordered, activated or deactivated.
  virtual void OnChildrenChanged() {}
  /// The size or the pivot of a child changed.
  virtual void OnChildResized() {}
  virtual void OnChildScaled() {}
  virtual void OnAppFocusChanged(bool /*hasFocus*/) {}
  virtual void OnAppPaused(bool /*isPaused*/) {}
  virtual void OnAppQuitting() {}

 private:
  friend class Node;
  friend class Stage;

  struct DelayedCall {
    std::string name;
    Task<> delay;
  };

  /// Runs the hooks that bring the component in line with its node's state and its own.
  void SyncActivation();
  void Retire();
  bool LeavesOutBothTicks() const { return _hooksLeftOut == (kTickLeftOut | kLateTickLeftOut); }

  static constexpr std::uint8_t kTickLeftOut = 1;
  static constexpr std::uint8_t kLateTickLeftOut = 2;

  Node* _node = nullptr;
  /// The frame hooks that this class leaves as they are, found at their first call.
  std::uint8_t _hooksLeftOut = 0;
  /// When the frame hooks run again, on the clock of `Time::UnscaledElapsed`: minus infinity once they ran, in every
  /// frame after.
  double _ticksFrom = -std::numeric_limits<double>::infinity();
  bool _asksForFrames = true;
  Task<> _wake;
  bool _enabled = true;
  bool _created = false;
  bool _activated = false;
  bool _started = false;
  bool _destroying = false;
  std::vector<std::shared_ptr<RunningRoutine>> _routines;
  std::vector<DelayedCall> _calls;
};

}  // namespace Brackenhold::inline Engine
