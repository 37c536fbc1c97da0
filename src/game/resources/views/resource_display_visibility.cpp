/*
 * Decides whether a registered screen covers a counter. Blockers are kept in one list for the run,
 * and `IsBlocked` tests each for a matching type, a living and active node, and a place in front
 * of the target. Sorting orders are compared first, and the place in the tree settles a tie.
 * Nothing about the order is stored, so a moved node counts from the next call.
 */
#include "game/resources/views/resource_display_visibility.h"

#include <algorithm>
#include <vector>

#include "engine/core/per_run.h"
#include "engine/ui/sorting_override.h"

namespace Brackenhold::Game::ResourceDisplayVisibility {
namespace {

struct Blocker {
  // A handle, so that an entry may outlive its node; such an entry is skipped, and erased at the
  // next registration.
  Handle<Node> node;
  std::optional<ResourceType> type;

  bool operator==(const Blocker&) const = default;
};

PerRun<std::vector<Blocker>> foregroundBlockers;

// The nearest enabled override wins, the node's own included. Orders further up are not added to
// it.
int SortingOrderOf(const Node& node) {
  for (const Node* above = &node; above; above = above->Parent()) {
    const auto* sorting = above->Get<SortingOverride>();
    if (sorting && sorting->IsEnabled()) return sorting->Order();
  }
  return 0;
}

/// The sibling indexes from the top down.
std::vector<int> PlaceInTree(const Node& node) {
  std::vector<int> place;
  for (const Node* above = &node; above->Parent(); above = above->Parent()) place.push_back(above->SiblingIndex());
  std::ranges::reverse(place);
  return place;
}

/// Neither is in front of a node that holds it or that it holds.
bool IsHigherInHierarchy(const Node& foreground, const Node& background) {
  if (foreground.IsInside(background) || background.IsInside(foreground)) return false;
  // The vectors compare element by element, so the first level that differs decides: {0, 2} is in
  // front of {0, 1, 5}, because 2 > 1.
  return PlaceInTree(foreground) > PlaceInTree(background);
}

bool IsForegroundSibling(const Node& blocker, const Node& target) {
  const int lead = SortingOrderOf(blocker) - SortingOrderOf(target);
  return lead != 0 ? lead > 0 : IsHigherInHierarchy(blocker, target);
}

}  // namespace

void RegisterForegroundBlocker(Node& blocker, std::optional<ResourceType> type) {
  const Blocker added{blocker, type};
  std::erase_if(*foregroundBlockers, [&](const Blocker& entry) { return !entry.node || entry == added; });
  foregroundBlockers->push_back(added);
}

void UnregisterForegroundBlocker(const Node& blocker) {
  // Drops the node's entries for all types at once.
  std::erase_if(*foregroundBlockers, [&](const Blocker& entry) { return entry.node.Get() == &blocker; });
}

bool IsBlocked(const Node& target, std::optional<ResourceType> type) {
  return std::ranges::any_of(*foregroundBlockers, [&](const Blocker& entry) {
    return (!entry.type || entry.type == type) && entry.node && entry.node->IsActiveInHierarchy() &&
           !target.IsInside(*entry.node) && IsForegroundSibling(*entry.node, target);
  });
}

}  // namespace Brackenhold::Game::ResourceDisplayVisibility
