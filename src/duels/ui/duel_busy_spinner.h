// Shows on top of a button or an avatar that a duel request for it is on its way: a dark translucent disc with a
// turning three-quarter ring. It draws its own shape, so it needs no picture, and is made on demand over its anchor.
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Brackenhold::inline Engine {
class Graphic;
class Mesh;
}  // namespace Brackenhold::inline Engine

namespace Brackenhold::Duels::Ui {

class DuelBusySpinner final : public Component {
 public:
  static constexpr std::string_view ObjectName = "DuelBusySpinner";
  /// The disc's diameter as a share of the anchor's shorter side.
  static constexpr float SizeOfButton = 0.7f;
  static constexpr float TurnsPerSecond = 1.2f;
  static constexpr float ArcDegrees = 270;
  static constexpr int Segments = 48;

  /// The spinner over `button`; made, inactive, when there is none and `make` is set. None without an anchor.
  static DuelBusySpinner* On(Node* button, bool make);

  /// While it shows, `hide` (a label or icon it covers) is switched off; the one an earlier show hid comes back.
  void Show(bool show, Graphic* hide);
  bool Showing() const;
  Mesh& Shape() const { return *_mesh; }

 private:
  void OnCreated() override;
  void OnRectResized() override { Rebuild(); }
  void Tick() override;

  void Rebuild();
  void AddRing(float degrees, float inner, float outer, Color color);

  Mesh* _mesh = nullptr;
  Graphic* _hidden = nullptr;
};

}  // namespace Brackenhold::Duels::Ui
