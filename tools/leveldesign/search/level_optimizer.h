// Proposes a better word for each level that needs one, from the database or by a swap with another level.
#pragma once

#include <vector>

#include "leveldesign/scoring/difficulty_scorer.h"

namespace Brackenhold::LevelDesignTool {

class LevelOptimizer {
 public:
  /// Keeps references to both.
  LevelOptimizer(const DifficultyScorer& scorer, const ToolSettings& settings) : _scorer(scorer), _settings(settings) {}

  /// `analysis` must be that of `cohorts`, which only the mode `ApplyAutomatically` changes.
  std::vector<ReplacementSuggestion> SuggestFixes(std::vector<CohortData>& cohorts,
                                                  const AnalysisResult& analysis) const;

  /// Applies those not yet applied, and marks each whose level exists.
  void ApplySuggestions(std::vector<CohortData>& cohorts, std::vector<ReplacementSuggestion>& suggestions) const;

 private:
  bool ShouldOptimize(const LevelEntry& level, const LevelAnalysisResult& result) const;
  void Apply(CohortData& cohort, ReplacementSuggestion& suggestion) const;

  const DifficultyScorer& _scorer;
  const ToolSettings& _settings;
};

}  // namespace Brackenhold::LevelDesignTool
