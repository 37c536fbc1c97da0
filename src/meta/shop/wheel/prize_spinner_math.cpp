/*
 * Turns a drawn segment into wheel angles: where the wheel must stand, how far it turns to get
 * there, and which boundaries and lamps pass on the way. The functions share no state and build on
 * Repeat and SegmentSize. A landing offset limited by ClampLandingVariation fits
 * CalculateTargetRotation, whose result fits CalculateSpinDestination; the origin from
 * CalculateBoundaryCrossingOrigin is what CountCrossedBoundaries measures from.
 */
#include "meta/shop/wheel/prize_spinner_math.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Brackenhold::Meta::Shop::PrizeSpinnerMath {

// Flooring rather than truncating brings negative angles up: -30 over 360 gives 330. The clamp
// catches results that rounding pushes just outside the range.
float Repeat(float value, float length) { return std::clamp(value - std::floor(value / length) * length, 0.f, length); }

float SegmentSize(int segmentCount) {
  if (segmentCount < 2) throw std::out_of_range("A spinner needs at least two segments. (segmentCount)");
  return 360.f / static_cast<float>(segmentCount);
}

void ValidateSegmentIndex(int index, int segmentCount) {
  SegmentSize(segmentCount);
  if (index < 0 || index >= segmentCount) {
    throw std::out_of_range(fmt::format("Winning segment must be between 0 and {}. (index)", segmentCount - 1));
  }
}

float CalculateTargetRotation(int winningSegmentIndex, int segmentCount, bool indicesIncreaseClockwise,
                              float segmentZeroAngle, float needleAngle, float landingVariationDegrees) {
  ValidateSegmentIndex(winningSegmentIndex, segmentCount);
  // With 8 segments numbered clockwise, segment 0 at 0 and the needle at 90, index 2 gives 90 -
  // (-90) = 180.
  const float k = static_cast<float>(indicesIncreaseClockwise ? -winningSegmentIndex : winningSegmentIndex);
  return Repeat(needleAngle - (k * SegmentSize(segmentCount) + segmentZeroAngle + landingVariationDegrees), 360);
}

float ClampLandingVariation(float requestedVariationDegrees, int segmentCount, float safeSegmentFraction) {
  // The limit is never negative, as std::clamp needs ordered bounds. A fraction of 0.8 on 8
  // segments allows 18 degrees either way.
  const float limit = std::clamp(safeSegmentFraction, 0.f, 1.f) * SegmentSize(segmentCount) / 2;
  return std::clamp(requestedVariationDegrees, -limit, limit);
}

float CalculateSpinDestination(float currentRotation, float normalizedTargetRotation, bool spinClockwise,
                               int fullRotations) {
  if (fullRotations < 0) throw std::out_of_range("A spin cannot take fewer than no whole turns. (fullRotations)");
  const float current = Repeat(currentRotation, 360);
  const float target = Repeat(normalizedTargetRotation, 360);
  const float turns = 360.f * static_cast<float>(fullRotations);
  // The result continues from the unreduced angle, so the wheel never jumps. From 30 to 350
  // clockwise with 2 turns: 30 - 40 - 720 = -730, which is 350 again.
  if (spinClockwise) return currentRotation - Repeat(current - target, 360) - turns;
  return currentRotation + Repeat(target - current, 360) + turns;
}

int ExtraFullRotationsForHighSpeed(float baseHighSpeedDistance, float highSpeedDistance) {
  if (baseHighSpeedDistance < 0) throw std::out_of_range("A distance cannot be negative. (baseHighSpeedDistance)");
  if (highSpeedDistance < 0) throw std::out_of_range("A distance cannot be negative. (highSpeedDistance)");
  if (baseHighSpeedDistance >= highSpeedDistance) return 0;
  // Rounded up to whole turns: 500 against 900 leaves 400 degrees, so 2.
  return static_cast<int>(std::ceil((highSpeedDistance - baseHighSpeedDistance) / 360));
}

float CalculateBoundaryCrossingOrigin(int segmentCount, float segmentZeroAngle, float needleAngle) {
  return needleAngle - (segmentZeroAngle - SegmentSize(segmentCount) / 2);
}

int CountCrossedBoundaries(float previousRotation, float currentRotation, float crossingOriginRotation,
                           float segmentSize) {
  if (segmentSize <= 0) throw std::out_of_range("A segment needs a size above 0. (segmentSize)");
  const double size = segmentSize;
  // Counts the segment-sized steps between both angles, in either direction. With origin 112.5 and
  // size 45, going from 100 to 200 crosses 2.
  const double crossed = std::abs(std::floor((currentRotation - double{crossingOriginRotation}) / size) -
                                  std::floor((previousRotation - double{crossingOriginRotation}) / size));
  // Capped first, because converting a double too large for int is undefined.
  return static_cast<int>(std::min<double>(crossed, std::numeric_limits<int>::max()));
}

int LampIndexAtAngle(float angle, float lampZeroAngle, bool indicesIncreaseClockwise, int lampCount) {
  if (lampCount < 1) throw std::out_of_range("A ring needs at least one lamp. (lampCount)");
  const float relative = indicesIncreaseClockwise ? lampZeroAngle - angle : angle - lampZeroAngle;
  // The modulo folds a quotient that rounds up to lampCount back to lamp 0.
  return static_cast<int>(std::floor(Repeat(relative, 360) / (360.f / static_cast<float>(lampCount)))) % lampCount;
}

float HermiteProgress(float progress, float startSlope, float endSlope) {
  const float t = std::clamp(progress, 0.f, 1.f);
  const float t2 = t * t;
  const float t3 = t2 * t;
  // Only the progress is clamped; steep slopes can carry the result outside 0 to 1.
  return (t3 - 2 * t2 + t) * startSlope + (3 * t2 - 2 * t3) + (t3 - t2) * endSlope;
}

}  // namespace Brackenhold::Meta::Shop::PrizeSpinnerMath
