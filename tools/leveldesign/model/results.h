// What the analysis and the optimiser find, and the reports write.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/json.h"

namespace Brackenhold::LevelDesignTool {

// Runs from mildest to gravest. The macro below repeats the names, so a new member goes into both
// lists.
enum class LevelWarningSeverity { Info, Warning, Critical };
LURBIN_ENUM_NAMES(LevelWarningSeverity, Info, Warning, Critical);

/// JSON reports hold the numbers, so members stay even when nothing raises them.
enum class LevelWarningType {
  // Values count up by position, from EmptyWord at 0 to NotEnoughCandidates at 16. A new member
  // belongs at the end: placed earlier, it would shift each number after it and change what stored
  // reports mean.
  EmptyWord,
  DuplicateWord,
  DuplicateNormalizedWord,
  InvalidCharacters,
  WordLength,
  DifficultySpike,
  DifficultyDrop,
  AboveTarget,
  BelowTarget,
  OnboardingTooHard,
  OnboardingRuleViolation,
  FunnelRisk,
  FrozenViolation,
  SimilarWordNearby,
  RepeatedLengthPattern,
  MissingFunnelColumn,
  NotEnoughCandidates,
};
LURBIN_ENUM_NAMES(LevelWarningType, EmptyWord, DuplicateWord, DuplicateNormalizedWord, InvalidCharacters, WordLength,
                  DifficultySpike, DifficultyDrop, AboveTarget, BelowTarget, OnboardingTooHard, OnboardingRuleViolation,
                  FunnelRisk, FrozenViolation, SimilarWordNearby, RepeatedLengthPattern, MissingFunnelColumn,
                  NotEnoughCandidates);

// AddWarning and the scorer fill this by position, so severity, type and message have to keep
// their order.
struct LevelWarning {
  LevelWarningSeverity severity{};
  // Left unset, the type reads as EmptyWord, the member at 0, and not as a neutral value.
  LevelWarningType type{};
  std::string message;
  LURBIN_JSON(severity, type, message)
};

/// One named share of a difficulty, in points; negative when it makes the word easier.
struct DifficultyFactor {
  // The scorer drops shares smaller than 0.001 points in size, so a missing label means no
  // noticeable effect.
  std::string label;
  float value = 0;
  std::string explanation;
  LURBIN_JSON(label, value, explanation)
};

// Fields that start at -1 are unknown until filled in. Counts and scores start at 0, where a real
// zero looks the same as a value that was not worked out.
struct LevelAnalysisResult {
  int level = 0;
  std::string cohort;
  std::string word;
  std::string normalizedWord;
  int wordLength = 0;
  std::string wordCategory;
  std::string wordSubcategory;
  std::string categoryConfidence;
  std::string frequencyTier;
  std::string rawFrequencyBand;
  std::string repeatCategory;
  std::string letterPattern;
  float rawFrequencyCount = -1;
  float frequency = -1;
  float frequencyPercentile = -1;
  int exactAnagramCount = 0;
  int nearMatchCount = 0;
  float patternAmbiguityScore = 0;
  float wordNeighborhoodAmbiguityScore = 0;
  bool frozen = false;
  /// Smoothed against the level before.
  float difficultyScore = 0;
  float targetDifficulty = 0;
  float deviation = 0;
  // A running sum that may leave the range 0 to 100 until ClampRisk is called.
  float riskScore = 0;
  float completionRate = -1;
  float churnRate = -1;
  float failRate = -1;
  float hintUsage = -1;
  std::vector<DifficultyFactor> difficultyBreakdown;
  std::vector<LevelWarning> warnings;

  bool HasWarnings() const { return !warnings.empty(); }
  // Info and Warning entries do not count here, so HasWarnings can be true while this is false.
  bool HasCriticalWarning() const {
    return std::ranges::count(warnings, LevelWarningSeverity::Critical, &LevelWarning::severity) > 0;
  }

  // Risk adds up unclamped, and a warning without risk is still listed. Clamp after the last call:
  // 80 + 50 - 40 gives 90, while clamping after the second step would give 60.
  void AddWarning(LevelWarningSeverity severity, LevelWarningType type, std::string message, float risk = 0) {
    warnings.push_back({severity, type, std::move(message)});
    riskScore += risk;
  }
  void ClampRisk() { riskScore = std::clamp(riskScore, 0.0f, 100.0f); }

  LURBIN_JSON(level, cohort, word, normalizedWord, wordLength, wordCategory, wordSubcategory, categoryConfidence,
              frequencyTier, rawFrequencyBand, repeatCategory, letterPattern, rawFrequencyCount, frequency,
              frequencyPercentile, exactAnagramCount, nearMatchCount, patternAmbiguityScore,
              wordNeighborhoodAmbiguityScore, frozen, difficultyScore, targetDifficulty, deviation, riskScore,
              completionRate, churnRate, failRate, hintUsage, difficultyBreakdown, warnings)
};

// The totals are plain fields that nothing here ties to `levels`; code that edits the levels has
// to work them out again.
struct CohortAnalysisResult {
  std::string cohortName;
  int levelCount = 0;
  float averageDifficulty = 0;
  float averageRisk = 0;
  float maxSpike = 0;
  float maxDrop = 0;
  int warningCount = 0;
  int criticalWarningCount = 0;
  int duplicateCount = 0;
  float onboardingQualityScore = 0;
  std::vector<LevelAnalysisResult> levels;

  LURBIN_JSON(cohortName, levelCount, averageDifficulty, averageRisk, maxSpike, maxDrop, warningCount,
              criticalWarningCount, duplicateCount, onboardingQualityScore, levels)
};

// Both scores stand beside one target, so the gain is the change in distance: with target 40,
// going from 55 to 43 cuts it from 15 to 3.
struct ReplacementSuggestion {
  std::string cohort;
  int level = 0;
  std::string oldWord;
  std::string newWord;
  /// The level that gives its word; -1 for a word from the database.
  int sourceLevel = -1;
  std::string source;
  float oldDifficulty = 0;
  float newDifficulty = 0;
  float targetDifficulty = 0;
  std::string reason;
  // A mark only; setting it changes no level.
  bool applied = false;

  LURBIN_JSON(cohort, level, oldWord, newWord, sourceLevel, source, oldDifficulty, newDifficulty, targetDifficulty,
              reason, applied)
};

struct AnalysisResult {
  // Taken when the object is constructed, not when the analysis ends, and a copy keeps the time of
  // its source.
  DateTime generatedAt = DateTime::Now();
  std::vector<CohortAnalysisResult> cohorts;
  /// Filled by whoever wants the optimiser's suggestions in the reports.
  std::vector<ReplacementSuggestion> suggestions;
  std::vector<std::string> validationMessages;

  // Ignores case and returns the first match, or null when there is none. The pointer leads into
  // `cohorts`, so adding or removing cohorts can invalidate it.
  const CohortAnalysisResult* GetCohort(std::string_view cohortName) const {
    const auto found = std::ranges::find_if(
        cohorts, [cohortName](const auto& cohort) { return Text::EqualsIgnoreCase(cohort.cohortName, cohortName); });
    return found == cohorts.end() ? nullptr : &*found;
  }

  LURBIN_JSON(generatedAt, cohorts, suggestions, validationMessages)
};

}  // namespace Brackenhold::LevelDesignTool
