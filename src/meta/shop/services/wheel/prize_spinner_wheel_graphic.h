// The face of the prize wheel, drawn in code so that it stays sharp at any size: coloured segments, each flat near
// the hub and shading towards a darker rim.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/mesh.h"

namespace Brackenhold::Meta::Shop {

/// Builds the mesh of its node, again only when the node's size or the settings change. The mesh's colour tints all
/// of it. Sizes follow a master design 2048 units across, scaled to the smaller side of the node.
class PrizeSpinnerWheelGraphic final : public Component {
 public:
  struct Wiring {
    int segmentCount = 8;
    /// Degrees, counter-clockwise from the right, of the centre of segment 0; the others follow clockwise.
    float segmentZeroAngle = 90;
    /// Segment i takes entry i modulo their count; without any, white.
    std::vector<Color> segmentColors{Color::Hex(0x8237B7), Color::Hex(0xF27125), Color::Hex(0x2AA0DC),
                                     Color::Hex(0x5CBD41), Color::Hex(0x8237B7), Color::Hex(0xF27125),
                                     Color::Hex(0x2AA0DC), Color::Hex(0x5CBD41)};
  };

  /// The face's radius as a share of the smaller side.
  static constexpr float FaceRadiusOnMasterCanvas = 744.f / 2048;

  PrizeSpinnerWheelGraphic() : PrizeSpinnerWheelGraphic(Wiring{}) {}
  explicit PrizeSpinnerWheelGraphic(Wiring wiring) : _wiring(std::move(wiring)) {}

  /// From 2 to 32.
  int SegmentCount() const;
  float SegmentZeroAngle() const { return _wiring.segmentZeroAngle; }
  Mesh& GetMesh() const { return *_mesh; }

  void Rebuild();

 private:
  void OnCreated() override;
  void OnRectResized() override { Rebuild(); }

  Wiring _wiring;
  Mesh* _mesh = nullptr;
};

}  // namespace Brackenhold::Meta::Shop
