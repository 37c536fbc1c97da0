// The words that may replace a level's, and the rules that the optimiser and the generator both pick them by.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "leveldesign/scoring/difficulty_scorer.h"

namespace Brackenhold::LevelDesignTool {

struct CandidateWord {
  const WordEntry* entry;
  Spelling spelling;
  /// The level that would give its word; -1 for a word from the database.
  int sourceLevel;
  bool hasRepeatedCharacters;
  int frequencyTier;
  float categoryCost;
  /// Worked out when the word is first scored: most words never are.
  std::optional<float> ownPoints;

  std::string SourceName() const;
};

/// The cohort's own words come first, then the database's; a search that stops early sees only the front.
class CandidatePool {
 public:
  /// Keeps references to `scorer` and `settings`.
  CandidatePool(const DifficultyScorer& scorer, const ToolSettings& settings, const CohortData& cohort);

  std::vector<CandidateWord>& Candidates() { return _candidates; }

  float Score(CandidateWord& candidate, const DifficultyScorer::Place& place) const;
  /// Lower for easy categories and common words, where the designer asked for them.
  float PreferenceCost(const CandidateWord& candidate, int level) const;
  bool BreaksRepeatedLetterRule(const CandidateWord& candidate) const;

 private:
  bool MayDonate(const LevelEntry& level) const;
  bool UsesDatabase() const;
  float CategoryCost(const WordEntry& entry) const;
  void Add(const WordEntry& entry, int sourceLevel, SpellingSet& offered);

  const DifficultyScorer& _scorer;
  const ToolSettings& _settings;
  std::deque<WordEntry> _levelWords;
  std::vector<CandidateWord> _candidates;
};

/// Locked on its row, or by a freeze range that the settings respect.
bool IsProtected(const LevelEntry& level, const ToolSettings& settings);
/// Whether taking the word leaves no duplicate, because its level gets the old word in return.
bool CanSwap(int sourceLevel, const ToolSettings& settings);
bool IsOutsideSelection(int level, const ToolSettings& settings);
/// It has a warning, is off the curve or is risky.
bool NeedsAttention(const LevelAnalysisResult& level, const ToolSettings& settings);
bool FitsOnboarding(const CandidateWord& candidate, const OnboardingSettings& rules, int level);
bool IsTooSimilar(const CandidateWord& candidate, const std::vector<Spelling>& nearby, float threshold);

}  // namespace Brackenhold::LevelDesignTool
