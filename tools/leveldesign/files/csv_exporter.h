// Writes the tool's results for spreadsheets. Designers' sheets rely on the columns and on the byte-order mark.
#pragma once

#include <span>
#include <string_view>

#include "engine/storage/files.h"
#include "leveldesign/analysis/funnel_analyzer.h"
#include "leveldesign/model/results.h"

namespace Brackenhold::LevelDesignTool {
namespace CsvExporter {

/// One column for each cohort; the importer reads it back, with the cohorts' names in lower case.
void ExportJourneyCsv(const Path& path, std::span<const CohortData> cohorts);
void ExportAnalysisCsv(const Path& path, const AnalysisResult& result);
/// A line for each warning.
void ExportProblemLevelsCsv(const Path& path, const AnalysisResult& result);
/// A line for each factor of each level's difficulty.
void ExportDifficultyBreakdownCsv(const Path& path, const AnalysisResult& result);
/// A line for each level that was measured in play.
void ExportFunnelAnalysisCsv(const Path& path, const AnalysisResult& result, const FunnelAnalyzer& funnel);
void ExportSuggestionsCsv(const Path& path, std::span<const ReplacementSuggestion> suggestions);
void ExportJsonReport(const Path& path, const AnalysisResult& result);

}  // namespace CsvExporter
}  // namespace Brackenhold::LevelDesignTool
