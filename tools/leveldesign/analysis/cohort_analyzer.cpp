/*
 * Scores the levels of each cohort in playing order, attaches warnings where they break the
 * configured rules, and sums up the findings per cohort. Analyze first collects messages about the
 * inputs, then sorts each cohort and hands it on. Each level is measured, checked against the
 * general and the onboarding rules, adjusted by the funnel data and appended to the results. The
 * levels before it, with their finished results, form the history that smoothing, spikes,
 * duplicates and similarity are judged by. Sorting must therefore come first, and levels cannot be
 * analysed out of order. The caller's cohorts are changed on the way.
 */
#include "leveldesign/analysis/cohort_analyzer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/unicode.h"
#include "leveldesign/analysis/curve_evaluator.h"
#include "leveldesign/analysis/input_checks.h"
#include "leveldesign/scoring/word_normalizer.h"

namespace Brackenhold::LevelDesignTool {
namespace {

using enum LevelWarningSeverity;
using enum LevelWarningType;

// A similarity must exceed this to be reported; one of exactly 0.82 is not.
constexpr float kNearbySimilarity = 0.82f;
// Counts the earlier levels only. With four of the same length behind it, the fifth in a row is
// the first to be reported, and each further one is reported as well.
constexpr std::size_t kLongestFineRun = 4;
// Compared with the points of the scorer's letter rarity factor, not with a number of letters.
constexpr float kRareLetterPoints = 10;

bool HasInvalidControlCharacter(std::string_view word) {
  // Decoded first, so that whole characters are tested. In UTF-8 a Persian letter takes two bytes,
  // and the second one, taken alone, could look like a control character.
  return std::ranges::any_of(Text::ToUtf32(word), [](char32_t character) {
    return Unicode::IsControl(character) && character != '\t' && character != '\n' && character != '\r';
  });
}

bool HasRareLetters(const LevelAnalysisResult& result) {
  // Relies on the scorer's breakdown instead of looking at the word again. If the breakdown has no
  // factor with this label, the word counts as having no rare letters.
  return std::ranges::any_of(result.difficultyBreakdown, [](const DifficultyFactor& factor) {
    return factor.label == DifficultyScorer::kLetterRarityLabel && factor.value >= kRareLetterPoints;
  });
}

void Summarize(CohortAnalysisResult& cohort) {
  // Without levels, front() below would be undefined and the averages would divide by zero.
  if (cohort.levels.empty()) return;
  float onboardingWarnings = 0;
  // Starting from the first level's own score makes its step zero. Scores of 20, 35 and 30 then
  // give a largest spike of 15 and a largest drop of 5.
  float previous = cohort.levels.front().difficultyScore;
  for (const LevelAnalysisResult& level : cohort.levels) {
    // The two averages hold running sums until they are divided after the loop.
    cohort.averageDifficulty += level.difficultyScore;
    cohort.averageRisk += level.riskScore;
    cohort.maxSpike = std::max(cohort.maxSpike, level.difficultyScore - previous);
    cohort.maxDrop = std::max(cohort.maxDrop, previous - level.difficultyScore);
    previous = level.difficultyScore;
    // One warning can enter several tallies: a critical duplicate raises the total, the critical
    // count and the duplicate count.
    for (const LevelWarning& warning : level.warnings) {
      ++cohort.warningCount;
      if (warning.severity == Critical) ++cohort.criticalWarningCount;
      if (warning.type == DuplicateNormalizedWord) ++cohort.duplicateCount;
      if (warning.type == OnboardingRuleViolation || warning.type == OnboardingTooHard) ++onboardingWarnings;
    }
  }
  // levelCount equals the number of results here, because AnalyzeCohort takes it from the cohort
  // and appends one result per level.
  cohort.averageDifficulty /= static_cast<float>(cohort.levelCount);
  cohort.averageRisk /= static_cast<float>(cohort.levelCount);
  // Three onboarding warnings leave 100 - 24 = 76, and from thirteen on the score stays at 0.
  cohort.onboardingQualityScore = std::max(0.0f, 100 - 8 * onboardingWarnings);
}

}  // namespace

CohortAnalyzer::CohortAnalyzer(const DifficultyScorer& scorer, const ToolSettings& settings,
                               std::span<const FunnelEntry> funnelData)
    : _scorer(scorer), _settings(settings), _funnel(funnelData, settings.funnel) {}

AnalysisResult CohortAnalyzer::Analyze(std::vector<CohortData>& cohorts) const {
  AnalysisResult result;
  // The validation steps only add messages. None of them ends the analysis, so results are
  // produced beside the complaints.
  ValidateSettings(_settings, result.validationMessages);
  ValidateWordDatabase(_scorer.Words(), result.validationMessages);
  if (cohorts.empty()) result.validationMessages.emplace_back("No level cohorts loaded.");
  ValidateCandidatePool(_scorer.Words(), cohorts, result.validationMessages);
  for (CohortData& cohort : cohorts) {
    // History means the levels before this one, so the order has to be settled before
    // AnalyzeCohort walks them.
    cohort.SortLevels();
    ValidateLevels(cohort, result.validationMessages);
    result.cohorts.push_back(AnalyzeCohort(cohort));
  }
  return result;
}

CohortAnalysisResult CohortAnalyzer::AnalyzeCohort(CohortData& cohort) const {
  CohortAnalysisResult analysis{.cohortName = cohort.cohortName, .levelCount = static_cast<int>(cohort.levels.size())};
  for (LevelEntry& level : cohort.levels) {
    level.cohort = cohort.cohortName;
    level.SetWord(level.word);
    // The number of finished results is also the index of the current level, so both spans have
    // equal length, match index by index and leave the current level out. They are made anew on
    // each turn because push_back below may move the results to other memory.
    const History history{std::span(cohort.levels).first(analysis.levels.size()), analysis.levels};
    const WordEntry entry = _scorer.GetEntryForWord(level.word);

    LevelAnalysisResult result = Measure(level, entry, history, analysis.levelCount);
    ValidateLevel(level, history, result);
    ApplyOnboardingRules(level, entry, result);
    // The first level has no predecessor and passes null. The pointer leads into analysis.levels,
    // so it is good only until the push_back below.
    _funnel.ApplyFunnelRisk(result, history.results.empty() ? nullptr : &history.results.back());
    analysis.levels.push_back(std::move(result));
  }
  Summarize(analysis);
  return analysis;
}

LevelAnalysisResult CohortAnalyzer::Measure(const LevelEntry& level, const WordEntry& entry, History history,
                                            int levelCount) const {
  DifficultyScoreResult score = _scorer.ScoreWord(entry, level.level, history.levels);
  // The previous value is the smoothed difficulty, not the raw score, so each level carries some
  // of the earlier ones along. The first level is smoothed against itself.
  const float previous = history.results.empty() ? score.score : history.results.back().difficultyScore;
  const float difficulty = CurveEvaluator::SmoothDifficulty(previous, score.score, _settings.curve);
  const float target = CurveEvaluator::EvaluateTarget(_settings.curve, level.level, levelCount);
  const WordNeighborhoodStats& neighborhood = score.wordNeighborhoodStats;
  // The risk starts at a quarter of the distance from the target, in either direction: difficulty
  // 50 against target 38 gives a deviation of 12 and a risk of 3. At -12 the risk is the same.
  return {
      .level = level.level,
      .cohort = level.cohort,
      .word = level.word,
      .normalizedWord = level.normalizedWord,
      .wordLength = entry.length,
      .wordCategory = DifficultyScorer::EffectiveCategory(entry),
      .wordSubcategory = entry.wordSubcategory,
      .categoryConfidence = entry.categoryConfidence,
      .frequencyTier = entry.frequencyTier,
      .rawFrequencyBand = entry.rawFrequencyBand,
      .repeatCategory = entry.repeatCategory,
      .letterPattern = entry.letterPattern,
      .rawFrequencyCount = entry.rawFrequencyCount,
      .frequency = entry.frequency,
      .frequencyPercentile = entry.frequencyPercentile,
      .exactAnagramCount = neighborhood.exactAnagramCount,
      .nearMatchCount = neighborhood.nearMatchCount,
      .patternAmbiguityScore = neighborhood.patternAmbiguityScore,
      .wordNeighborhoodAmbiguityScore = neighborhood.normalizedAmbiguityScore,
      .frozen = IsFrozen(level),
      .difficultyScore = difficulty,
      .targetDifficulty = target,
      .deviation = difficulty - target,
      .riskScore = std::abs(difficulty - target) * 0.25f,
      .difficultyBreakdown = std::move(score.factors),
      .warnings = std::move(score.warnings),
  };
}

bool CohortAnalyzer::IsFrozen(const LevelEntry& level) const {
  // Without optimization settings only the row's own flag can freeze a level.
  return level.frozen || (_settings.optimization && _settings.optimization->IsFrozenByRange(level.level));
}

void CohortAnalyzer::ValidateLevel(const LevelEntry& level, History history, LevelAnalysisResult& result) const {
  CheckWord(level, history, result);
  // result.frozen joins the row's flag with the configured ranges, so this holds when a range
  // alone freezes the level.
  if (result.frozen && !level.frozen) {
    result.AddWarning(Info, FrozenViolation,
                      "This level is inside a configured freeze range but is not marked frozen on the row.");
  }
  // The same breach is only a Warning on a frozen level but Critical on any other.
  if (const LengthRange lengths = _settings.GetLengthRange(level.level); !lengths.Contains(result.wordLength)) {
    result.AddWarning(
        result.frozen ? Warning : Critical, WordLength,
        Format("Word length {0} is outside the configured range {1}-{2}.", result.wordLength, lengths.min, lengths.max),
        8);
  }
  CheckCurve(history, result);
  const auto hasSameLength = [&](const auto& earlier) { return earlier.wordLength == result.wordLength; };
  // The size must be tested first, since last() needs at least that many elements.
  if (history.results.size() >= kLongestFineRun &&
      std::ranges::all_of(history.results.last(kLongestFineRun), hasSameLength)) {
    result.AddWarning(Info, RepeatedLengthPattern, "The same word length appears many times in a row.");
  }
  CheckNearbySimilarity(history, result);
  result.ClampRisk();
}

void CohortAnalyzer::CheckWord(const LevelEntry& level, History history, LevelAnalysisResult& result) const {
  if (Text::IsBlank(level.word)) result.AddWarning(Critical, EmptyWord, "The level word is empty.");
  if (HasInvalidControlCharacter(level.word)) {
    result.AddWarning(Critical, InvalidCharacters, "The word contains an invalid control character.", 10);
  }
  // Searches from the oldest level, so each repeat names the first use. With one word at levels 3,
  // 9 and 14, both 9 and 14 point to 3, and level 3 itself gets no warning. Empty normalized words
  // are left out, or blank levels would count as duplicates of each other.
  const auto first = std::ranges::find(history.levels, level.normalizedWord, &LevelEntry::normalizedWord);
  if (!level.normalizedWord.empty() && first != history.levels.end()) {
    result.AddWarning(Critical, DuplicateNormalizedWord,
                      Format("Duplicate normalized word; first seen at level {0}.", first->level),
                      _settings.difficulty ? _settings.difficulty->duplicatePenalty : 15);
  }
}

void CohortAnalyzer::CheckCurve(History history, LevelAnalysisResult& result) const {
  if (!_settings.curve) return;
  const float difficulty = result.difficultyScore;
  // The first level has nothing to be compared with, so only the target check below applies to it.
  if (!history.results.empty()) {
    const float previous = history.results.back().difficultyScore;
    if (CurveEvaluator::IsSpike(previous, difficulty, _settings.curve)) {
      result.AddWarning(Warning, DifficultySpike,
                        Format("Difficulty spike of {0:0.#} from the previous level.", difficulty - previous), 8);
    }
    if (CurveEvaluator::IsDrop(previous, difficulty, _settings.curve)) {
      result.AddWarning(Warning, DifficultyDrop,
                        Format("Difficulty drop of {0:0.#} from the previous level.", previous - difficulty), 5);
    }
  }
  // The variance is a band on both sides of the target, edges included. With a variance of 10, a
  // deviation of 10 passes, 12 is a Warning and -12 is only Info.
  if (result.deviation > _settings.curve->difficultyVariance) {
    result.AddWarning(Warning, AboveTarget,
                      Format("This level is {0:0.#} points harder than the target curve.", result.deviation));
  } else if (result.deviation < -_settings.curve->difficultyVariance) {
    result.AddWarning(Info, BelowTarget,
                      Format("This level is {0:0.#} points easier than the target curve.", std::abs(result.deviation)));
  }
}

void CohortAnalyzer::CheckNearbySimilarity(History history, LevelAnalysisResult& result) const {
  if (!_settings.difficulty) return;
  const Spelling spelling(result.normalizedWord);
  const int window = _settings.optimization ? _settings.optimization->similarWordDistance : 20;
  // Walks back from the latest level in step with the loop, so that the message names the right
  // one. This depends on RecentSpellings yielding one spelling per level, newest first, and on the
  // increment at the end of each turn.
  auto level = history.levels.rbegin();
  for (const Spelling& nearby : RecentSpellings(history.levels, window)) {
    // Equal spellings are passed over here, as CheckWord already reports repeated words.
    if (nearby != spelling && spelling.SimilarityAbove(nearby, kNearbySimilarity) > kNearbySimilarity) {
      // Returning at the first match means that only the nearest similar level is named.
      return result.AddWarning(Info, SimilarWordNearby, Format("This word is similar to level {0}.", level->level), 4);
    }
    ++level;
  }
}

void CohortAnalyzer::ApplyOnboardingRules(const LevelEntry& level, const WordEntry& entry,
                                          LevelAnalysisResult& result) const {
  // Null means that no onboarding rules apply at this level.
  const OnboardingSettings* rules = _settings.OnboardingAt(level.level);
  if (!rules) return;
  if (result.difficultyScore > rules->maxDifficulty) {
    result.AddWarning(Critical, OnboardingTooHard,
                      Format("Level is inside onboarding but difficulty {0:0.#} exceeds max {1:0.#}.",
                             result.difficultyScore, rules->maxDifficulty),
                      15);
  }
  // Each broken rule adds a warning of its own, and all of them share the type that Summarize
  // counts against the onboarding quality. The message is built before the call, even when the
  // rule holds.
  const auto check = [&](bool isBroken, LevelWarningSeverity severity, std::string message) {
    if (isBroken) result.AddWarning(severity, OnboardingRuleViolation, std::move(message));
  };
  check(!rules->Lengths().Contains(result.wordLength), Critical,
        Format("Onboarding word length should be {0}-{1}.", rules->minWordLength, rules->maxWordLength));
  // The limit is inclusive: with a value of 10, level 10 is still checked and level 11 is not.
  check(level.level <= rules->avoidRepeatedLettersUntilLevel &&
            WordNormalizer::HasRepeatedCharacters(level.normalizedWord),
        Warning, "Repeated letters are disabled for this onboarding range.");
  check(level.level <= rules->avoidRareLettersUntilLevel && HasRareLetters(result), Warning,
        "Rare letters are discouraged in this onboarding range.");
  check(!entry.allowedInOnboarding, Critical, "Word metadata marks this word as not allowed in onboarding.");
  check(rules->avoidConfusingWords && entry.confusingSpelling, Warning,
        "Confusing spelling is discouraged during onboarding.");
  for (const std::string& tag : rules->bannedOnboardingTags) {
    // The tag may sit on the word's entry or on the level. A tag found on both still gives one
    // warning, while two banned tags give two.
    check(entry.HasTag(tag) || level.HasTag(tag), Warning, Format("Banned onboarding tag found: {0}.", tag));
  }
}

}  // namespace Brackenhold::LevelDesignTool
