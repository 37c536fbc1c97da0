// How a compliment flies: its five choreographies, their tunables and the timing of their phases.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace Brackenhold::Game::Board {

enum class ComplimentAnimationType { FromBottom, Smash, FromTop, RightToLeft, LeftToRight };
LURBIN_ENUM_NAMES(ComplimentAnimationType, FromBottom, Smash, FromTop, RightToLeft, LeftToRight);

/// Seconds.
struct ComplimentAnimationTiming {
  float enter = 0;
  float settle = 0;
  float hold = 0;
  float exit = 0;

  float Total() const { return enter + settle + hold + exit; }
};

/// Distances are in the viewport's own units, times in seconds.
struct ComplimentAnimationSettings {
  float minimumDuration = 2.2f;
  float maximumDuration = 4.2f;
  float baseDuration = 1.15f;
  float secondsPerCharacter = 0.055f;
  /// Fractions of the viewport's width and height, from its lower left corner.
  Vec2 restingPosition{0.5f, 0.62f};
  float offscreenPadding = 80;
  float overshootDistance = 32;
  float overshootScale = 1.12f;
  float smashStartScale = 2.4f;
  float smashSquash = 0.84f;
  /// 0 or less: no punch.
  float smashPunchDistance = 12;
  float tiltDegrees = 8;

  /// Longer texts stay longer, between the two bounds. Enter 18 %, settle 12 %, hold 52 %, exit 18 %.
  ComplimentAnimationTiming CalculateTiming(int visibleCharacters) const;

  /// Never the previous type while another is allowed; `randomIndex` picks among the rest.
  static ComplimentAnimationType SelectType(const std::vector<ComplimentAnimationType>& types,
                                            std::optional<ComplimentAnimationType> previous, int randomIndex);
  /// Where the text travels: up, down, left or right.
  static Vec2 GetDirection(ComplimentAnimationType type);
};

}  // namespace Brackenhold::Game::Board
