/*
 * Builds each variant by cloning the sorted source cohort and letting a fresh VariantFiller
 * replace the chosen levels' words with those that score nearest to a shaped target. The filler
 * goes through the levels in order, because a level's score and its checks depend on the words
 * placed before it. Words of levels that stay are reserved before the first pick, so an early
 * level knows what later ones hold. One candidate pool and one random source serve all variants. A
 * word taken from another level can be paid for by a swap, which also changes that donor within
 * the clone.
 */
#include "leveldesign/search/cohort_generator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "leveldesign/analysis/curve_evaluator.h"
#include "leveldesign/search/candidate_pool.h"

namespace Brackenhold::LevelDesignTool {
namespace {

// The six shapes repeat, so variant index 6 is shaped like index 0. At progress 0, index 0 turns a
// target of 30 into 22, and its cut fades to nothing at progress 1.
float ShapeTarget(float target, int variantIndex, int level, int levelCount) {
  const float progress = CurveEvaluator::Progress(level, levelCount);
  switch (variantIndex % 6) {
    case 0: return std::max(0.0f, target - 8 * (1 - progress));                // An easier start.
    case 1: return progress < 0.35f ? target - 10 : target;                    // An easier first third.
    case 2: return progress > 0.65f ? target + 8 : target;                     // A harder last third.
    case 3: return Lerp(target, 50.0f, 0.15f);                                 // Flatter.
    case 4: return level % 25 == 0 ? target + 12 : target - 2;                 // Sharper peaks.
    default: return target + 4 * std::sin(static_cast<float>(level) * 0.31f);  // A gentle wave.
  }
}

// One measure past its limit is enough. A negative completion rate is passed over, while a rate of
// 0 counts as bad.
bool PlaysBadly(const LevelAnalysisResult& level) {
  return (level.completionRate >= 0 && level.completionRate < 0.65f) || level.churnRate > 0.25f ||
         level.failRate > 0.45f;
}

/// Gives one variant its words, level by level.
class VariantFiller {
 public:
  VariantFiller(const DifficultyScorer& scorer, const ToolSettings& settings, CandidatePool& pool, RandomSource& random,
                CohortData& variant)
      : _scorer(scorer), _settings(settings), _pool(pool), _random(random), _variant(variant) {}

  /// The word of a level that stays: no earlier level may take it without a swap.
  void Reserve(const LevelEntry& level) { _reservedWords.emplace(level.Normalized()); }

  void KeepWord(const LevelEntry& level) {
    _usedWords.emplace(level.normalizedWord);
    _previousLevels.push_back(level);
  }

  // The word is taken before the level joins _previousLevels, so that later levels are placed and
  // compared against the new word. If no candidate is allowed, the level keeps the word it has.
  void Generate(LevelEntry& level, float target) {
    if (const CandidateWord* picked = Pick(level, target)) Take(*picked, level, target);
    _previousLevels.push_back(level);
  }

 private:
  struct Slot {
    int level;
    Spelling oldSpelling;
    LengthRange lengths;
    const OnboardingSettings* onboarding;
    std::vector<Spelling> nearby;
  };

  const CandidateWord* Pick(const LevelEntry& level, float target) {
    const auto& optimization = _settings.optimization;
    const std::int64_t budget = optimization ? 3 * std::int64_t{optimization->maxCandidatesPerLevel} : 120;
    const float tolerance = optimization ? optimization->targetTolerance : 6;
    const Slot slot = SlotOf(level);
    const DifficultyScorer::Place place = _scorer.PlaceOf(level.level, _previousLevels);

    const CandidateWord* best = nullptr;
    float bestCost = 0;
    std::int64_t evaluated = 0;
    for (CandidateWord& candidate : _pool.Candidates()) {
      if (!IsAllowed(candidate, slot)) continue;
      const float score = _pool.Score(candidate, place);
      if (slot.onboarding && score > slot.onboarding->maxDifficulty) continue;
      // With a tolerance of 6 this adds up to 1.2 points, so words of nearly equal cost can change
      // places between variants. Only candidates that passed the checks above draw a number, so a
      // changed check shifts the random sequence for everything after it.
      const float spread = tolerance * static_cast<float>(_random.Fraction()) * 0.2f;
      const float cost = std::abs(score - target) + _pool.PreferenceCost(candidate, level.level) + spread;
      if (!best || cost < bestCost) std::tie(best, bestCost) = std::pair(&candidate, cost);
      // The budget is a minimum, not a limit: until some cost is within the tolerance, the scan
      // goes on to the end of the pool. Rejected candidates do not count towards it.
      if (++evaluated >= budget && bestCost <= tolerance) break;
    }
    return best;
  }

  Slot SlotOf(const LevelEntry& level) const {
    Slot slot{level.level, Spelling(level.normalizedWord), {}, _settings.OnboardingAt(level.level)};
    if (const auto& optimization = _settings.optimization) {
      slot.lengths = _settings.GetLengthRange(level.level);
      slot.nearby = RecentSpellings(_previousLevels, optimization->similarWordDistance);
    } else if (const auto& difficulty = _settings.difficulty) {
      slot.lengths = {difficulty->minWordLength, difficulty->maxWordLength};
    }
    return slot;
  }

  // Without optimisation settings, only the length range, the level's old word and the onboarding
  // rules can exclude a candidate.
  bool IsAllowed(const CandidateWord& candidate, const Slot& slot) const {
    if (!slot.lengths.Contains(candidate.entry->length) || candidate.spelling == slot.oldSpelling) return false;
    if (slot.onboarding && !FitsOnboarding(candidate, *slot.onboarding, slot.level)) return false;
    if (!_settings.optimization) return true;
    const OptimizationSettings& rules = *_settings.optimization;
    if (_pool.BreaksRepeatedLetterRule(candidate)) return false;
    if (rules.preventDonorReuse && candidate.sourceLevel > 0 && _usedDonors.contains(candidate.sourceLevel))
      return false;
    if ((rules.generateOnlyFromUnusedWords || rules.avoidDuplicateWords) && _usedWords.contains(candidate.spelling)) {
      return false;
    }
    if (rules.avoidDuplicateWords && WouldDuplicate(candidate, slot)) return false;
    // The threshold falls from 0.95 at an avoidance of 0 to 0.78 at 1; an avoidance of 0.5 gives
    // 0.865.
    return !IsTooSimilar(candidate, slot.nearby, 0.95f - 0.17f * Clamp01(rules.similarityAvoidance));
  }

  // Say level 3 took CAT from the database while level 5 still holds it. If level 5 now swapped
  // with level 9, CAT would go to 9 and stand twice, so the swap is refused. Where there is no
  // swap, the words of the levels that stay decide.
  bool WouldDuplicate(const CandidateWord& candidate, const Slot& slot) const {
    // An earlier level may have taken this level's old word, which then must not go to a donor as well.
    if (CanSwap(candidate.sourceLevel, _settings)) return _usedWords.contains(slot.oldSpelling);
    return _reservedWords.contains(candidate.spelling);
  }

  void Take(const CandidateWord& candidate, LevelEntry& level, float target) {
    // Copied first, because SetWord replaces it and the donor may need it below.
    const std::string oldWord = level.word;
    level.SetWord(candidate.entry->word);
    level.notes = Format("Generated for {0} near target difficulty {1:0.#} from {2}.", _variant.cohortName, target,
                         candidate.SourceName());
    _usedWords.insert(candidate.spelling);
    if (!CanSwap(candidate.sourceLevel, _settings)) return;

    // The result of the search is used unchecked, so the donor's number must exist in the variant.
    // It does as long as the pool is built from the cohort that the variant is cloned from.
    LevelEntry& donor = *std::ranges::find(_variant.levels, candidate.sourceLevel, &LevelEntry::level);
    donor.SetWord(oldWord);
    donor.notes = Format("Swapped with generated level {0} to avoid duplicate words.", level.level);
    // The donor no longer holds this word but the old one, so the reservation moves with it. A
    // donor that comes later in the loop starts from the word it was given here.
    _reservedWords.erase(candidate.spelling);
    Reserve(donor);
    _usedDonors.insert(donor.level);
  }

  const DifficultyScorer& _scorer;
  const ToolSettings& _settings;
  CandidatePool& _pool;
  RandomSource& _random;
  CohortData& _variant;
  std::vector<LevelEntry> _previousLevels;
  SpellingSet _usedWords;
  SpellingSet _reservedWords;
  std::set<int> _usedDonors;
};

}  // namespace

std::vector<CohortData> CohortGenerator::GenerateVariants(CohortData& sourceCohort,
                                                          const AnalysisResult* analysis) const {
  if (sourceCohort.levels.empty()) return {};
  // Must come before the cloning, since the filler treats the levels it has already visited as the
  // earlier ones.
  sourceCohort.SortLevels();
  const OptimizationSettings wanted = _settings.optimization.value_or(OptimizationSettings());
  const std::set<int> chosen = ChosenLevels(sourceCohort, analysis);
  const int levelCount = static_cast<int>(sourceCohort.levels.size());
  // Seeded once for all variants, so each one continues the sequence where the last one stopped.
  RandomSource random(wanted.randomSeed);
  CandidatePool pool(_scorer, _settings, sourceCohort);

  std::vector<CohortData> variants;
  for (int index = 0; index < std::max(1, wanted.cohortsToGenerate); ++index) {
    // The reference holds for this pass only, because the next emplace_back may move the variants.
    // The filler that keeps it is therefore rebuilt each time.
    CohortData& variant = variants.emplace_back(sourceCohort.Clone(CohortName(index + 1)));
    // The hue advances by 0.16 and wraps at 1: index 0 gives 0.33, index 4 gives 0.97 and index 5
    // gives 0.13.
    variant.chartColor = ChartColor::FromHsv(std::fmod(static_cast<float>(index) * 0.16f + 0.33f, 1.0f), 0.62f, 0.95f);
    const auto isGenerated = [&](const LevelEntry& level) {
      return chosen.contains(level.level) && !IsProtected(level, _settings);
    };
    VariantFiller filler(_scorer, _settings, pool, random, variant);
    for (const LevelEntry& level : variant.levels) {
      if (!isGenerated(level)) filler.Reserve(level);
    }
    for (LevelEntry& level : variant.levels) {
      // KeepWord and SlotOf read normalizedWord directly, so the word is set anew before either
      // runs.
      level.SetWord(level.word);
      isGenerated(level) ? filler.Generate(level, Target(index, level.level, levelCount)) : filler.KeepWord(level);
    }
  }
  return variants;
}

std::string CohortGenerator::CohortName(int index) {
  constexpr std::string_view kLetters = "BCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Index 25 is "Z"; 26 becomes "Variant 26". The lower bound keeps 0 and negative numbers from
  // indexing the letters.
  return index >= 1 && index <= std::ssize(kLetters) ? std::string(1, kLetters[index - 1])
                                                     : Format("Variant {0}", index);
}

// If only problem levels are wanted and there is no analysis, nothing is chosen and each variant
// keeps the source's words.
std::set<int> CohortGenerator::ChosenLevels(const CohortData& source, const AnalysisResult* analysis) const {
  const bool problemsOnly = _settings.optimization && _settings.optimization->generateProblematicLevelsOnly;
  const std::set<int> problems = ProblemLevels(source, analysis);
  std::set<int> chosen;
  for (const LevelEntry& level : source.levels) {
    if (IsOutsideSelection(level.level, _settings)) continue;
    if (!problemsOnly || problems.contains(level.level)) chosen.insert(level.level);
  }
  return chosen;
}

std::set<int> CohortGenerator::ProblemLevels(const CohortData& source, const AnalysisResult* analysis) const {
  if (!analysis) return {};
  const CohortAnalysisResult* cohort = analysis->GetCohort(source.cohortName);
  // A lone cohort is accepted under another name, so an analysis made before a rename still
  // serves.
  if (!cohort && analysis->cohorts.size() == 1) cohort = &analysis->cohorts.front();
  if (!cohort) return {};
  std::set<int> problems;
  for (const LevelAnalysisResult& level : cohort->levels) {
    if (NeedsAttention(level, _settings) || PlaysBadly(level)) problems.insert(level.level);
  }
  return problems;
}

// The offset is added after the shape, and the clamp comes last: 97 with a harder last third is
// 105, which ends at 100 if the offset is 0. With automatic shapes off, all variants aim at the
// same curve and differ through the random spread.
float CohortGenerator::Target(int variantIndex, int level, int levelCount) const {
  const auto& optimization = _settings.optimization;
  float target = CurveEvaluator::EvaluateTarget(_settings.curve, level, levelCount);
  if (!optimization || optimization->useAutomaticVariantShape) {
    target = ShapeTarget(target, variantIndex, level, levelCount);
  }
  return optimization ? std::clamp(target + optimization->generatedCohortDifficultyOffset, 0.0f, 100.0f) : target;
}

}  // namespace Brackenhold::LevelDesignTool
