// Fades a whole subtree, and says whether its controls work and its graphics stop touches.
#pragma once

#include "engine/scene/component.h"

namespace Brackenhold::inline Engine {

/// Groups inside one another all apply: opacities multiply, and one "no" is enough.
class Group final : public Component {
 public:
  static constexpr ComponentRole kRole = ComponentRole::Group;
  ComponentRole Role() const override { return kRole; }

  /// Whether no enabled group on or above `node` is switched to not interactable.
  static bool AllowsInteraction(const Node& node);
  /// The product of the opacities of the enabled groups on and above `node`.
  static float OpacityOf(const Node& node);

  float Opacity() const { return _opacity; }
  /// Even at zero the subtree stops touches, unless `SetBlocksTouch` says otherwise.
  void SetOpacity(float opacity);

  /// Controls that are not interactable still stop touches, but do not react.
  bool IsInteractable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }

  /// When false, touches pass through the subtree.
  bool BlocksTouch() const { return _blocksTouch; }
  void SetBlocksTouch(bool blocksTouch) { _blocksTouch = blocksTouch; }

 private:
  float _opacity = 1;
  bool _interactable = true;
  bool _blocksTouch = true;
};

}  // namespace Brackenhold::inline Engine
