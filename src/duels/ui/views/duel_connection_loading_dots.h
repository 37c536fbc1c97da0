// Three dots that brighten and rise in turn, a wave from the first to the third, while the duels connect.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/mesh.h"

namespace Brackenhold::Duels::Ui {

class DuelConnectionLoadingDots final : public Component {
 public:
  static constexpr int Dots = 3;
  static constexpr int Triangles = 20;

  /// The brightness and lift of a dot, 0 to 1, at real time `t`.
  static float Wave(double t, int dot);

 private:
  void OnCreated() override;
  void Tick() override { Rebuild(); }

  void Rebuild();

  Mesh* _mesh = nullptr;
};

}  // namespace Brackenhold::Duels::Ui
