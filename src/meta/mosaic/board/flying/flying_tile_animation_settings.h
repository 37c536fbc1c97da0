// The timings and shapes of a flying tile's animation.
#pragma once

namespace Brackenhold::Meta::Mosaic {

struct FlyingTileAnimationSettings {
  /// Seconds: the tile pops out of its button.
  float SpawnPopDuration = 0.15f;
  /// Seconds: the wind-up before the flight.
  float AnticipationDuration = 0.12f;
  /// Seconds: the arc to the region.
  float FlightDuration = 0.32f;
  /// Seconds: impact, recoil and settle.
  float SnapDuration = 0.2f;
  /// Layer units of the arc's control point above the midpoint.
  float ArcHeight = 185;
  /// Degrees of tilt in flight.
  float RotationDegrees = 24;
  float SpawnScale = 0.18f;
  /// The scale along x at impact; along y it is 1.94 less this, at least 0.78.
  float LandingOvershoot = 1.1f;
  /// Layer units of the square tile for a region whose size on the board comes out as nothing.
  float VisualSize = 48;
  int PrewarmCount = 4;
};

}  // namespace Brackenhold::Meta::Mosaic
