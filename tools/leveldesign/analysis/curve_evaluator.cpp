/*
 * Computes the target difficulty of a level from its place in the run, and judges how far
 * difficulty may move between neighbouring levels. EvaluateTarget turns the level number into
 * progress from 0 to 1, and the chosen preset bends, steps or raises that before it is mapped onto
 * the range from minimum to maximum difficulty. The functions keep no state, so they can be called
 * in any order.
 */
#include "leveldesign/analysis/curve_evaluator.h"

#include <cmath>

#include "engine/core/math.h"

namespace Brackenhold::LevelDesignTool {
namespace {

float AtShare(const CurveSettings& settings, float share) {
  return Lerp(settings.minDifficulty, settings.maxDifficulty, share);
}

}  // namespace

float CurveEvaluator::Progress(int level, int totalLevels) {
  // With fewer than two levels there is no span to divide by. Level 4 of 7 gives (4 - 1) / (7 - 1)
  // = 0.5.
  return totalLevels < 2 ? 0 : InverseLerp(1, static_cast<float>(totalLevels), static_cast<float>(level));
}

float CurveEvaluator::EvaluateTarget(const std::optional<CurveSettings>& settings, int level, int totalLevels) {
  if (!settings) return 50;
  const float progress = Progress(level, totalLevels);
  switch (settings->preset) {
    using enum DifficultyCurvePreset;
    // An exponent above 1 holds the early levels down: halfway through, 0.5 becomes about 0.32
    // here and about 0.37 with the gentler 1.45.
    case VeryEasyOnboarding: return AtShare(*settings, std::pow(progress, 1.65f)) - OnboardingEase(*settings, level);
    case SoftExponentialGrowth: return AtShare(*settings, std::pow(progress, 1.45f));
    case StepBasedProgression: return EvaluateStepCurve(*settings, level, totalLevels);
    case PlateauChallengePeaks: return EvaluateChallengeCurve(*settings, level, totalLevels);
    case CustomAnimationCurve:
      // The order of max and min gives a defined result, the minimum, even when the settings have
      // minimum above maximum; std::clamp would be undefined there.
      return std::max(settings->minDifficulty,
                      std::min(settings->customCurve.Evaluate(progress), settings->maxDifficulty));
    default: return AtShare(*settings, progress);
  }
}

float CurveEvaluator::OnboardingEase(const CurveSettings& settings, int level) {
  if (level < settings.onboardingStart || level > settings.onboardingEnd) return 0;
  // The ease is 12 points at the first onboarding level and fades to 0 at the last: for levels 1
  // to 5, level 3 gets 12 - 12 * 0.5 = 6.
  return 12 - 12 * InverseLerp(static_cast<float>(settings.onboardingStart), static_cast<float>(settings.onboardingEnd),
                               static_cast<float>(level));
}

float CurveEvaluator::EvaluateStepCurve(const CurveSettings& settings, int level, int totalLevels) {
  constexpr float kSteps = 6;
  // Rounding down makes flat stretches: progress 0.25 gives floor(1.5) / 6, one sixth of the
  // range. The maximum is reached only at progress 1.
  return AtShare(settings, std::floor(Progress(level, totalLevels) * kSteps) / kSteps);
}

float CurveEvaluator::EvaluateChallengeCurve(const CurveSettings& settings, int level, int totalLevels) {
  const float base = AtShare(settings, Progress(level, std::max(totalLevels, 2)));
  const int interval = settings.challengeInterval;
  if (interval < 1) return base;
  const int remainder = level % interval;
  // A negative level leaves a negative remainder in C++, so it is shifted into 0 to interval - 1.
  // With interval 5 and one recovery level, level 10 is a peak, 11 is eased and 12 to 14 stay on
  // the base curve.
  const int sincePeak = remainder < 0 ? remainder + interval : remainder;
  if (sincePeak == 0) return std::min(settings.maxDifficulty, base + settings.challengePeakBonus);
  if (sincePeak > settings.recoveryLevelsAfterHardLevels) return base;
  return std::max(settings.minDifficulty, base - settings.recoveryDifficultyDrop);
}

bool CurveEvaluator::IsSpike(float previousDifficulty, float currentDifficulty,
                             const std::optional<CurveSettings>& settings) {
  return settings && currentDifficulty - previousDifficulty > settings->allowedSpikeThreshold;
}

bool CurveEvaluator::IsDrop(float previousDifficulty, float currentDifficulty,
                            const std::optional<CurveSettings>& settings) {
  return settings && previousDifficulty - currentDifficulty > settings->allowedDropThreshold;
}

float CurveEvaluator::SmoothDifficulty(float previous, float current, const std::optional<CurveSettings>& settings) {
  // Strength is the share kept from the previous level: 0.25 with previous 40 and current 60 gives
  // 55.
  return settings ? Lerp(current, previous, Clamp01(settings->smoothingStrength)) : current;
}

}  // namespace Brackenhold::LevelDesignTool
