// The wheel's geometry and motion as plain formulas. Angles are degrees, counter-clockwise positive, so a clockwise
// spin lowers the wheel's angle.
#pragma once

/// A bad count, index or size throws `std::out_of_range`.
namespace Brackenhold::Meta::Shop::PrizeSpinnerMath {

/// `value` brought into [0, length).
float Repeat(float value, float length);

/// Needs at least two segments.
float SegmentSize(int segmentCount);
void ValidateSegmentIndex(int index, int segmentCount);

/// The wheel angle in [0, 360) that puts the needle on the segment's centre, moved by `landingVariationDegrees`.
float CalculateTargetRotation(int winningSegmentIndex, int segmentCount, bool indicesIncreaseClockwise,
                              float segmentZeroAngle, float needleAngle, float landingVariationDegrees);
/// Keeps a landing inside `safeSegmentFraction` of half a segment.
float ClampLandingVariation(float requestedVariationDegrees, int segmentCount, float safeSegmentFraction);
/// The shorter way round to the target in the spin's direction, and `fullRotations` whole turns more.
float CalculateSpinDestination(float currentRotation, float normalizedTargetRotation, bool spinClockwise,
                               int fullRotations);
/// Whole turns that a cruise longer than the base adds, so that the stop point stays where it was.
int ExtraFullRotationsForHighSpeed(float baseHighSpeedDistance, float highSpeedDistance);

/// The wheel angles with a boundary under the needle are this plus whole segments.
float CalculateBoundaryCrossingOrigin(int segmentCount, float segmentZeroAngle, float needleAngle);
int CountCrossedBoundaries(float previousRotation, float currentRotation, float crossingOriginRotation,
                           float segmentSize);
int LampIndexAtAngle(float angle, float lampZeroAngle, bool indicesIncreaseClockwise, int lampCount);

/// The cubic from 0 to 1 with these slopes at its ends.
float HermiteProgress(float progress, float startSlope, float endSlope);

}  // namespace Brackenhold::Meta::Shop::PrizeSpinnerMath
