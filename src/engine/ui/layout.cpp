#include "engine/ui/layout.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/ui/enabled_components.h"
#include "engine/ui/fitters.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_hints.h"

namespace Brackenhold::inline Engine {

/// The controllers that wait to arrange. The one nearest the top goes first, as it may resize those below it.
class LayoutQueue {
 public:
  bool IsEmpty() const { return _heap.empty(); }

  void Add(LayoutController& controller) {
    if (std::exchange(controller._queued, true)) return;
    int depth = 0;
    for (const Node* node = &controller.GetNode(); node; node = node->Parent()) ++depth;
    _heap.push_back({depth, controller});
    std::ranges::push_heap(_heap, std::greater(), &Entry::depth);
  }

  void Drain() {
    for (int steps = 0; !_heap.empty(); ++steps) {
      std::ranges::pop_heap(_heap, std::greater(), &Entry::depth);
      LayoutController* controller = _heap.back().controller.Get();
      _heap.pop_back();
      if (!controller) continue;
      controller->_queued = false;
      if (steps >= kMaxSteps) {
        Log::Error("The layout of '{}' does not settle", controller->GetNode().Path());
      } else if (controller->IsActiveAndEnabled()) {
        Contain([controller] { controller->Arrange(); });
      }
    }
  }

  /// Controllers that are not activated hear of no changes, so they are arranged whether they need it or not.
  static void ArrangeDormant(Node& node) {
    // Most components of a part that is laid out are awake: their flags are read before the cast.
    std::vector<LayoutController*> dormant;
    for (const auto& component : node.Components()) {
      if (!IsDormant(*component)) continue;
      if (auto* controller = dynamic_cast<LayoutController*>(component.get())) dormant.push_back(controller);
    }
    for (LayoutController* controller : dormant) {
      if (IsDormant(*controller)) controller->Arrange();
    }
    for (Node* child : node.Children()) {
      if (child->IsActiveSelf()) ArrangeDormant(*child);
    }
  }

 private:
  static bool IsDormant(const Component& component) { return component.IsEnabled() && !component.IsActiveAndEnabled(); }

  /// Only two controllers that undo each other's work get this far.
  static constexpr int kMaxSteps = 100'000;

  struct Entry {
    int depth;
    Handle<LayoutController> controller;
  };

  std::vector<Entry> _heap;
};

namespace {

PerRun<LayoutQueue> queue;

SizeWish Largest(SizeWish a, SizeWish b) {
  return {std::max(a.min, b.min), std::max(a.preferred, b.preferred), std::max(a.flexible, b.flexible)};
}

SizeWish Overrule(SizeWish wish, SizeWish hint) {
  // A preferred size given by hand also wins over a larger minimum of the content.
  if (hint.preferred >= 0) wish = {std::min(wish.min, hint.preferred), hint.preferred, wish.flexible};
  if (hint.min >= 0) wish.min = hint.min;
  if (hint.flexible >= 0) wish.flexible = hint.flexible;
  return wish;
}

SizeWish WishOf(Node& node, Axis axis, float width) {
  SizeWish wish;
  for (const auto& component : node.Components()) {
    LayoutItem* item = component->IsEnabled() ? component->AsLayoutItem() : nullptr;
    if (item) wish = Largest(wish, axis == kHorizontal ? item->WishedWidth() : item->WishedHeight(width));
  }
  if (const LayoutHints* hints = LayoutHints::Of(node)) wish = Overrule(wish, hints->Along(axis));
  wish.preferred = std::max(wish.preferred, wish.min);
  return wish;
}

float PreferredSize(Node& node, Axis axis) {
  const float preferred = WishOf(node, axis, node.Size().x).preferred;
  return preferred >= 0 ? preferred : node.Size()[axis];
}

/// A step ahead works until its frame is this far in: the first text of a kind takes long to shape, and a card may
/// hold a dozen texts.
constexpr double kStepAheadEndsIntoFrame = 0.001;
/// And on no more texts than this, so that a step that meets no clock, or one that stands still within the frame,
/// takes no more than a frame with room has for it: four texts of a card, shaped for the first time, took the best
/// part of a millisecond.
constexpr int kTextsAStep = 2;

/// Does `work` to each text under `part` that is not `done` yet, one at least, while the frame has time left, up to
/// `kTextsAStep`. True once every text is done.
template <class Done, class Work>
bool WorkOnTextsAhead(Node& part, const Done& done, const Work& work) {
  const auto isPastTime = [] { return Time::SecondsIntoFrame() >= kStepAheadEndsIntoFrame; };
  int workedOn = 0;
  for (Label* label : part.GetAllInChildren<Label>()) {
    if (done(*label)) continue;
    if (workedOn == kTextsAStep || (workedOn > 0 && isPastTime())) return false;
    work(*label);
    ++workedOn;
  }
  return workedOn == 0 || !isPastTime();
}

}  // namespace

void RequestLayout(Node& node) {
  if (auto* fitter = FindEnabled<SizeFitter>(node)) fitter->NoteWishesChanged();
  if (LayoutGroup* group = LayoutGroup::Around(node)) group->Invalidate();
}

SizeWish Layout::WishedWidth(Node& node) { return WishOf(node, kHorizontal, 0); }

SizeWish Layout::WishedHeight(Node& node, float width) { return WishOf(node, kVertical, width); }

float Layout::PreferredWidth(Node& node) { return PreferredSize(node, kHorizontal); }

float Layout::PreferredHeight(Node& node) { return PreferredSize(node, kVertical); }

void Layout::RebuildPending() { queue->Drain(); }

void Layout::RebuildNow(Node& root) {
  // Activation goes from the top down and queues each controller, so a clean one has nothing dormant below it.
  const auto* controller = root.Get<LayoutController>();
  if (queue->IsEmpty() && controller && controller->IsActiveAndEnabled()) return;
  queue->Drain();
  LayoutQueue::ArrangeDormant(root);
  queue->Drain();
}

bool Layout::ShapeTextsAhead(Node& part, std::optional<float> width) {
  if (!WorkOnTextsAhead(part, std::mem_fn(&Label::IsShaped), std::mem_fn(&Label::WishedWidth))) return false;
  if (width) WishedHeight(part, *width);
  return true;
}

bool Layout::FitTextsAhead(Node& part) {
  // A text that is not shown has no room to be set in.
  const auto done = [](const Label& label) { return !label.GetNode().IsActiveInHierarchy() || label.IsFitted(); };
  return WorkOnTextsAhead(part, done, std::mem_fn(&Label::Fit));
}

void LayoutController::MarkDirty() {
  if (IsActiveAndEnabled()) queue->Add(*this);
}

}  // namespace Brackenhold::inline Engine
