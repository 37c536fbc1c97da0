// The six settings files that a designer edits, with the values that `lurbin-levels init` writes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/json.h"
#include "leveldesign/model/records.h"

/// A list of keys.
template <>
struct Brackenhold::JsonCodec<Brackenhold::Curve> {
  // The specialisation has to be declared before CurveSettings, whose JSON code needs it for
  // `customCurve`.
  static void Read(const Json& json, Curve& curve, const JsonOptions& options);
  static Json Write(const Curve& curve, const JsonOptions& options);
};

namespace Brackenhold::LevelDesignTool {

/// Both ends belong to it.
struct LengthRange {
  int min = 2;
  int max = 12;

  // The ends are not swapped here, unlike those of a level range: a minimum of 6 with a maximum of
  // 4 accepts no length at all.
  bool Contains(int length) const { return min <= length && length <= max; }
  bool operator==(const LengthRange&) const = default;
};

// Most weights multiply a measure taken from the word, and penalties and bonuses are points added
// as they stand. Setting one that the scorer reads to 0 removes its factor from the breakdown.
struct DifficultySettings {
  static constexpr const char* kFileName = "DifficultySettings";

  // These two serve twice: as the fallback range of allowed lengths, and as the scale for the
  // length factor. At 2 to 12, a word of 5 letters sits at 0.3 and earns 0.3 * 28 * 1.1 = 9.24
  // points. Widening the range therefore also shifts scores.
  int minWordLength = 2;
  int maxWordLength = 12;
  float wordLengthWeight = 1.1f;
  float uniqueLetterWeight = 0.35f;
  // Added once for a word, however many of its letters repeat.
  float repeatedLetterPenalty = 1.2f;

  // Multiplies an average rarity between 0 and 1 and a fixed 24, so at 1.4 the factor reaches at
  // most 33.6 points.
  float letterRarityWeight = 1.4f;
  float positionRarityWeight = 0.6f;
  // Applies when the word has a frequency or, failing that, a rarity. The tier weight below is
  // used when both are unknown, so the two never act on one word together.
  float frequencyWeight = 1;
  float frequencyTierWeight = 0.65f;
  float hardCharacterWeight = 1.5f;
  // Compared with the normalised word, so a character that normalising replaces would match
  // nothing. Each occurrence counts: two of them add 3 points at a weight of 1.5.
  std::string hardCharacters = "ژظضغثذ";

  // Negative, because it makes the word easier; a positive value would turn the bonus into a
  // penalty.
  float simpleCategoryBonus = -4;
  float hardCategoryPenalty = 3;
  float needsReviewCategoryPenalty = 5;
  // Names are separated by commas, semicolons or bars and compared without regard to case or outer
  // spaces. A slash belongs to the name, so "Object/Thing" is one category. A category named in
  // several of these lists counts for the first of simple, needs review and hard.
  std::string simpleGuessCategories =
      "Place,Object/Thing,Person/Role,Time/Date,Number/Quantity,Sport/Game,Nature/Science,Food/Drink,Animal,"
      "Body/Health,Organization/Institution";
  std::string hardGuessCategories = "Abstract Concept,Descriptor,Function Word";
  std::string needsReviewCategories = "Other/Needs Review";

  // When off, the scorer does not ask for neighbourhood statistics, and the ones in its result
  // keep their defaults.
  bool enableWordNeighborhoodAmbiguity = true;
  float wordNeighborhoodExactAnagramWeight = 1;
  float wordNeighborhoodNearMatchWeight = 0.1f;
  float wordNeighborhoodPatternAmbiguityWeight = 0.22f;
  int wordNeighborhoodMinimumSharedLetters = 4;
  bool wordNeighborhoodSameLengthOnly = true;
  bool wordNeighborhoodExcludeTargetWord = true;
  float wordNeighborhoodNormalizationMax = 100;

  // Multiplied by the similarity and by 8, and applied above a similarity of 0.72: at 0.8 it adds
  // 0.8 * 1.1 * 8 = 7.04 points.
  float similarityPenalty = 1.1f;
  // Added once, however often the word occurs among the recent ones, because those are held as a
  // set.
  float recentReusePenalty = 8;
  int recentReuseWindow = 50;
  float duplicatePenalty = 18;
  // Needs both a level within onboarding and a word allowed there, which a word is by default.
  float onboardingBonus = -2.5f;
  float confusingSpellingPenalty = 3;
  // The designer's score joins the other factors and replaces none of them: a custom score of 60
  // adds 60 * 0.65 = 39 points to whatever the word earns otherwise.
  float manualScoreOverrideWeight = 0.65f;

  float duplicateNormalizedWarning = 1;
  /// The summary counts the levels beyond these two.
  float highDifficultyWarning = 78;
  float lowDifficultyWarning = 15;

  // A field not named in this list is not part of the JSON, so a new setting has to be added here
  // as well as declared.
  LURBIN_JSON(minWordLength, maxWordLength, wordLengthWeight, uniqueLetterWeight, repeatedLetterPenalty,
              letterRarityWeight, positionRarityWeight, frequencyWeight, frequencyTierWeight, hardCharacterWeight,
              hardCharacters, simpleCategoryBonus, hardCategoryPenalty, needsReviewCategoryPenalty,
              simpleGuessCategories, hardGuessCategories, needsReviewCategories, enableWordNeighborhoodAmbiguity,
              wordNeighborhoodExactAnagramWeight, wordNeighborhoodNearMatchWeight,
              wordNeighborhoodPatternAmbiguityWeight, wordNeighborhoodMinimumSharedLetters,
              wordNeighborhoodSameLengthOnly, wordNeighborhoodExcludeTargetWord, wordNeighborhoodNormalizationMax,
              similarityPenalty, recentReusePenalty, recentReuseWindow, duplicatePenalty, onboardingBonus,
              confusingSpellingPenalty, manualScoreOverrideWeight, duplicateNormalizedWarning, highDifficultyWarning,
              lowDifficultyWarning)
};

enum class DifficultyCurvePreset {
  VeryEasyOnboarding,
  SmoothLinearGrowth,
  SoftExponentialGrowth,
  StepBasedProgression,
  PlateauChallengePeaks,
  CustomAnimationCurve,
};
LURBIN_ENUM_NAMES(DifficultyCurvePreset, VeryEasyOnboarding, SmoothLinearGrowth, SoftExponentialGrowth,
                  StepBasedProgression, PlateauChallengePeaks, CustomAnimationCurve);

struct CurveSettings {
  static constexpr const char* kFileName = "CurveSettings";

  DifficultyCurvePreset preset = DifficultyCurvePreset::SmoothLinearGrowth;
  Curve customCurve = Curve::EaseInOut(0, 12, 1, 85);
  // Kept apart from the start and end levels in OnboardingSettings. Nothing here links the two
  // pairs, so moving the end of onboarding means editing both. IsOnboardingLevel follows the other
  // pair.
  int onboardingStart = 1;
  int onboardingEnd = 20;
  int earlyGameEnd = 80;
  int midGameEnd = 300;
  float minDifficulty = 8;
  float maxDifficulty = 95;
  float allowedSpikeThreshold = 14;
  float allowedDropThreshold = 16;
  /// The previous level's weight in a level's difficulty.
  float smoothingStrength = 0.25f;
  /// The allowed distance from the target.
  float difficultyVariance = 7;
  int challengeInterval = 25;
  float challengePeakBonus = 10;
  int recoveryLevelsAfterHardLevels = 2;
  float recoveryDifficultyDrop = 8;

  LURBIN_JSON(preset, customCurve, onboardingStart, onboardingEnd, earlyGameEnd, midGameEnd, minDifficulty,
              maxDifficulty, allowedSpikeThreshold, allowedDropThreshold, smoothingStrength, difficultyVariance,
              challengeInterval, challengePeakBonus, recoveryLevelsAfterHardLevels, recoveryDifficultyDrop)
};

struct FunnelSettings {
  static constexpr const char* kFileName = "FunnelSettings";

  // Unknown metrics are -1, so a caller has to rule out numbers below 0 before comparing.
  // Otherwise a level without data would count as one below this threshold.
  float lowCompletionRateThreshold = 0.65f;
  float highChurnRateThreshold = 0.12f;
  float highFailRateThreshold = 0.25f;
  float highHintUsageThreshold = 0.35f;
  // A number of tries and not a rate, so it is not bound to the range 0 to 1.
  float highAverageAttemptsThreshold = 4.5f;
  float completionDropThreshold = 0.1f;

  float difficultyDeviationWeight = 0.45f;
  float churnWeight = 30;
  float failRateWeight = 22;
  float hintUsageWeight = 14;
  float completionDropWeight = 24;
  float lowCompletionWeight = 20;
  float averageAttemptsWeight = 4;

  float highPerformanceCompletionRate = 0.88f;
  float lowPerformanceChurnRate = 0.05f;
  float maxHighPerformanceDifficultyDeviation = 8;

  LURBIN_JSON(lowCompletionRateThreshold, highChurnRateThreshold, highFailRateThreshold, highHintUsageThreshold,
              highAverageAttemptsThreshold, completionDropThreshold, difficultyDeviationWeight, churnWeight,
              failRateWeight, hintUsageWeight, completionDropWeight, lowCompletionWeight, averageAttemptsWeight,
              highPerformanceCompletionRate, lowPerformanceChurnRate, maxHighPerformanceDifficultyDeviation)
};

struct OnboardingSettings {
  static constexpr const char* kFileName = "OnboardingSettings";

  int onboardingStartLevel = 1;
  int onboardingEndLevel = 20;
  int minWordLength = 3;
  int maxWordLength = 5;
  float maxDifficulty = 35;
  int avoidRepeatedLettersUntilLevel = 12;
  int avoidRareLettersUntilLevel = 15;
  bool avoidConfusingWords = true;
  bool introduceWordLengthsGradually = true;
  std::vector<std::string> bannedOnboardingTags{"advanced", "ambiguous"};

  // Includes both ends but expects them in order: a start of 20 with an end of 1 covers no level,
  // where a FreezeRange would accept it.
  bool IsOnboardingLevel(int level) const { return onboardingStartLevel <= level && level <= onboardingEndLevel; }
  LengthRange Lengths() const { return {minWordLength, maxWordLength}; }

  LURBIN_JSON(onboardingStartLevel, onboardingEndLevel, minWordLength, maxWordLength, maxDifficulty,
              avoidRepeatedLettersUntilLevel, avoidRareLettersUntilLevel, avoidConfusingWords,
              introduceWordLengthsGradually, bannedOnboardingTags)
};

enum class OptimizationMode { SuggestOnly, ApplyAutomatically, SelectedRange, ProblematicLevelsOnly, NonFrozenOnly };
LURBIN_ENUM_NAMES(OptimizationMode, SuggestOnly, ApplyAutomatically, SelectedRange, ProblematicLevelsOnly,
                  NonFrozenOnly);

enum class CohortGenerationCandidateSource {
  WordDatabase,
  WordDatabaseAndBaseCohort,
  BaseCohortAllLevels,
  BaseCohortOutsideSelectedRange,
  BaseCohortAfterSelectedRange,
  WordDatabaseAndBaseCohortAfterSelectedRange,
};
LURBIN_ENUM_NAMES(CohortGenerationCandidateSource, WordDatabase, WordDatabaseAndBaseCohort, BaseCohortAllLevels,
                  BaseCohortOutsideSelectedRange, BaseCohortAfterSelectedRange,
                  WordDatabaseAndBaseCohortAfterSelectedRange);

/// Its ends may come in either order, as those of `WordLengthRange` may.
struct FreezeRange {
  // A range left at its defaults is not empty: it freezes level 1.
  int startLevel = 1;
  int endLevel = 1;
  std::string reason;

  bool Contains(int level) const;
  LURBIN_JSON(startLevel, endLevel, reason)
};

// The level ends may be swapped, but the lengths may not: a minimum of 8 with a maximum of 3
// leaves no word that fits.
struct WordLengthRange {
  std::string label = "Range";
  int startLevel = 1;
  int endLevel = 100;
  int minLength = 3;
  int maxLength = 8;

  bool Contains(int level) const;
  LURBIN_JSON(label, startLevel, endLevel, minLength, maxLength)
};

struct OptimizationSettings {
  static constexpr const char* kFileName = "OptimizationSettings";

  OptimizationMode mode = OptimizationMode::SuggestOnly;
  // Both ends count, in either order. A single level is selected by setting the two to the same
  // number.
  int selectedStartLevel = 1;
  int selectedEndLevel = 70;
  // IsFrozenByRange does not look at this switch, so a caller has to test both.
  bool preserveFrozenLevels = true;
  bool avoidDuplicateWords = true;
  bool respectOnboardingRules = true;
  // GetLengthRangeForLevel returns a range whether or not this is set; it is up to the caller to
  // ignore the result.
  bool respectWordLengthFilters = true;
  bool preserveCategory = false;
  bool preserveCurrentWordLength = false;
  bool useFunnelDataPriority = true;
  bool generateOnlyFromUnusedWords = false;
  bool allowRepeatedWordLengths = true;
  bool allowRepeatedLetters = true;
  int similarWordDistance = 30;
  int maxCandidatesPerLevel = 40;
  int randomSeed = 12345;
  int cohortsToGenerate = 3;

  bool useAutomaticVariantShape = true;
  float generatedCohortDifficultyOffset = 0;

  bool generateSelectedRangeOnly = true;
  bool generateProblematicLevelsOnly = false;
  CohortGenerationCandidateSource generationCandidateSource =
      CohortGenerationCandidateSource::WordDatabaseAndBaseCohortAfterSelectedRange;
  bool swapWithSourceLevelToAvoidDuplicates = true;
  bool preventDonorReuse = true;

  bool preferSimpleCategories = true;
  bool discourageNeedsReviewCategories = true;
  float simpleCategoryCandidateBonus = 5;
  float hardCategoryCandidatePenalty = 3;
  float needsReviewCandidatePenalty = 7;
  bool preferCommonFrequencyTiersForSelectedRange = true;
  int preferredMaxFrequencyTierForSelectedRange = 2;
  float uncommonFrequencyTierPenalty = 4;
  float targetTolerance = 6;
  float onboardingStrictness = 1;
  float uniquenessStrictness = 1;
  float similarityAvoidance = 1;
  std::vector<FreezeRange> freezeRanges;

  // Switches off the middle and late stages below and nothing else: custom ranges, onboarding and
  // the difficulty lengths still apply.
  bool useStageLengthFilters = true;
  int midGameStartLevel = 81;
  int midGameEndLevel = 300;
  int midGameMinLength = 4;
  int midGameMaxLength = 8;
  // The late game has no end. With these defaults it starts right after the middle stage; levels
  // in a gap between the two would take the difficulty lengths.
  int lateGameStartLevel = 301;
  int lateGameMinLength = 5;
  int lateGameMaxLength = 12;

  // Order matters, since the first range that contains a level decides. Where none does, the later
  // rules apply.
  std::vector<WordLengthRange> customLengthRanges;

  // Looks at `freezeRanges` alone and knows nothing of LevelEntry::frozen, so a full test needs
  // both.
  bool IsFrozenByRange(int level) const;
  bool IsInSelectedRange(int level) const;
  // Takes the other two parts as optionals because either may be absent: its rule is then skipped,
  // and with nothing left the result is 2 to 12.
  LengthRange GetLengthRangeForLevel(int level, const std::optional<DifficultySettings>& difficulty,
                                     const std::optional<OnboardingSettings>& onboarding) const;

  LURBIN_JSON(mode, selectedStartLevel, selectedEndLevel, preserveFrozenLevels, avoidDuplicateWords,
              respectOnboardingRules, respectWordLengthFilters, preserveCategory, preserveCurrentWordLength,
              useFunnelDataPriority, generateOnlyFromUnusedWords, allowRepeatedWordLengths, allowRepeatedLetters,
              similarWordDistance, maxCandidatesPerLevel, randomSeed, cohortsToGenerate, useAutomaticVariantShape,
              generatedCohortDifficultyOffset, generateSelectedRangeOnly, generateProblematicLevelsOnly,
              generationCandidateSource, swapWithSourceLevelToAvoidDuplicates, preventDonorReuse,
              preferSimpleCategories, discourageNeedsReviewCategories, simpleCategoryCandidateBonus,
              hardCategoryCandidatePenalty, needsReviewCandidatePenalty, preferCommonFrequencyTiersForSelectedRange,
              preferredMaxFrequencyTierForSelectedRange, uncommonFrequencyTierPenalty, targetTolerance,
              onboardingStrictness, uniquenessStrictness, similarityAvoidance, freezeRanges, useStageLengthFilters,
              midGameStartLevel, midGameEndLevel, midGameMinLength, midGameMaxLength, lateGameStartLevel,
              lateGameMinLength, lateGameMaxLength, customLengthRanges)
};

/// Which reports `lurbin-levels export` writes.
struct ExportSettings {
  static constexpr const char* kFileName = "ExportSettings";

  bool exportFixedJourneyCsv = true;
  bool exportGeneratedCohortsCsv = true;
  bool exportAnalysisReportCsv = true;
  bool exportProblemLevelsCsv = true;
  bool exportDifficultyBreakdownCsv = true;
  bool exportFunnelAnalysisCsv = true;
  bool exportJsonReport = true;
  // The one export that is off by default.
  bool exportDataAssets = false;

  LURBIN_JSON(exportFixedJourneyCsv, exportGeneratedCohortsCsv, exportAnalysisReportCsv, exportProblemLevelsCsv,
              exportDifficultyBreakdownCsv, exportFunnelAnalysisCsv, exportJsonReport, exportDataAssets)
};

/// The settings of one run. A missing one is not a default one: mostly it switches its checks off.
struct ToolSettings {
  // An exception to the rule above: the scorer replaces missing difficulty settings with default
  // ones, while missing onboarding settings do switch its onboarding factor off.
  std::optional<DifficultySettings> difficulty;
  std::optional<CurveSettings> curve;
  std::optional<OnboardingSettings> onboarding;
  std::optional<OptimizationSettings> optimization;
  std::optional<FunnelSettings> funnel;
  std::optional<ExportSettings> exports;

  // A plain ToolSettings starts with all six parts empty; this fills each with its default values.
  static ToolSettings Defaults();

  /// Calls `visit` with each of the six.
  template <class Visit>
  void ForEach(Visit visit) {
    // The parts differ in type, so `visit` has to be generic. It receives the optionals
    // themselves, which lets it fill or clear them.
    visit(difficulty), visit(curve), visit(onboarding), visit(optimization), visit(funnel), visit(exports);
  }

  /// The onboarding rules when `level` falls under them.
  const OnboardingSettings* OnboardingAt(int level) const;
  // Without optimisation settings the custom and stage ranges drop out, while onboarding still
  // goes before difficulty. With all defaults, level 10 gets 3 to 5, level 50 gets 2 to 12, level
  // 81 gets 4 to 8 and level 301 gets 5 to 12.
  LengthRange GetLengthRange(int level) const;
};

}  // namespace Brackenhold::LevelDesignTool
