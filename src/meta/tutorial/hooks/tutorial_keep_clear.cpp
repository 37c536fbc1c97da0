#include "meta/tutorial/hooks/tutorial_keep_clear.h"

#include <algorithm>

#include "engine/core/per_run.h"

namespace Brackenhold::Meta::Tutorial {
namespace {

PerRun<std::vector<Handle<TutorialKeepClear>>> marks;

}  // namespace

std::vector<const Node*> TutorialKeepClear::Active() {
  std::erase_if(*marks, [](const Handle<TutorialKeepClear>& mark) { return !mark; });
  std::vector<const Node*> nodes;
  for (const Handle<TutorialKeepClear>& mark : *marks) nodes.push_back(&mark->GetNode());
  return nodes;
}

void TutorialKeepClear::OnActivated() { marks->emplace_back(*this); }

void TutorialKeepClear::OnDeactivated() { std::erase(*marks, Handle<TutorialKeepClear>(*this)); }

}  // namespace Brackenhold::Meta::Tutorial
