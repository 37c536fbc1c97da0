// The difficulty that the designers want at each level, and what counts as too sudden a change.
#pragma once

#include <optional>

#include "leveldesign/model/settings.h"

namespace Brackenhold::LevelDesignTool {
namespace CurveEvaluator {

/// From 0 at the first level to 1 at the last.
float Progress(int level, int totalLevels);

/// 50 without settings. `VeryEasyOnboarding` starts below the floor, and may start below zero.
float EvaluateTarget(const std::optional<CurveSettings>& settings, int level, int totalLevels);
float OnboardingEase(const CurveSettings& settings, int level);
float EvaluateStepCurve(const CurveSettings& settings, int level, int totalLevels);
float EvaluateChallengeCurve(const CurveSettings& settings, int level, int totalLevels);

bool IsSpike(float previousDifficulty, float currentDifficulty, const std::optional<CurveSettings>& settings);
bool IsDrop(float previousDifficulty, float currentDifficulty, const std::optional<CurveSettings>& settings);
float SmoothDifficulty(float previous, float current, const std::optional<CurveSettings>& settings);

}  // namespace CurveEvaluator
}  // namespace Brackenhold::LevelDesignTool
