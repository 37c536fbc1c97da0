#include "game/resources/views/resource_display_visibility.h"

#include <algorithm>
#include <vector>

#include "engine/core/per_run.h"
#include "engine/ui/sorting_override.h"

namespace Brackenhold::Game::ResourceDisplayVisibility {
namespace {

struct Blocker {
  Handle<Node> node;
  std::optional<ResourceType> type;

  bool operator==(const Blocker&) const = default;
};

PerRun<std::vector<Blocker>> foregroundBlockers;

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

bool IsInFront(const Node& blocker, const Node& target) {
  if (target.IsInside(blocker)) return false;
  const int lead = SortingOrderOf(blocker) - SortingOrderOf(target);
  if (lead != 0) return lead > 0;
  return !blocker.IsInside(target) && PlaceInTree(blocker) > PlaceInTree(target);
}

}  // namespace

void RegisterForegroundBlocker(Node& blocker, std::optional<ResourceType> type) {
  const Blocker added{blocker, type};
  std::erase_if(*foregroundBlockers, [&](const Blocker& entry) { return !entry.node || entry == added; });
  foregroundBlockers->push_back(added);
}

void UnregisterForegroundBlocker(const Node& blocker) {
  std::erase_if(*foregroundBlockers, [&](const Blocker& entry) { return entry.node.Get() == &blocker; });
}

bool IsBlocked(const Node& target, std::optional<ResourceType> type) {
  return std::ranges::any_of(*foregroundBlockers, [&](const Blocker& entry) {
    return (!entry.type || entry.type == type) && entry.node && entry.node->IsActiveInHierarchy() &&
           IsInFront(*entry.node, target);
  });
}

}  // namespace Brackenhold::Game::ResourceDisplayVisibility
