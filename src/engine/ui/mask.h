// Cuts its node's children, in drawing and for touches, to the node's rectangle or to the shape of its graphic.
#pragma once

#include "engine/scene/component.h"

namespace Brackenhold::inline Engine {

/// Touches are cut to the rectangle. Inside several shaped masks, the innermost cuts to its shape and the others to
/// their rectangles.
class Mask final : public Component {
 public:
  static constexpr ComponentRole kRole = ComponentRole::Mask;
  ComponentRole Role() const override { return kRole; }

  struct Wiring {
    /// Cuts to the node's `Shape`, or to the opaque part of its `Picture`.
    bool shaped = false;
    /// Whether the node's own graphic is drawn.
    bool showsGraphic = true;
  };

  Mask() : Mask(Wiring{}) {}
  explicit Mask(const Wiring& wiring) : _wiring(wiring) {}

  bool IsShaped() const { return _wiring.shaped; }
  bool ShowsGraphic() const { return _wiring.showsGraphic; }

 private:
  Wiring _wiring;
};

}  // namespace Brackenhold::inline Engine
