// The tree of all nodes, and the walks over it that make up a frame. For the engine's own use.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/node.h"

namespace Brackenhold::inline Engine {

class Stage {
 public:
  static Stage& Get();

  Stage();

  /// The canvas. Its children are the running scene and, in front of that, `Kept`.
  Node& Top() const { return *_top; }
  /// The parent of the nodes that are kept across scene loads.
  Node& Kept() const { return *_kept; }
  /// Nodes in the tree, and destroyed ones whose memory is still held.
  int NodeCount() const;

  void StartNewComponents();
  bool HasNewComponents() const { return !_unstarted.empty(); }
  /// While held, new components wait to be started: a frame that builds a scene only builds it.
  void HoldStarts(bool hold) { _startsHeld = hold; }
  void Tick() { ForEachStarted(&Component::Tick, Component::kTickLeftOut); }
  void LateTick() { ForEachStarted(&Component::LateTick, Component::kLateTickLeftOut); }
  /// Brings the ticks that wait for a time back in this frame: a time worked out from the wall clock no longer holds
  /// once the clock was set.
  void EndTimedTickWaits();
  /// Whether a component ticks in every frame: only asking it tells whether anything changed.
  bool HasTicksInEveryFrame();
  /// Real seconds until a component whose ticks wait is due: 0 for one switched on since this frame began, which has
  /// not ticked since; infinite when none waits.
  double SecondsUntilTicksResume();
  void NotifyFocus(bool hasFocus) const;
  void NotifyPause(bool isPaused) const;
  void NotifyQuit() const;

  /// Runs `OnDestroyed` for all that was destroyed since the last call.
  void RunDestructionHooks();
  /// Frees what was destroyed and is not held by a running task, the oldest first, and no more than
  /// `kNodesFreedAStep` nodes of it: a scene's worth would take a frame's time in its destructors. No game code may be
  /// on the stack.
  void ReleaseDestroyedStep();
  /// The same, all of it.
  void ReleaseDestroyed();
  /// Runs the destruction hooks and keeps what was destroyed until a release frees it.
  void KeepDestroyed();
  /// Whether something destroyed waits to be freed by a later step, as a task's hold does not.
  bool HasDestroyedToFree() const { return _hasDestroyedToFree; }
  static constexpr int kNodesFreedAStep = 200;

 private:
  friend class ActivationHold;
  friend class Component;
  friend class Node;

  /// What was destroyed in one frame. It is freed as one, because its components refer to each other.
  struct Grave {
    std::vector<std::shared_ptr<Node>> nodes;
    std::vector<std::shared_ptr<Component>> components;

    bool IsHeldByTask() const;
    /// Frees its components, then its nodes one after another, each as its destructor would, while `budget` lasts.
    /// True once all of it is freed.
    bool Free(int& budget);
  };

  void Release(int budget);
  static bool FreeInOrder(std::shared_ptr<Node>& node, int& budget);

  void BeginHold() { ++_holdDepth; }
  void EndHold();
  /// Whether a hold is on; `node` is then activated when it ends.
  bool PostponeActivation(Node& node);

  void NoteActivationChange(Component& component);
  void NoteOrderChange();
  void Bury(std::shared_ptr<Node> node);
  void Bury(std::shared_ptr<Component> component);

  /// Calls the hook of each component started, but of none whose class was found to leave it out, nor of one whose
  /// ticks are switched off.
  void ForEachStarted(void (Component::*hook)(), std::uint8_t leftOut);
  const std::vector<Component*>& TickOrder();
  void CollectFrontFirst(const Node& node);
  template <class Hook>
  void ForEachActivated(Hook hook) const;

  std::shared_ptr<Node> _top;
  Node* _kept;

  int _holdDepth = 0;
  std::vector<Handle<Node>> _postponed;
  std::vector<Handle<Component>> _unstarted;
  bool _startsHeld = false;
  std::vector<Component*> _tickOrder;
  bool _tickOrderIsStale = true;

  std::vector<Component*> _awaitingDestructionHook;
  Grave _freshGrave;
  std::vector<Grave> _heldGraves;
  bool _hasDestroyedToFree = false;
};

}  // namespace Brackenhold::inline Engine
