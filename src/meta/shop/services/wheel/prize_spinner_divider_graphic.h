// The gold spokes between the wheel's segments, from the hub cap's edge to the rim, each with a rivet at its end.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/mesh.h"
#include "meta/shop/services/wheel/prize_spinner_wheel_graphic.h"

namespace Brackenhold::Meta::Shop {

/// On a node of the wheel face's size and centre. Follows a hub cap that grows or shrinks.
class PrizeSpinnerDividerGraphic final : public Component {
 public:
  struct Wiring {
    /// Without it nothing is drawn.
    const PrizeSpinnerWheelGraphic* wheel = nullptr;
    /// The spokes start at its edge.
    const Node* centerCap = nullptr;
  };

  static constexpr float MasterCanvasSize = 2048;
  static constexpr float OriginalCapRadius = 256;
  static constexpr float OriginalSpokeStart = 184;
  static constexpr Color Ink = Color::Hex(0x593010);
  static constexpr Color GoldDark = Color::Hex(0xA65405);
  static constexpr Color Gold = Color::Hex(0xFFC11C);
  static constexpr Color GoldLight = Color::Hex(0xFFE95B);

  explicit PrizeSpinnerDividerGraphic(const Wiring& wiring) : _wiring(wiring) {}

  /// In the node's units: from the hub cap, or the master design's.
  float SpokeStart() const;
  Mesh& GetMesh() const { return *_mesh; }
  void Rebuild();

 private:
  void OnCreated() override;
  void OnRectResized() override { Rebuild(); }
  void LateTick() override;

  float Scale() const;
  void AddBar(Vec2 from, Vec2 to, float width, Color color);
  void AddDisc(Vec2 centre, float radius, Color color);

  Wiring _wiring;
  Mesh* _mesh = nullptr;
  float _lastSpokeStart = -1;
};

}  // namespace Brackenhold::Meta::Shop
