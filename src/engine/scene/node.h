// One place in the tree of a scene: a named rectangle that holds components and child nodes.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace Brackenhold::inline Engine {

/// Points of a rectangle as fractions of it, for anchors and pivots.
namespace Anchor {
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kTopRight{1, 1};
inline constexpr Vec2 kLeft{0, 0.5f};
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kRight{1, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 0};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kBottomRight{1, 0};
}  // namespace Anchor

enum class Keep { LocalPlacement, WorldPlacement };
enum class Search { ActiveOnly, IncludeInactive };

/// Later siblings draw in front. World space is the canvas: canvas units from its bottom left corner.
/// A destroyed node and its components stay in memory until the frame ends, and for as long as a task of anything
/// destroyed in the same frame runs; using them meanwhile is harmless.
class Node final : public Object, public std::enable_shared_from_this<Node> {
 public:
  /// Nodes are made by `AddChild`; only the stage makes one without a parent.
  Node(std::string name, bool isTop);

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  /// The names from the top down, joined by '/'.
  std::string Path() const;

  // The tree.

  /// A new last child: active, 100 units square, in the middle.
  Node& AddChild(std::string name);
  /// Deactivates the subtree and takes it out of the tree at once.
  void Destroy();
  void DestroyChildren();

  Node* Parent() const { return _parent; }
  /// Makes this the last child of `parent`.
  void SetParent(Node& parent, Keep keep = Keep::LocalPlacement);
  /// True for the node itself too.
  bool IsInside(const Node& ancestor) const;

  int ChildCount() const { return static_cast<int>(_children.size()); }
  Node& Child(int index) const { return *_children.at(index); }
  /// A copy, so the loop over it may change the tree.
  std::vector<Node*> Children() const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void BringToFront();
  void SendToBack() { SetSiblingIndex(0); }

  /// Follows child names joined by '/', active or not.
  Node* Find(std::string_view path) const;
  /// The first node of that name anywhere below, active or not.
  Node* FindDescendant(std::string_view name) const;

  bool IsActiveSelf() const { return _activeSelf; }
  bool IsActiveInHierarchy() const { return _activeInHierarchy; }
  /// The hooks of the subtree run inside this call, parents first.
  Node& SetActive(bool active);

  // Components. The searches also take interfaces.

  /// On an active node the first hooks run inside this call, unless it stands inside `Instantiate`.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    T* component = new T(std::forward<Args>(args)...);
    Attach(component);
    return *component;
  }

  template <class T>
  T& Add(typename T::Wiring&& wiring) {
    return Add<T, typename T::Wiring>(std::move(wiring));
  }

  const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

  template <class T>
  T* Get() const {
    for (const auto& component : _components) {
      if (T* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }

  template <class T>
  T& GetOrAdd() {
    T* found = Get<T>();
    return found ? *found : Add<T>();
  }

  template <class T>
  std::vector<T*> GetAll() const {
    return OfType<T>(ComponentsOfSelf());
  }

  /// Looks at this node first.
  template <class T>
  T* GetInParents() const {
    for (const Node* node = this; node; node = node->_parent) {
      if (T* found = node->Get<T>()) return found;
    }
    return nullptr;
  }

  /// Looks at this node first, active or not.
  template <class T>
  T* GetInChildren(Search search = Search::ActiveOnly) const {
    for (Component* component : ComponentsOfSubtree(search)) {
      if (T* found = dynamic_cast<T*>(component)) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetAllInChildren(Search search = Search::ActiveOnly) const {
    return OfType<T>(ComponentsOfSubtree(search));
  }

  // The rectangle. The anchors span a part of the parent; the size is that span plus the size delta; the position is
  // the pivot's distance from the same fraction of the span. Setters return the node, so that they chain.

  Vec2 AnchorMin() const { return _anchorMin; }
  Vec2 AnchorMax() const { return _anchorMax; }
  Node& SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return _pivot; }
  Node& SetPivot(Vec2 pivot);
  Vec2 Position() const { return _position; }
  Node& SetPosition(Vec2 position);
  Vec2 SizeDelta() const { return _sizeDelta; }
  Node& SetSizeDelta(Vec2 sizeDelta);
  Vec2 Size() const { return _size; }
  /// Whatever the anchors are.
  Node& SetSize(Vec2 size);
  Node& SetWidth(float width) { return SetSize({width, _size.y}); }
  Node& SetHeight(float height) { return SetSize({_size.x, height}); }

  /// From the lower left anchor to the lower left corner, and from the upper right anchor to the upper right corner.
  Vec2 OffsetMin() const { return _position - _sizeDelta * _pivot; }
  Vec2 OffsetMax() const { return _position + _sizeDelta * (1.0f - _pivot); }
  Node& SetOffsets(Vec2 min, Vec2 max);

  /// Fills the parent, less `insets`.
  Node& Stretch(Insets insets = {});
  /// Pins the node's `point` to the same point of the parent, `position` away from it.
  Node& Place(Vec2 point, Vec2 position, Vec2 size);

  Vec2 Scale() const { return _scale; }
  Node& SetScale(Vec2 scale);
  Node& SetScale(float scale) { return SetScale(Vec2(scale)); }
  float Rotation() const { return _rotation; }
  Node& SetRotation(float degrees);

  /// The rectangle in the node's own space, whose origin is the pivot.
  Rect LocalRect() const { return {-_pivot * _size, (1.0f - _pivot) * _size}; }
  /// The pivot in the parent's space.
  Vec2 LocalPosition() const;
  Node& SetLocalPosition(Vec2 position) { return SetPosition(_position + position - LocalPosition()); }
  Vec2 WorldPosition() const { return WorldTransform().origin; }
  Node& SetWorldPosition(Vec2 position);

  Transform LocalTransform() const;
  Transform WorldTransform() const;
  /// Sets position, scale and rotation; a shear is lost.
  Node& SetWorldTransform(const Transform& world);
  Vec2 LocalToWorld(Vec2 point) const { return WorldTransform().Apply(point); }
  Vec2 WorldToLocal(Vec2 point) const { return WorldTransform().Inverse().Apply(point); }
  /// Bottom left, top left, top right, bottom right.
  std::array<Vec2, 4> WorldCorners() const;
  /// The smallest upright rectangle around the corners.
  Rect WorldBounds() const;

  /// Asks for a new picture if this node can be in it.
  void RequestRedraw() const;

 private:
  friend class Component;
  friend class Stage;

  template <class T>
  static std::vector<T*> OfType(const std::vector<Component*>& components) {
    std::vector<T*> matches;
    for (Component* component : components) {
      if (T* found = dynamic_cast<T*>(component)) matches.push_back(found);
    }
    return matches;
  }

  std::vector<Component*> ComponentsOfSelf() const;
  std::vector<Component*> ComponentsOfSubtree(Search search) const;
  void CollectComponents(Search search, std::vector<Component*>& into) const;

  /// Takes ownership.
  void Attach(Component* component);
  std::shared_ptr<Component> Detach(Component& component);
  std::shared_ptr<Node> LeaveParent();

  void RefreshActivation();
  bool RefreshActiveFlags();
  void SyncComponents() const;
  void Retire();

  Vec2 AnchorSpan() const;
  void RefreshSize();
  void Notify(void (Component::*hook)()) const;
  void NoteChildrenChanged() const;
  /// For a new position, scale or rotation, which moves the subtree and nothing else.
  void RequestRedrawOfMove() const;

  std::string _name;
  Node* _parent = nullptr;
  std::vector<std::shared_ptr<Node>> _children;
  std::vector<std::shared_ptr<Component>> _components;
  bool _activeSelf = true;
  bool _activeInHierarchy;
  bool _destroying = false;

  Vec2 _anchorMin = Anchor::kCenter;
  Vec2 _anchorMax = Anchor::kCenter;
  Vec2 _pivot = Anchor::kCenter;
  Vec2 _position{0};
  Vec2 _sizeDelta{100};
  Vec2 _size{100};
  Vec2 _scale{1};
  float _rotation = 0;
};

/// While one exists, no component is created or activated; the hooks run when the outermost one ends.
class ActivationHold {
 public:
  ActivationHold();
  ActivationHold(const ActivationHold&) = delete;
  ActivationHold& operator=(const ActivationHold&) = delete;
  ~ActivationHold();
};

/// Calls a template, `build(parent, args...)`, so that its components meet their first hooks only when all is built.
template <class Build, class... Args>
decltype(auto) Instantiate(Build&& build, Node& parent, Args&&... args) {
  const ActivationHold hold;
  return std::forward<Build>(build)(parent, std::forward<Args>(args)...);
}

}  // namespace Brackenhold::inline Engine
