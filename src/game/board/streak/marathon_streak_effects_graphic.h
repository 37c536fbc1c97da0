// The glow and the embers behind the Marathon flame: a soft disk that breathes with the heat, embers that rise faster
// when it is hotter, and a ring of sparks when the streak grows. The mesh is rebuilt only while something moves.
#pragma once

#include <limits>

#include "engine/scene/component.h"
#include "engine/ui/mesh.h"

namespace Brackenhold::Game::Board {

class MarathonStreakEffectsGraphic final : public Component {
 public:
  /// It stands behind `icon` and keeps to its place, wherever a layout puts the icon.
  /// While it glows or bursts, every tick rebuilds its mesh, which asks for the next frame.
  MarathonStreakEffectsGraphic(Mesh& mesh, Node& icon) : _mesh(mesh), _icon(icon) { TickOnlyInFramesThatRun(); }

  /// From 0 (cold) to 1.
  void SetHeat(float heat);
  float Heat() const { return _heat; }
  float BurstStrength() const { return _burstStrength; }
  /// A ring of sparks of `strength` from 0 to 1, fading over 0.75 s.
  void Burst(float strength);
  void Clear();

  /// Four corners: 1.6 times `radius` above and below the centre, `radius` to the sides.
  static void Diamond(Mesh& mesh, Vec2 center, float radius, Color color);

 private:
  static constexpr float kBurstSeconds = 0.75f;

  void Tick() override;
  void LateTick() override;
  bool IsAnimating() const;
  void Rebuild();

  Mesh& _mesh;
  Node& _icon;
  float _heat = 0;
  double _burstAt = -std::numeric_limits<double>::infinity();
  float _burstStrength = 0;
};

}  // namespace Brackenhold::Game::Board
