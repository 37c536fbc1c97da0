/*
 * Gathers the words that may be placed on a level and holds the rules by which they are judged.
 * The constructor takes words from the cohort's levels, the database or both, as the settings say,
 * and Add keeps one candidate for each normalised spelling. What does not depend on the level is
 * worked out once and stored with the candidate; Score and PreferenceCost then add what does. The
 * free functions tell which levels may be touched, which need attention and which words fit there.
 */
#include "leveldesign/search/candidate_pool.h"

#include <algorithm>
#include <cmath>

#include "leveldesign/scoring/word_normalizer.h"

namespace Brackenhold::LevelDesignTool {

using enum CohortGenerationCandidateSource;

std::string CandidateWord::SourceName() const {
  return sourceLevel == -1 ? "word database" : "base level " + std::to_string(sourceLevel);
}

CandidatePool::CandidatePool(const DifficultyScorer& scorer, const ToolSettings& settings, const CohortData& cohort)
    : _scorer(scorer), _settings(settings) {
  // Shared by both loops. Levels come first, so a word found both on level 12 and in the database
  // keeps 12 as its source, which CanSwap relies on.
  SpellingSet offered;
  for (const LevelEntry& level : cohort.levels) {
    // The candidate keeps a pointer to this record, so `_levelWords` must not move its elements as
    // it grows. In the same way the scorer's word list must stay in place while the pool is used.
    if (MayDonate(level)) Add(_levelWords.emplace_back(scorer.GetEntryForWord(level.word)), level.level, offered);
  }
  if (!UsesDatabase()) return;
  for (const WordEntry& entry : scorer.Words()) Add(entry, -1, offered);
}

void CandidatePool::Add(const WordEntry& entry, int sourceLevel, SpellingSet& offered) {
  Spelling spelling(entry.normalizedWord);
  if (Text::IsBlank(entry.word) || entry.normalizedWord.empty()) return;
  // A banned word still takes its place, so that a second spelling of it cannot slip in.
  if (!offered.insert(spelling).second || entry.banned) return;
  _candidates.push_back({&entry, std::move(spelling), sourceLevel,
                         WordNormalizer::HasRepeatedCharacters(entry.normalizedWord),
                         DifficultyScorer::ParseFrequencyTier(entry.frequencyTier), CategoryCost(entry)});
}

// A protected level gives nothing away, whichever source is chosen. Without optimisation settings
// no level donates and UsesDatabase falls back on the database.
bool CandidatePool::MayDonate(const LevelEntry& level) const {
  const auto& optimization = _settings.optimization;
  if (!optimization || IsProtected(level, _settings)) return false;
  switch (optimization->generationCandidateSource) {
    case WordDatabaseAndBaseCohort:
    case BaseCohortAllLevels: return true;
    case BaseCohortOutsideSelectedRange: return !optimization->IsInSelectedRange(level.level);
    case BaseCohortAfterSelectedRange:
    case WordDatabaseAndBaseCohortAfterSelectedRange:
      // Taking the larger end lets the range be entered backwards: from 30 to 20 still means after
      // 30.
      return level.level > std::max(optimization->selectedStartLevel, optimization->selectedEndLevel);
    default: return false;
  }
}

bool CandidatePool::UsesDatabase() const {
  const auto source = _settings.optimization ? _settings.optimization->generationCandidateSource : WordDatabase;
  return source == WordDatabase || source == WordDatabaseAndBaseCohort ||
         source == WordDatabaseAndBaseCohortAfterSelectedRange;
}

// A negative cost favours a word. The first list that matches decides: simple, then needing
// review, then hard. Through `abs` the sign in the settings does not matter, so a bonus of 3 or -3
// gives -3.
float CandidatePool::CategoryCost(const WordEntry& entry) const {
  const auto& optimization = _settings.optimization;
  const auto& difficulty = _settings.difficulty;
  if (!optimization || !difficulty || !optimization->preferSimpleCategories) return 0;
  const auto isIn = [&](const std::string& list) {
    return DifficultyScorer::ContainsCategory(list, DifficultyScorer::EffectiveCategory(entry));
  };
  if (isIn(difficulty->simpleGuessCategories)) return -std::abs(optimization->simpleCategoryCandidateBonus);
  // With this switch off, a category that needs review can still be charged as a hard one below.
  if (optimization->discourageNeedsReviewCategories && isIn(difficulty->needsReviewCategories)) {
    return std::abs(optimization->needsReviewCandidatePenalty);
  }
  return isIn(difficulty->hardGuessCategories) ? std::abs(optimization->hardCategoryCandidatePenalty) : 0;
}

float CandidatePool::Score(CandidateWord& candidate, const DifficultyScorer::Place& place) const {
  // Worked out at the first call and kept, since it is the same at every place. The call therefore
  // changes the candidate, so one candidate must not be scored by two threads at once.
  if (!candidate.ownPoints) candidate.ownPoints = _scorer.OwnPoints(*candidate.entry);
  return _scorer.ScoreAt(place, *candidate.ownPoints, *candidate.entry, candidate.spelling);
}

float CandidatePool::PreferenceCost(const CandidateWord& candidate, int level) const {
  const auto& optimization = _settings.optimization;
  if (!optimization || !_settings.difficulty) return 0;
  // Outside the selected range a rare word costs nothing extra.
  if (!optimization->preferCommonFrequencyTiersForSelectedRange || !optimization->IsInSelectedRange(level)) {
    return candidate.categoryCost;
  }
  const int preferredTier = std::max(1, optimization->preferredMaxFrequencyTierForSelectedRange);
  // Tier 5 against a preferred 2 is three tiers too rare, so a penalty of 4 adds 12. A word
  // without a tier has -1, is raised to the preferred tier and adds nothing.
  const auto tiersTooRare = static_cast<float>(std::max(candidate.frequencyTier, preferredTier) - preferredTier);
  return candidate.categoryCost + std::abs(optimization->uncommonFrequencyTierPenalty) * tiersTooRare;
}

// A source of -1 is the database, which has no level to swap with.
bool CanSwap(int sourceLevel, const ToolSettings& settings) {
  return settings.optimization && settings.optimization->swapWithSourceLevelToAvoidDuplicates && sourceLevel > 0;
}

bool CandidatePool::BreaksRepeatedLetterRule(const CandidateWord& candidate) const {
  return _settings.optimization && !_settings.optimization->allowRepeatedLetters && candidate.hasRepeatedCharacters;
}

// The level's own flag holds even without optimisation settings; a frozen range counts only while
// `preserveFrozenLevels` is on.
bool IsProtected(const LevelEntry& level, const ToolSettings& settings) {
  const auto& optimization = settings.optimization;
  return level.frozen ||
         (optimization && optimization->preserveFrozenLevels && optimization->IsFrozenByRange(level.level));
}

// Without optimisation settings, or with the restriction off, no level is outside.
bool IsOutsideSelection(int level, const ToolSettings& settings) {
  const auto& optimization = settings.optimization;
  return optimization && optimization->generateSelectedRangeOnly && !optimization->IsInSelectedRange(level);
}

bool NeedsAttention(const LevelAnalysisResult& level, const ToolSettings& settings) {
  const float variance = settings.curve ? settings.curve->difficultyVariance : 8;
  // A level that is too easy counts as much as one that is too hard. Both limits are exclusive, so
  // a risk of exactly 20 passes.
  return level.HasWarnings() || std::abs(level.deviation) > variance || level.riskScore > 20;
}

bool FitsOnboarding(const CandidateWord& candidate, const OnboardingSettings& rules, int level) {
  const WordEntry& entry = *candidate.entry;
  return entry.allowedInOnboarding && rules.Lengths().Contains(entry.length) &&
         !(rules.avoidConfusingWords && entry.confusingSpelling) &&
         !(level <= rules.avoidRepeatedLettersUntilLevel && candidate.hasRepeatedCharacters);
}

// SimilarityAbove may answer 0 for a word below the threshold, which is enough for this
// comparison. At 0.75, two words of four letters that differ in one are already too similar. With
// no words nearby the answer is false.
bool IsTooSimilar(const CandidateWord& candidate, const std::vector<Spelling>& nearby, float threshold) {
  return std::ranges::any_of(
      nearby, [&](const Spelling& word) { return candidate.spelling.SimilarityAbove(word, threshold) >= threshold; });
}

}  // namespace Brackenhold::LevelDesignTool
