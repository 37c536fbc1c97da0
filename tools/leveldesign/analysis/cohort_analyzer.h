// The tool's main check: scores every level, compares it with the target curve and says what is wrong with it.
#pragma once

#include <span>
#include <vector>

#include "leveldesign/analysis/funnel_analyzer.h"
#include "leveldesign/scoring/difficulty_scorer.h"

namespace Brackenhold::LevelDesignTool {

/// Bad data never makes it fail: every problem becomes a validation message or a level's warning.
class CohortAnalyzer {
 public:
  /// Keeps references to `scorer` and `settings`.
  CohortAnalyzer(const DifficultyScorer& scorer, const ToolSettings& settings,
                 std::span<const FunnelEntry> funnelData = {});

  /// Also sorts each cohort's levels and fills in their cohort and normalised word.
  AnalysisResult Analyze(std::vector<CohortData>& cohorts) const;

  const FunnelAnalyzer& Funnel() const { return _funnel; }

 private:
  /// The levels before the one being analysed, oldest first.
  struct History {
    std::span<const LevelEntry> levels;
    std::span<const LevelAnalysisResult> results;
  };

  CohortAnalysisResult AnalyzeCohort(CohortData& cohort) const;
  LevelAnalysisResult Measure(const LevelEntry& level, const WordEntry& entry, History history, int levelCount) const;
  bool IsFrozen(const LevelEntry& level) const;

  void ValidateLevel(const LevelEntry& level, History history, LevelAnalysisResult& result) const;
  void CheckWord(const LevelEntry& level, History history, LevelAnalysisResult& result) const;
  void CheckCurve(History history, LevelAnalysisResult& result) const;
  void CheckNearbySimilarity(History history, LevelAnalysisResult& result) const;
  void ApplyOnboardingRules(const LevelEntry& level, const WordEntry& entry, LevelAnalysisResult& result) const;

  const DifficultyScorer& _scorer;
  const ToolSettings& _settings;
  FunnelAnalyzer _funnel;
};

}  // namespace Brackenhold::LevelDesignTool
