/*
 * Keeps a list of the active marks beside the overlay's last known state. A change of state
 * reaches the listed marks at once, and a mark activated later reads the stored state, so either
 * may come first.
 */
#include "meta/tutorial/hooks/tutorial_above_overlay.h"

#include <vector>

#include "engine/core/per_run.h"
#include "engine/ui/sorting_override.h"

namespace Brackenhold::Meta::Tutorial {
namespace {

PerRun<bool> overlayIsShown;
PerRun<std::vector<Handle<TutorialAboveOverlay>>> marks;

}  // namespace

void TutorialAboveOverlay::SetOverlayShown(bool shown) {
  *overlayIsShown = shown;
  // Emptied handles go first, because the loop below calls through each one unchecked.
  std::erase_if(*marks, [](const Handle<TutorialAboveOverlay>& mark) { return !mark; });
  for (const Handle<TutorialAboveOverlay>& mark : *marks) mark->Follow(shown);
}

void TutorialAboveOverlay::OnActivated() {
  marks->emplace_back(*this);
  Follow(*overlayIsShown);
}

void TutorialAboveOverlay::OnDeactivated() { std::erase(*marks, Handle<TutorialAboveOverlay>(*this)); }

void TutorialAboveOverlay::Follow(bool overlayShown) {
  auto* sorting = GetNode().Get<SortingOverride>();
  if (!sorting) sorting = &GetNode().Add<SortingOverride>(kOrder);
  sorting->SetEnabled(overlayShown);
}

}  // namespace Brackenhold::Meta::Tutorial
