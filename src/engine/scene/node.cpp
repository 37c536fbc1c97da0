/*
 * Maintains a tree of rectangles in which size and active state are stored per node but depend on
 * the parent, so changes are pushed down the subtree, while transforms are worked out on demand.
 * An activity change sets the flags of the whole subtree before it syncs any component. Size
 * changes go through RefreshSize(), which tells the components of the node and of its parent.
 * Hooks run inside these calls and may alter the tree, so the loops that run them use copies or
 * indices.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/screen.h"
#include "engine/scene/stage.h"

namespace Brackenhold::inline Engine {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

}  // namespace

Node::Node(std::string name, bool isTop) : _name(std::move(name)), _activeInHierarchy(isTop) {}

// The top node's name appears only in its own path: for Top, Menu and Button nested in that order,
// Button gives "Menu/Button".
std::string Node::Path() const { return _parent && _parent->_parent ? _parent->Path() + "/" + _name : _name; }

Node& Node::AddChild(std::string name) {
  Node& child = *_children.emplace_back(std::make_shared<Node>(std::move(name), false));
  child._parent = this;
  // The flag is copied directly because a new child has no components whose hooks would have to
  // run.
  child._activeInHierarchy = _activeInHierarchy;
  if (!IsAlive()) child.EndLife();
  if (_activeInHierarchy) Stage::Get().PostponeActivation(child);
  NoteChildrenChanged();
  return child;
}

void Node::Destroy() {
  if (!IsAlive() || std::exchange(_destroying, true)) return;
  // With `_destroying` set the node counts as inactive, so the deactivation hooks run here, while
  // it still has its parent.
  RefreshActivation();
  if (!IsAlive()) return;  // A hook destroyed an ancestor, which took this node along.
  Retire();
  Stage::Get().Bury(LeaveParent());
}

void Node::DestroyChildren() {
  for (Node* child : Children()) child->Destroy();
}

void Node::SetParent(Node& parent, Keep keep) {
  if (!IsAlive()) return;
  if (!parent.IsAlive()) return Destroy();
  if (parent.IsInside(*this)) throw std::logic_error("A node cannot move into its own subtree: " + Path());

  // Both are read before the move, since they depend on the old parent's transform and size.
  const Transform world = WorldTransform();
  const Vec2 size = _size;
  parent._children.push_back(LeaveParent());
  _parent = &parent;
  RefreshSize();
  // A node stretched across a 400 wide parent with a delta of -100 is 300 wide. Under a 1000 wide
  // parent RefreshSize() makes it 900, and SetSize() brings back 300 with a delta of -700.
  if (keep == Keep::WorldPlacement) SetSize(size).SetWorldTransform(world);
  // The flag still holds the state under the old parent, so a move between two active parents runs
  // no activation hooks.
  RefreshActivation();
  parent.NoteChildrenChanged();
}

bool Node::IsInside(const Node& ancestor) const {
  return this == &ancestor || (_parent && _parent->IsInside(ancestor));
}

std::vector<Node*> Node::Children() const {
  std::vector<Node*> children;
  children.reserve(_children.size());
  for (const auto& child : _children) children.push_back(child.get());
  return children;
}

int Node::SiblingIndex() const {
  if (!_parent) return 0;
  const auto& siblings = _parent->_children;
  return static_cast<int>(std::ranges::find(siblings, this, &std::shared_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!_parent) return;
  const int from = SiblingIndex();
  // The index counts after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
  const int to = std::clamp(index, 0, _parent->ChildCount() - 1);
  if (from == to) return;
  auto& siblings = _parent->_children;
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(self));
  _parent->NoteChildrenChanged();
}

void Node::BringToFront() {
  if (_parent) SetSiblingIndex(_parent->ChildCount() - 1);
}

Node* Node::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  // Among siblings of the same name only the first is followed, even if the rest of the path
  // exists only under a later one.
  for (const auto& child : _children) {
    if (child->_name != path.substr(0, slash)) continue;
    return slash == std::string_view::npos ? child.get() : child->Find(path.substr(slash + 1));
  }
  return nullptr;
}

// Goes depth first: a match deep below the first child wins over the second child itself.
Node* Node::FindDescendant(std::string_view name) const {
  for (const auto& child : _children) {
    if (child->_name == name) return child.get();
    if (Node* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

Node& Node::SetActive(bool active) {
  if (std::exchange(_activeSelf, active) == active) return *this;
  RefreshActivation();
  if (_parent) _parent->NoteChildrenChanged();
  return *this;
}

Node& Node::SetAnchors(Vec2 min, Vec2 max) {
  if (min == _anchorMin && max == _anchorMax) return *this;
  _anchorMin = min;
  _anchorMax = max;
  // RefreshSize() asks for a redraw only if the size changes, but new anchors can move the node at
  // the same size.
  RequestRedraw();
  RefreshSize();
  return *this;
}

Node& Node::SetPivot(Vec2 pivot) {
  if (std::exchange(_pivot, pivot) == pivot) return *this;
  RequestRedraw();
  if (_parent) _parent->Notify(&Component::OnChildResized);
  return *this;
}

Node& Node::SetPosition(Vec2 position) {
  if (std::exchange(_position, position) != position) RequestRedrawOfMove();
  return *this;
}

Node& Node::SetSizeDelta(Vec2 sizeDelta) {
  _sizeDelta = sizeDelta;
  RefreshSize();
  return *this;
}

Node& Node::SetSize(Vec2 size) { return SetSizeDelta(size - AnchorSpan()); }

// Inverts OffsetMin() and OffsetMax(): from 10 to 110 with a pivot of 0.5 gives a size delta of
// 100 and a position of 60.
Node& Node::SetOffsets(Vec2 min, Vec2 max) { return SetPosition(min + (max - min) * _pivot).SetSizeDelta(max - min); }

Node& Node::Stretch(Insets insets) {
  return SetAnchors(Anchor::kBottomLeft, Anchor::kTopRight)
      .SetOffsets({insets.left, insets.bottom}, {-insets.right, -insets.top});
}

Node& Node::Place(Vec2 point, Vec2 position, Vec2 size) {
  return SetAnchors(point, point).SetPivot(point).SetPosition(position).SetSizeDelta(size);
}

Node& Node::SetScale(Vec2 scale) {
  if (std::exchange(_scale, scale) == scale) return *this;
  RequestRedrawOfMove();
  if (_parent) _parent->Notify(&Component::OnChildScaled);
  return *this;
}

Node& Node::SetRotation(float degrees) {
  if (std::exchange(_rotation, degrees) != degrees) RequestRedrawOfMove();
  return *this;
}

Vec2 Node::LocalPosition() const {
  if (!_parent) return _position;
  // The anchor point lies at the pivot's fraction of the span. In a 400 wide parent with its pivot
  // at 0.5, a node anchored at 1 with position -20 lands at 0.5 * 400 - 20 = 180.
  const Vec2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
  return (anchor - _parent->_pivot) * _parent->_size + _position;
}

Node& Node::SetWorldPosition(Vec2 position) {
  return SetLocalPosition(_parent ? _parent->WorldToLocal(position) : position);
}

Node& Node::SetWorldTransform(const Transform& world) {
  const Transform local = _parent ? _parent->WorldTransform().Inverse() * world : world;
  // The length of the x axis gives the scale without its sign, so the present sign is kept. For
  // axes (-2, 0) and (0, 3), a positive x scale yields scale (2, -3) turned by 180 degrees, a
  // negative one (-2, 3) without a turn.
  const float xScale = std::copysign(glm::length(local.xAxis), _scale.x);
  // An x axis of length zero tells no angle and would divide by zero; scale and rotation then stay
  // as they are.
  if (xScale != 0) {
    SetScale({xScale, local.Determinant() / xScale});
    SetRotation(std::atan2(local.xAxis.y / xScale, local.xAxis.x / xScale) / kRadiansPerDegree);
  }
  return SetLocalPosition(local.origin);
}

Transform Node::LocalTransform() const {
  if (_rotation == 0) return {{_scale.x, 0}, {0, _scale.y}, LocalPosition()};
  const float sine = std::sin(_rotation * kRadiansPerDegree);
  const float cosine = std::cos(_rotation * kRadiansPerDegree);
  return {Vec2(cosine, sine) * _scale.x, Vec2(-sine, cosine) * _scale.y, LocalPosition()};
}

// Nothing is cached: each call multiplies its way up to the top node, so the cost grows with
// depth.
Transform Node::WorldTransform() const {
  return _parent ? _parent->WorldTransform() * LocalTransform() : LocalTransform();
}

std::array<Vec2, 4> Node::WorldCorners() const {
  const Transform world = WorldTransform();
  const auto [min, max] = LocalRect();
  return {world.Apply(min), world.Apply({min.x, max.y}), world.Apply(max), world.Apply({max.x, min.y})};
}

Rect Node::WorldBounds() const {
  const auto corners = WorldCorners();
  // Starts from a corner rather than from zero, which would draw the world origin into the bounds.
  Rect bounds{corners[0], corners[0]};
  for (const Vec2 corner : corners) bounds = {glm::min(bounds.min, corner), glm::max(bounds.max, corner)};
  return bounds;
}

void Node::RequestRedraw() const {
  if (_activeInHierarchy) Screen::RequestRedraw();
}

void Node::RequestRedrawOfMove() const {
  if (_activeInHierarchy) Screen::RequestRedrawOfMoved(*this);
}

std::vector<Component*> Node::ComponentsOfSelf() const {
  std::vector<Component*> components;
  components.reserve(_components.size());
  for (const auto& component : _components) components.push_back(component.get());
  return components;
}

std::vector<Component*> Node::ComponentsOfSubtree(Search search) const {
  std::vector<Component*> components;
  CollectComponents(search, components);
  return components;
}

void Node::CollectComponents(Search search, std::vector<Component*>& into) const {
  for (const auto& component : _components) into.push_back(component.get());
  for (const auto& child : _children) {
    // Tests the child's own flag, not the one in the hierarchy, so SyncComponents() still reaches
    // a subtree whose hierarchy flags were just cleared.
    if (child->_activeSelf || search == Search::IncludeInactive) child->CollectComponents(search, into);
  }
}

void Node::Attach(Component* component) {
  _components.emplace_back(component);
  component->_node = this;
  // A component added to a dead node is retired first, which makes the sync below return before
  // any hook.
  if (!IsAlive()) component->Retire();
  component->SyncActivation();
}

std::shared_ptr<Component> Node::Detach(Component& component) {
  // Taken before the erase, which could otherwise drop the last reference and destroy the
  // component.
  auto owned = component.shared_from_this();
  std::erase(_components, owned);
  RequestRedraw();
  return owned;
}

std::shared_ptr<Node> Node::LeaveParent() {
  auto self = shared_from_this();
  if (Node* parent = std::exchange(_parent, nullptr)) {
    std::erase(parent->_children, self);
    parent->NoteChildrenChanged();
  }
  return self;
}

void Node::RefreshActivation() {
  if (!RefreshActiveFlags()) return;
  Screen::RequestRedraw();
  SyncComponents();
}

bool Node::RefreshActiveFlags() {
  const bool active = _activeSelf && !_destroying && _parent && _parent->_activeInHierarchy;
  // An unchanged flag ends the descent, as the flags below depend on nothing else that changed.
  if (std::exchange(_activeInHierarchy, active) == active) return false;
  for (const auto& child : _children) child->RefreshActiveFlags();
  return true;
}

void Node::SyncComponents() const {
  for (Component* component : ComponentsOfSubtree(Search::ActiveOnly)) component->SyncActivation();
}

void Node::Retire() {
  // Destroyed from a deactivation hook, the node may hold components that have not heard of the deactivation yet.
  for (Component* component : ComponentsOfSelf()) component->SyncActivation();
  // Deactivation hooks run from the parent down, but lives end from the leaves up.
  for (Node* child : Children()) child->Retire();
  EndLife();
  for (const auto& component : _components) component->Retire();
}

Vec2 Node::AnchorSpan() const { return _parent ? (_anchorMax - _anchorMin) * _parent->_size : Vec2(0); }

void Node::RefreshSize() {
  const Vec2 size = AnchorSpan() + _sizeDelta;
  // Also ends the recursion: a child whose anchors coincide has no span, so its size ignores the
  // parent's.
  if (std::exchange(_size, size) == size) return;
  RequestRedraw();
  for (int index = 0; index < ChildCount(); ++index) Child(index).RefreshSize();
  Notify(&Component::OnRectResized);
  if (_parent) _parent->Notify(&Component::OnChildResized);
}

void Node::Notify(void (Component::*hook)()) const {
  // By index: a hook may add components.
  for (int index = 0; index < std::ssize(_components); ++index) {
    Component& component = *_components[index];
    // Tested right before each call, since an earlier hook in this loop may have deactivated the
    // component.
    if (component._activated) Contain([&] { (component.*hook)(); });
  }
}

void Node::NoteChildrenChanged() const {
  if (!_activeInHierarchy) return;
  Stage::Get().NoteOrderChange();
  Notify(&Component::OnChildrenChanged);
}

ActivationHold::ActivationHold() { Stage::Get().BeginHold(); }

// Bound to the scope, so the hold also ends when a build throws.
ActivationHold::~ActivationHold() { Stage::Get().EndHold(); }

}  // namespace Brackenhold::inline Engine
