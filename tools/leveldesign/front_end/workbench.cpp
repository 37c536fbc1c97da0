/*
 * Carries the state of one run from step to step: the journey, its latest analysis, the generated
 * variants and flags for what has been done. Analyze fills the analysis that Suggest and Generate
 * work from, Suggest may change the journey and then analyzes it again, and WriteReports uses the
 * flags and the stored results to decide which files have content.
 */
#include "leveldesign/front_end/workbench.h"

#include <ostream>

#include "engine/core/format.h"
#include "leveldesign/files/csv_exporter.h"
#include "leveldesign/search/cohort_generator.h"
#include "leveldesign/search/level_optimizer.h"

namespace Brackenhold::LevelDesignTool {

// Members are set up in the order the class declares them. The settings must come before the
// exports, scorer and analyzer that are built from them, and the scorer before the analyzer.
Workbench::Workbench(Project project, Path reportFolder, std::ostream& out, std::ostream& notes)
    : _settings(std::move(project.settings)),
      _exports(_settings.exports.value_or(ExportSettings())),
      _cohorts(std::move(project.cohorts)),
      _hasFunnel(!project.funnel.empty()),
      _scorer(std::move(project.words), _settings),
      _analyzer(_scorer, _settings, project.funnel),
      _reportFolder(std::move(reportFolder)),
      _out(out),
      _notes(notes) {}

void Workbench::Analyze() {
  _notes << Format("Analysing {0} cohort(s) against {1:N0} words...\n", _cohorts.size(), _scorer.Words().size());
  _analysis = _analyzer.Analyze(_cohorts);
  // A new analysis after Suggest would only repeat much the same remarks, so they are printed the
  // first time only.
  if (!_hasSuggested) PrintNotes(_analysis.validationMessages, _notes);
  for (const CohortAnalysisResult& cohort : _analysis.cohorts) PrintSummary(cohort);
}

void Workbench::Suggest(bool apply) {
  _notes << "Looking for better words...\n";
  const LevelOptimizer optimizer(_scorer, _settings);
  std::vector<ReplacementSuggestion> suggestions = optimizer.SuggestFixes(_cohorts, _analysis);
  // Changes the journey in place, so the suggestions had to be found first, while journey and
  // analysis still matched.
  if (apply) optimizer.ApplySuggestions(_cohorts, suggestions);
  const auto applied = std::ranges::count(suggestions, true, &ReplacementSuggestion::applied);
  _out << Format("{0} suggestion(s), {1} applied.\n", suggestions.size(), applied);

  // Set before the analysis below, which reads it to keep quiet about validation.
  _hasSuggested = true;
  // If applying was asked for, the journey counts as fixed even when no suggestion was applied, so
  // its report can still be written.
  _hasFixedJourney = apply || applied > 0;
  if (applied > 0) Analyze();
  // Has to follow Analyze, which replaces the whole analysis and would drop the suggestions.
  _analysis.suggestions = std::move(suggestions);
}

void Workbench::Generate(const std::string& baseCohort) {
  CohortData& base = FindCohort(baseCohort);
  _notes << Format("Generating variants of cohort {0}...\n", base.cohortName);
  _generated = CohortGenerator(_scorer, _settings).GenerateVariants(base, &_analysis);
  // The summaries cover the variants alone, as the base joins the list afterwards. This analysis
  // is not kept, so the reports still describe the journey itself.
  for (const CohortAnalysisResult& cohort : _analyzer.Analyze(_generated).cohorts) PrintSummary(cohort);
  // The variants are named from B on, so the base is A here whatever it was called; two equal names would merge.
  _generated.insert(_generated.begin(), base.Clone("A"));
}

void Workbench::WriteReports(const ExportSettings& wanted) const {
  // Writes one report and names it on the output, or does nothing if it is not wanted.
  const auto write = [this](bool isWanted, const Path& file, auto writer, const auto&... content) {
    if (!isWanted) return;
    writer(file, content...);
    _out << "Wrote " << file.string() << "\n";
  };
  using namespace CsvExporter;
  const Path& folder = _reportFolder;
  write(wanted.exportAnalysisReportCsv, folder / "analysis.csv", ExportAnalysisCsv, _analysis);
  write(wanted.exportProblemLevelsCsv, folder / "problem_levels.csv", ExportProblemLevelsCsv, _analysis);
  write(wanted.exportDifficultyBreakdownCsv, folder / "difficulty_breakdown.csv", ExportDifficultyBreakdownCsv,
        _analysis);
  write(wanted.exportFunnelAnalysisCsv && _hasFunnel, folder / "funnel_analysis.csv", ExportFunnelAnalysisCsv,
        _analysis, _analyzer.Funnel());
  // Depends on the step alone, not on the wanted reports: whoever ran Suggest gets its list.
  write(_hasSuggested, folder / "suggestions.csv", ExportSuggestionsCsv, _analysis.suggestions);
  write(wanted.exportFixedJourneyCsv && _hasFixedJourney, folder / "fixed_journey.csv", ExportJourneyCsv, _cohorts);
  write(wanted.exportGeneratedCohortsCsv && !_generated.empty(), folder / "generated_cohorts.csv", ExportJourneyCsv,
        _generated);
  write(wanted.exportJsonReport, folder / "report.json", ExportJsonReport, _analysis);
  // Leaves early because the assets below are built as arguments, before write could skip them.
  if (!wanted.exportDataAssets) return;
  write(true, AssetFile<WordDatabaseAsset>(folder), WriteAsset<WordDatabaseAsset>, WordDatabaseAsset{_scorer.Words()});
  write(true, AssetFile<LevelJourneyAsset>(folder), WriteAsset<LevelJourneyAsset>, LevelJourneyAsset{_cohorts});
}

void Workbench::PrintSummary(const CohortAnalysisResult& cohort) const {
  _out << Format(
      "Cohort {0}: {1} levels, difficulty {2:0.#}, risk {3:0.#}, {4} warnings ({5} critical, {6} on duplicates), "
      "onboarding quality {7:0}",
      cohort.cohortName, cohort.levelCount, cohort.averageDifficulty, cohort.averageRisk, cohort.warningCount,
      cohort.criticalWarningCount, cohort.duplicateCount, cohort.onboardingQualityScore);
  // Without difficulty settings there are no limits to count against, so this part is left out.
  if (const auto& limits = _settings.difficulty) {
    int veryHard = 0;
    int veryEasy = 0;
    for (const LevelAnalysisResult& level : cohort.levels) {
      // Each comparison adds 0 or 1. A score equal to a limit counts as neither very hard nor very
      // easy.
      veryHard += level.difficultyScore > limits->highDifficultyWarning;
      veryEasy += level.difficultyScore < limits->lowDifficultyWarning;
    }
    _out << Format(", {0} very hard, {1} very easy", veryHard, veryEasy);
  }
  _out << "\n";
}

// Gives a reference into the journey, valid as long as the list of cohorts is not resized. Throws
// if no name matches.
CohortData& Workbench::FindCohort(const std::string& name) {
  for (CohortData& cohort : _cohorts) {
    if (name.empty() || Text::EqualsIgnoreCase(cohort.cohortName, name)) return cohort;
  }
  throw InputError(Format("The journey has no cohort {0}.", name));
}

}  // namespace Brackenhold::LevelDesignTool
