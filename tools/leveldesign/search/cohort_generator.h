// Derives variant cohorts from a base cohort, each with a differently shaped curve. One seed gives one result.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "leveldesign/scoring/difficulty_scorer.h"

namespace Brackenhold::LevelDesignTool {

class CohortGenerator {
 public:
  /// Keeps references to both.
  CohortGenerator(const DifficultyScorer& scorer, const ToolSettings& settings)
      : _scorer(scorer), _settings(settings) {}

  /// Sorts the source's levels. `analysis` only serves `generateProblematicLevelsOnly`.
  std::vector<CohortData> GenerateVariants(CohortData& sourceCohort, const AnalysisResult* analysis = nullptr) const;

  /// 1 is "B", since the base cohort is "A".
  static std::string CohortName(int index);

 private:
  /// The numbers of the levels that the settings ask to have generated, frozen ones included.
  std::set<int> ChosenLevels(const CohortData& source, const AnalysisResult* analysis) const;
  std::set<int> ProblemLevels(const CohortData& source, const AnalysisResult* analysis) const;
  float Target(int variantIndex, int level, int levelCount) const;

  const DifficultyScorer& _scorer;
  const ToolSettings& _settings;
};

}  // namespace Brackenhold::LevelDesignTool
