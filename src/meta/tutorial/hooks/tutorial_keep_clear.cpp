/*
 * Active marks list themselves, and LateTick notes whether those that count only at rest have
 * stopped. Active then filters the list by stillness, room and height, and returns the nodes that
 * remain.
 */
#include "meta/tutorial/hooks/tutorial_keep_clear.h"

#include <algorithm>

#include "engine/core/per_run.h"
#include "engine/scene/node.h"
#include "engine/ui/group.h"

namespace Brackenhold::Meta::Tutorial {
namespace {

PerRun<std::vector<Handle<TutorialKeepClear>>> marks;
/// An opacity that reads as whole.
constexpr float kFullView = 0.99f;

}  // namespace

std::vector<const Node*> TutorialKeepClear::Active(OfAKind ofAKind, WhereRoom whereRoom) {
  std::erase_if(*marks, [](const Handle<TutorialKeepClear>& mark) { return !mark; });
  std::vector<const Node*> nodes;
  for (const Handle<TutorialKeepClear>& mark : *marks) {
    if (mark->_wiring.onlyWhileStill && !mark->_isStill) continue;
    if (mark->_wiring.onlyWhereRoom && whereRoom == WhereRoom::Ignored) continue;
    // With tops at 300, 200 and 100 in one kind, only the mark at 300 stays. Marks without a kind
    // skip the test, so that unrelated ones do not rule each other out.
    if (ofAKind == OfAKind::Highest && !mark->_wiring.kind.empty() && !mark->IsHighestOfItsKind()) continue;
    nodes.push_back(&mark->GetNode());
  }
  return nodes;
}

bool TutorialKeepClear::IsHighestOfItsKind() const {
  const float top = GetNode().WorldBounds().max.y;
  return std::ranges::none_of(*marks, [&](const Handle<TutorialKeepClear>& other) {
    // Strictly higher, so marks that tie for the top all count.
    return other && other.Get() != this && other->_wiring.kind == _wiring.kind &&
           other->GetNode().WorldBounds().max.y > top;
  });
}

void TutorialKeepClear::OnActivated() {
  // Stillness from an earlier activation no longer holds, so a LateTick has to confirm it anew.
  _isStill = false;
  _lastBounds = GetNode().WorldBounds();
  marks->emplace_back(*this);
}

void TutorialKeepClear::OnDeactivated() { std::erase(*marks, Handle<TutorialKeepClear>(*this)); }

// Still and in full view: a plate that waits unseen to fly in, or fades on its way out, is nothing to read yet.
void TutorialKeepClear::LateTick() {
  if (!_wiring.onlyWhileStill) return;
  const Rect bounds = GetNode().WorldBounds();
  // The bounds must match exactly, so the slightest movement makes the mark stop counting until a
  // later frame finds it at rest.
  _isStill = bounds == _lastBounds && Group::OpacityOf(GetNode()) > kFullView;
  _lastBounds = bounds;
}

}  // namespace Brackenhold::Meta::Tutorial
