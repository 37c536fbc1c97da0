// Fades a whole subtree, and says whether its controls work and its graphics stop touches.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Brackenhold::inline Engine {

/// Groups inside one another all apply: opacities multiply, and one "no" is enough.
class Group final : public Component {
 public:
  static constexpr ComponentRole kRole = ComponentRole::Group;
  ComponentRole Role() const override { return kRole; }

  /// How a layout makes one. Without it a group is opaque, interactable and stops touches.
  struct Wiring {
    float opacity = 1;
    bool interactable = true;
    bool blocksTouch = true;
  };

  Group() = default;
  explicit Group(const Wiring& wiring)
      : _opacity(Clamp01(wiring.opacity)), _interactable(wiring.interactable), _blocksTouch(wiring.blocksTouch) {}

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
