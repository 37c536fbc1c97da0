// The steps that the commands are made of. Each says what it does and what it found.
#pragma once

#include <iosfwd>
#include <string>

#include "leveldesign/analysis/cohort_analyzer.h"
#include "leveldesign/front_end/project.h"

namespace Brackenhold::LevelDesignTool {

class Workbench {
 public:
  /// Results go to `out`, progress and remarks to `notes`.
  Workbench(Project project, Path reportFolder, std::ostream& out, std::ostream& notes);

  void Analyze();
  /// Needs an analysis. Whenever the journey changes, the analysis is made again.
  void Suggest(bool apply);
  /// Needs an analysis. An empty name is the first cohort.
  void Generate(const std::string& baseCohort);

  const ExportSettings& Exports() const { return _exports; }
  /// Writes those of the wanted reports that the steps so far have something to say in.
  void WriteReports(const ExportSettings& wanted) const;

 private:
  void PrintSummary(const CohortAnalysisResult& cohort) const;
  CohortData& FindCohort(const std::string& name);

  ToolSettings _settings;
  ExportSettings _exports;
  std::vector<CohortData> _cohorts;
  bool _hasFunnel;
  DifficultyScorer _scorer;
  CohortAnalyzer _analyzer;
  Path _reportFolder;
  std::ostream& _out;
  std::ostream& _notes;

  AnalysisResult _analysis;
  bool _hasSuggested = false;
  bool _hasFixedJourney = false;
  /// The base cohort and its variants.
  std::vector<CohortData> _generated;
};

}  // namespace Brackenhold::LevelDesignTool
