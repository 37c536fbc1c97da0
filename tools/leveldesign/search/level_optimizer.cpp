/*
 * Goes through the analysis results of each cohort, picks the levels that the mode admits, and
 * searches a candidate pool for the word with the lowest cost in difficulty points. One
 * ReplacementSearch serves a whole cohort and records what it has suggested, so that its
 * suggestions fit together even before they are applied. Suggestions are written into the cohort
 * at once in the automatic mode, or later through ApplySuggestions; both ways end in Apply, which
 * also carries out the swap with a donor level. Because the search reads the live cohort, a change
 * applied at once affects the levels searched after it.
 */
#include "leveldesign/search/level_optimizer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/format.h"
#include "leveldesign/search/candidate_pool.h"

namespace Brackenhold::LevelDesignTool {
namespace {

// A critical warning takes precedence over the distance from the curve. A deviation of -7.5 is
// reported as 7.5 points below, and 0 falls through to the general reason.
std::string ReasonFor(const LevelAnalysisResult& result, float newDifficulty) {
  if (result.HasCriticalWarning()) {
    return Format("Critical validation issue; replacement moves difficulty to {0:0.#}.", newDifficulty);
  }
  if (result.deviation > 0) return Format("Above target curve by {0:0.#} points.", result.deviation);
  if (result.deviation < 0) return Format("Below target curve by {0:0.#} points.", -result.deviation);
  return "Improves risk and curve fit.";
}

// Adds to the designer's existing notes instead of replacing them.
void AppendNote(LevelEntry& level, const std::string& note) {
  level.notes += level.notes.empty() ? note : " | " + note;
}

/// Finds replacements within one cohort, and remembers what it has given away.
class ReplacementSearch {
 public:
  // The pool is filled once from the cohort as it stands now, whereas SlotOf reads the cohort
  // again for each level.
  ReplacementSearch(const DifficultyScorer& scorer, const ToolSettings& settings, const CohortData& cohort)
      : _scorer(scorer), _settings(settings), _cohort(cohort), _pool(scorer, settings, cohort) {}

  std::optional<ReplacementSuggestion> Find(const LevelEntry& level, const LevelAnalysisResult& result) {
    const auto& optimization = _settings.optimization;
    const std::int64_t budget = optimization ? std::max(1, optimization->maxCandidatesPerLevel) : 40;
    const float tolerance = optimization ? optimization->targetTolerance : 6;
    const Slot slot = SlotOf(level);

    const CandidateWord* best = nullptr;
    float bestCost = 0;
    float bestScore = 0;
    std::int64_t evaluated = 0;
    for (CandidateWord& candidate : _pool.Candidates()) {
      if (!IsAllowed(candidate, slot)) continue;
      const float score = _pool.Score(candidate, slot.place);
      if (slot.onboarding && score > slot.onboarding->maxDifficulty) continue;
      const float cost = std::abs(score - result.targetDifficulty) + SimilarityCost(candidate, slot) +
                         OnboardingCost(candidate, slot) + _pool.PreferenceCost(candidate, level.level);
      // The comparison is strict, so the earlier candidate wins a tie, which favours the cohort's
      // own words over the database's. The plain score is kept beside the cost, because the
      // suggestion reports difficulty without the penalties.
      if (!best || cost < bestCost) std::tie(best, bestCost, bestScore) = std::tuple(&candidate, cost, score);
      // With a budget of 40 and a tolerance of 6, the scan may stop from the 40th scored candidate
      // on if the best cost is at most 6, and stops at the 480th in any case. Penalties are part
      // of that cost, so a word with a fitting score can still leave the search running.
      if (++evaluated >= 12 * budget || (evaluated >= budget && bestCost <= tolerance)) break;
    }
    if (!best) return std::nullopt;

    // Recorded even when the suggestion is not applied, so that later levels in this run neither
    // get the same word nor count on this level's old one while duplicates are to be avoided.
    _suggestedWords.insert(best->spelling);
    _replacedLevels.insert(level.level);
    return ReplacementSuggestion{.cohort = _cohort.cohortName,
                                 .level = level.level,
                                 .oldWord = level.word,
                                 .newWord = best->entry->word,
                                 .sourceLevel = best->sourceLevel,
                                 .source = best->SourceName(),
                                 .oldDifficulty = result.difficultyScore,
                                 .newDifficulty = bestScore,
                                 .targetDifficulty = result.targetDifficulty,
                                 .reason = ReasonFor(result, bestScore)};
  }

 private:
  /// The level to be filled, as the cohort stands now.
  struct Slot {
    int level;
    Spelling oldSpelling;
    WordEntry oldEntry;
    // Holds the words of the whole cohort, including the level's own.
    SpellingSet usedWords;
    DifficultyScorer::Place place;
    std::vector<Spelling> nearby;
    /// Null unless its rules are to be kept here.
    const OnboardingSettings* onboarding = nullptr;
  };

  // Built anew for each level, because a suggestion applied in the meantime may have changed the
  // words around it. Earlier levels are chosen by number, not by their position in the cohort.
  Slot SlotOf(const LevelEntry& level) const {
    Slot slot{level.level, Spelling(level.normalizedWord), _scorer.GetEntryForWord(level.word)};
    std::vector<LevelEntry> previous;
    for (const LevelEntry& other : _cohort.levels) {
      slot.usedWords.emplace(other.Normalized());
      if (other.level < level.level) previous.push_back(other);
    }
    slot.place = _scorer.PlaceOf(level.level, previous);
    if (const auto& optimization = _settings.optimization) {
      slot.nearby = RecentSpellings(previous, optimization->similarWordDistance);
      if (optimization->respectOnboardingRules) slot.onboarding = _settings.OnboardingAt(level.level);
    }
    return slot;
  }

  // Without optimisation settings, the level's old word is the only one excluded here.
  bool IsAllowed(const CandidateWord& candidate, const Slot& slot) const {
    if (candidate.spelling == slot.oldSpelling) return false;
    if (!_settings.optimization) return true;
    const OptimizationSettings& rules = *_settings.optimization;
    const int length = candidate.entry->length;
    if (rules.avoidDuplicateWords && WouldDuplicate(candidate, slot)) return false;
    if (rules.respectWordLengthFilters && !_settings.GetLengthRange(slot.level).Contains(length)) return false;
    if (rules.preserveCurrentWordLength && length != slot.oldEntry.length) return false;
    if (rules.preserveCategory && !KeepsCategory(*candidate.entry, slot.oldEntry)) return false;
    if (_pool.BreaksRepeatedLetterRule(candidate)) return false;
    if (slot.onboarding && !FitsOnboarding(candidate, *slot.onboarding, slot.level)) return false;
    // An avoidance of 0 or less turns the check off. Above that the threshold drops with it, from
    // just under 0.95 to 0.75 at 1; 0.5 gives 0.85.
    return rules.similarityAvoidance <= 0 ||
           !IsTooSimilar(candidate, slot.nearby, 0.95f - 0.2f * std::min(rules.similarityAvoidance, 1.0f));
  }

  // A donor needs no entry in _replacedLevels for its gift: the word it gives is in
  // _suggestedWords, so it cannot be offered twice.
  bool WouldDuplicate(const CandidateWord& candidate, const Slot& slot) const {
    if (_suggestedWords.contains(candidate.spelling)) return true;
    // A level that gets a new word no longer has its old one to swap.
    if (CanSwap(candidate.sourceLevel, _settings)) return _replacedLevels.contains(candidate.sourceLevel);
    return slot.usedWords.contains(candidate.spelling);
  }

  // An old word without a category accepts any replacement, but one with a category refuses words
  // that have none.
  static bool KeepsCategory(const WordEntry& entry, const WordEntry& oldEntry) {
    const std::string& category = DifficultyScorer::EffectiveCategory(oldEntry);
    return category.empty() || Text::EqualsIgnoreCase(category, DifficultyScorer::EffectiveCategory(entry));
  }

  // The penalties add up, so several slightly similar neighbours can outweigh one close match:
  // similarities of 0.5 and 0.25 at an avoidance of 2 cost 1.5 points. Reading the optimisation
  // settings unchecked relies on SlotOf leaving `nearby` empty when there are none.
  float SimilarityCost(const CandidateWord& candidate, const Slot& slot) const {
    float cost = 0;
    for (const Spelling& word : slot.nearby) {
      cost += candidate.spelling.Similarity(word) * _settings.optimization->similarityAvoidance;
    }
    return cost;
  }

  // Asks the settings directly instead of using slot.onboarding, so the penalty also applies when
  // the onboarding rules are not enforced. A strictness of 0.5 costs 50 points, which makes such a
  // word a last resort but does not exclude it.
  float OnboardingCost(const CandidateWord& candidate, const Slot& slot) const {
    const bool isMisplaced = _settings.OnboardingAt(slot.level) && !candidate.entry->allowedInOnboarding;
    return isMisplaced && _settings.optimization ? _settings.optimization->onboardingStrictness * 100 : 0;
  }

  const DifficultyScorer& _scorer;
  const ToolSettings& _settings;
  const CohortData& _cohort;
  CandidatePool _pool;
  SpellingSet _suggestedWords;
  std::set<int> _replacedLevels;
};

}  // namespace

std::vector<ReplacementSuggestion> LevelOptimizer::SuggestFixes(std::vector<CohortData>& cohorts,
                                                                const AnalysisResult& analysis) const {
  const bool appliesAtOnce =
      _settings.optimization && _settings.optimization->mode == OptimizationMode::ApplyAutomatically;
  std::vector<ReplacementSuggestion> suggestions;
  for (CohortData& cohort : cohorts) {
    const CohortAnalysisResult* results = analysis.GetCohort(cohort.cohortName);
    // A cohort that the analysis does not cover is left as it is.
    if (!results) continue;
    ReplacementSearch search(_scorer, _settings, cohort);
    for (const LevelAnalysisResult& result : results->levels) {
      const LevelEntry* level = cohort.FindLevel(result.level);
      if (!level || !ShouldOptimize(*level, result)) continue;
      auto suggestion = search.Find(*level, result);
      if (!suggestion) continue;
      // Must come before the move below, so that the returned suggestion is already marked as
      // applied.
      if (appliesAtOnce) Apply(cohort, *suggestion);
      suggestions.push_back(std::move(*suggestion));
    }
  }
  return suggestions;
}

void LevelOptimizer::ApplySuggestions(std::vector<CohortData>& cohorts,
                                      std::vector<ReplacementSuggestion>& suggestions) const {
  for (ReplacementSuggestion& suggestion : suggestions) {
    // Where cohorts share a name, the last one is tried first. An earlier one gets its turn only
    // if the level was not found, since Apply then leaves the suggestion unmarked.
    for (auto cohort = cohorts.rbegin(); cohort != cohorts.rend() && !suggestion.applied; ++cohort) {
      if (Text::EqualsIgnoreCase(Text::Trim(cohort->cohortName), Text::Trim(suggestion.cohort))) {
        Apply(*cohort, suggestion);
      }
    }
  }
}

// Protection and the selection outrank the mode. Missing settings count as SuggestOnly, so the
// SelectedRange case can read them unchecked. A mode not listed takes every remaining level,
// whether or not it needs attention.
bool LevelOptimizer::ShouldOptimize(const LevelEntry& level, const LevelAnalysisResult& result) const {
  if (IsProtected(level, _settings) || IsOutsideSelection(level.level, _settings)) return false;
  switch (_settings.optimization ? _settings.optimization->mode : OptimizationMode::SuggestOnly) {
    using enum OptimizationMode;
    case SelectedRange:
      return _settings.optimization->IsInSelectedRange(level.level) && NeedsAttention(result, _settings);
    case SuggestOnly:
    case ApplyAutomatically:
    case ProblematicLevelsOnly: return NeedsAttention(result, _settings);
    default: return true;
  }
}

void LevelOptimizer::Apply(CohortData& cohort, ReplacementSuggestion& suggestion) const {
  LevelEntry* level = cohort.FindLevel(suggestion.level);
  if (!level) return;
  // Read from the level and not from the suggestion, because an earlier swap in the same batch may
  // have changed the word since.
  const std::string oldWord = level->word;
  level->SetWord(suggestion.newWord);
  AppendNote(*level, suggestion.reason + (suggestion.source.empty() ? "" : " Source: " + suggestion.source + "."));
  suggestion.applied = true;

  // Without a donor to be found, the new word stays in place and nothing is swapped.
  LevelEntry* donor = CanSwap(suggestion.sourceLevel, _settings) ? cohort.FindLevel(suggestion.sourceLevel) : nullptr;
  if (!donor) return;
  donor->SetWord(oldWord);
  AppendNote(*donor, Format("Swapped with fixed level {0} to avoid duplicate words.", level->level));
}

}  // namespace Brackenhold::LevelDesignTool
