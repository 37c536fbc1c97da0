// Marks a screen element as something a tutorial can point at, lift above its overlay, or allow alone.
//
//   button.Add<TutorialTarget>({.id = TutorialTargetId::JourneyButton});
#pragma once

#include <map>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/per_run.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "meta/tutorial/hooks/tutorial_target_id.h"

namespace Brackenhold::Meta::Tutorial {

/// An element is listed under its id exactly while the component is active and enabled.
class TutorialTarget final : public Component {
 public:
  /// Above the tutorial's overlay, which stands at the default order, and below its guide, hand and buttons.
  static constexpr int kLiftedOrder = 1;

  struct Wiring {
    TutorialTargetId id = TutorialTargetId::None;
    /// What the hand points at; the element itself when not set.
    Node* uiBlock = nullptr;
    /// Hidden while the element is lifted, such as a badge that would stand over the overlay.
    std::vector<Node*> shouldInvisible;
  };

  TutorialTarget() = default;
  explicit TutorialTarget(const Wiring& wiring);

  TutorialTargetId Id() const { return _id; }
  /// Null once that node is gone.
  Node* UIBlock() const { return _uiBlock.Get(); }

  /// A null rectangle means the element's own.
  void SetUIBlock(Node* rect);
  /// The element answers to this id only from now on.
  void SetId(TutorialTargetId newId);

  void InvisibleObject();
  void VisibleObject();

  /// Draws the element above the overlay and lets it take touches there, its physical keys included; hides its
  /// companions. Lifting again changes nothing.
  void Lift();
  /// Puts the drawing order back as it was before the first lift, and shows the companions again.
  void Drop();
  bool IsLifted() const { return _lift.has_value(); }

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  void FallBackToOwnRect();
  void ReRegister();

  /// What a lift changed, to undo it.
  struct LiftRecord {
    bool addedOverride = false;
    bool wasEnabled = false;
    int order = 0;
  };

  TutorialTargetId _id = TutorialTargetId::None;
  Handle<Node> _uiBlock;
  std::vector<Handle<Node>> _shouldInvisible;
  std::vector<Handle<Node>> _hiddenObjects;
  std::optional<LiftRecord> _lift;
};

/// The live elements of each id, in the order they registered. Kept for the whole run, across scenes.
namespace TutorialTargetRegistry {

void Register(TutorialTarget* target);
/// From every list, since the element's id may have changed since it registered.
void Unregister(TutorialTarget* target);
/// Drops the entries of destroyed elements first.
std::vector<TutorialTarget*> GetAll(TutorialTargetId id);
/// The one registered last, or null.
TutorialTarget* Get(TutorialTargetId id);
void Clear();

}  // namespace TutorialTargetRegistry

/// How a screen or a scenario marks an element that its layout did not. A null node does nothing.
namespace TutorialScenarioTargetHelper {

/// The element's own target, or a new one; it answers to `id` only from now on.
TutorialTarget* AddTarget(Node* object, TutorialTargetId id);
/// Only when the element's target answers to `id`.
void RemoveTarget(Node* object, TutorialTargetId id);

}  // namespace TutorialScenarioTargetHelper
}  // namespace Brackenhold::Meta::Tutorial
