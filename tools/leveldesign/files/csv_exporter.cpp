/*
 * Turns cohorts, analysis results and suggestions into files for spreadsheets, plus one JSON
 * report. Most exports share one path: WriteLevels walks the cohorts and their levels, a lambda
 * builds the text for each level, Line escapes and joins the cells, and WriteText stores the whole
 * text at once. A lambda may give one line, several or none, which is how the same walk serves
 * both whole tables and filtered ones. The journey export differs, since it turns cohorts into
 * columns and must collect its rows first.
 */
#include "leveldesign/files/csv_exporter.h"

#include <map>

#include "engine/core/format.h"
#include "leveldesign/files/csv.h"

namespace Brackenhold::LevelDesignTool {
namespace {

using Cells = std::vector<std::string>;

// The cells of a line: a whole number, a number to three decimals, a metric that is empty when it was not measured,
// and a flag as the spreadsheets write it.
std::string IntCell(int value) { return std::to_string(value); }
std::string FloatCell(float value) { return ToText(value, "0.###"); }
// The cut at -0.5 lies between -1, which marks a missing measurement, and 0, the lowest real rate.
// A true zero is therefore still written as 0.
std::string MetricCell(float value) { return value < -0.5f ? "" : FloatCell(value); }
std::string FlagCell(bool value) { return value ? "TRUE" : "FALSE"; }

// All warnings of a level share one cell, as "type: message" pieces divided by " | ". The result
// is still unescaped, because Line does that.
std::string JoinWarnings(const std::vector<LevelWarning>& warnings) {
  Cells texts;
  for (const LevelWarning& warning : warnings) texts.push_back(Format("{0}: {1}", warning.type, warning.message));
  return Text::Join(texts, " | ");
}

std::string Line(Cells cells) {
  // Cells are escaped here and nowhere else, so callers must pass plain text; a cell escaped
  // beforehand would have its quotes doubled twice.
  for (std::string& cell : cells) cell = Csv::Escape(cell);
  return Text::Join(cells, ",") + "\n";
}

void WriteText(const Path& path, const std::string& text) {
  // The mark tells spreadsheet programs that the text is UTF-8; without it some would garble
  // accented letters. Csv::ReadLines takes it off again.
  Files::Write(path, std::string(Csv::kByteOrderMark) + text);
}

/// Writes the header, and then whatever lines `linesOf` gives for each level of each cohort.
template <class LinesOf>
void WriteLevels(const Path& path, const AnalysisResult& result, std::string_view header, LinesOf linesOf) {
  // The header is not passed through Line, so no title in it may hold a comma or a quote. Its
  // titles must also stay in the same order and number as the cells that linesOf writes.
  std::string text = std::string(header) + "\n";
  for (const CohortAnalysisResult& cohort : result.cohorts) {
    for (const LevelAnalysisResult& level : cohort.levels) text += linesOf(level);
  }
  WriteText(path, text);
}

std::string ColumnTitle(const CohortData& cohort, std::size_t position) {
  // The position is the column index, and as column 0 holds the level numbers, the first cohort is
  // 1. A blank name in the second place gives "Cohort 2", "easy" becomes "Cohort easy", and
  // "cohort A" stays as it is.
  if (Text::IsBlank(cohort.cohortName)) return Format("Cohort {0}", position);
  return Text::StartsWithIgnoreCase(cohort.cohortName, "Cohort") ? cohort.cohortName : "Cohort " + cohort.cohortName;
}

}  // namespace

void CsvExporter::ExportJourneyCsv(const Path& path, std::span<const CohortData> cohorts) {
  Cells header{"Level"};
  // Rows are gathered by level number because cohorts may cover different levels. The map also
  // puts them in ascending order, whatever the order within the cohorts.
  std::map<int, Cells> rows;
  for (const CohortData& cohort : cohorts) {
    // The index is taken before the title is added, so it is the place the title is about to get.
    const std::size_t column = header.size();
    header.push_back(ColumnTitle(cohort, column));
    for (const LevelEntry& level : cohort.levels) {
      // A new row starts with an empty cell for the level and for each cohort; an existing one is
      // returned untouched. If one cohort has levels 1 and 2 and another 2 and 3, row 1 has an
      // empty second word, row 2 has both and row 3 an empty first one. If a cohort repeats a
      // level number, its last word stays.
      Cells& row = rows.try_emplace(level.level, cohorts.size() + 1).first->second;
      row[0] = IntCell(level.level);
      row[column] = level.word;
    }
  }
  std::string text = Line(header);
  for (const auto& [number, row] : rows) text += Line(row);
  WriteText(path, text);
}

void CsvExporter::ExportAnalysisCsv(const Path& path, const AnalysisResult& result) {
  constexpr std::string_view kHeader =
      "Cohort,Level,Word,Normalized Word,Word Category,Word Subcategory,Category Confidence,Frequency Tier,"
      "Raw Frequency Band,Repeat Category,Letter Pattern,Exact Anagram Count,Near Match Count,"
      "Pattern Ambiguity Score,Word Neighborhood Ambiguity Score,Frozen,Difficulty,Target,Deviation,Risk,"
      "Completion Rate,Churn Rate,Fail Rate,Hint Usage,Warnings";
  WriteLevels(path, result, kHeader, [](const LevelAnalysisResult& level) {
    // The cells follow the titles in kHeader one by one, so a new column has to be added at the
    // same place in both. The last four numbers are metrics and stay empty when nothing was
    // measured.
    return Line({level.cohort,
                 IntCell(level.level),
                 level.word,
                 level.normalizedWord,
                 level.wordCategory,
                 level.wordSubcategory,
                 level.categoryConfidence,
                 level.frequencyTier,
                 level.rawFrequencyBand,
                 level.repeatCategory,
                 level.letterPattern,
                 IntCell(level.exactAnagramCount),
                 IntCell(level.nearMatchCount),
                 FloatCell(level.patternAmbiguityScore),
                 FloatCell(level.wordNeighborhoodAmbiguityScore),
                 FlagCell(level.frozen),
                 FloatCell(level.difficultyScore),
                 FloatCell(level.targetDifficulty),
                 FloatCell(level.deviation),
                 FloatCell(level.riskScore),
                 MetricCell(level.completionRate),
                 MetricCell(level.churnRate),
                 MetricCell(level.failRate),
                 MetricCell(level.hintUsage),
                 JoinWarnings(level.warnings)});
  });
}

void CsvExporter::ExportProblemLevelsCsv(const Path& path, const AnalysisResult& result) {
  constexpr std::string_view kHeader =
      "Cohort,Level,Word,Word Category,Word Subcategory,Frequency Tier,Neighborhood Ambiguity,Risk,Difficulty,Target,"
      "Deviation,Severity,Type,Message";
  WriteLevels(path, result, kHeader, [](const LevelAnalysisResult& level) {
    std::string lines;
    // A level with two warnings gives two lines that repeat its own values and differ in severity,
    // type and message. A level without warnings gives empty text and so does not appear.
    for (const LevelWarning& warning : level.warnings) {
      lines += Line({level.cohort, IntCell(level.level), level.word, level.wordCategory, level.wordSubcategory,
                     level.frequencyTier, FloatCell(level.wordNeighborhoodAmbiguityScore), FloatCell(level.riskScore),
                     FloatCell(level.difficultyScore), FloatCell(level.targetDifficulty), FloatCell(level.deviation),
                     EnumName(warning.severity), EnumName(warning.type), warning.message});
    }
    return lines;
  });
}

void CsvExporter::ExportDifficultyBreakdownCsv(const Path& path, const AnalysisResult& result) {
  constexpr std::string_view kHeader = "Cohort,Level,Word,Final Difficulty,Factor,Value,Explanation";
  WriteLevels(path, result, kHeader, [](const LevelAnalysisResult& level) {
    std::string lines;
    // The final difficulty is repeated on each factor's line, so the lines can be sorted or
    // filtered without losing it. A level with no factors leaves no line.
    for (const DifficultyFactor& factor : level.difficultyBreakdown) {
      lines += Line({level.cohort, IntCell(level.level), level.word, FloatCell(level.difficultyScore), factor.label,
                     FloatCell(factor.value), factor.explanation});
    }
    return lines;
  });
}

void CsvExporter::ExportFunnelAnalysisCsv(const Path& path, const AnalysisResult& result,
                                          const FunnelAnalyzer& funnel) {
  constexpr std::string_view kHeader =
      "Cohort,Level,Word,Deviation,Risk,Completion Rate,Churn Rate,Fail Rate,Hint Usage,Average Attempts,"
      "Freeze Candidate";
  // The return type is spelled out because one branch returns a literal and the other a string,
  // which could not be deduced together.
  WriteLevels(path, result, kHeader, [&](const LevelAnalysisResult& level) -> std::string {
    // The lookup is the one used for scoring, so a level without a row for its own cohort may show
    // the figures of another cohort's row for that level number.
    const FunnelEntry* entry = funnel.GetEntry(level.cohort, level.level);
    if (!entry) return "";
    // Rates are taken from the row rather than from the level, so they appear even if the funnel
    // risk was not applied to this result. Deviation and risk are the analysed values.
    return Line({level.cohort, IntCell(level.level), level.word, FloatCell(level.deviation), FloatCell(level.riskScore),
                 MetricCell(entry->completionRate), MetricCell(entry->churnRate), MetricCell(entry->failRate),
                 MetricCell(entry->hintUsage), MetricCell(entry->averageAttempts),
                 FlagCell(funnel.ShouldFreezeAsHighPerforming(level))});
  });
}

void CsvExporter::ExportSuggestionsCsv(const Path& path, std::span<const ReplacementSuggestion> suggestions) {
  std::string text =
      "Applied,Cohort,Level,Old Word,New Word,Source,Source Level,Old Difficulty,New Difficulty,Target Difficulty,"
      "Reason\n";
  for (const ReplacementSuggestion& fix : suggestions) {
    // Source levels count from 1, so a lower number means that the word came from no level, and
    // the cell is left empty instead of showing 0. Suggestions that were not applied are listed
    // too, with FALSE in the first column.
    text += Line({FlagCell(fix.applied), fix.cohort, IntCell(fix.level), fix.oldWord, fix.newWord, fix.source,
                  fix.sourceLevel < 1 ? "" : IntCell(fix.sourceLevel), FloatCell(fix.oldDifficulty),
                  FloatCell(fix.newDifficulty), FloatCell(fix.targetDifficulty), fix.reason});
  }
  WriteText(path, text);
}

void CsvExporter::ExportJsonReport(const Path& path, const AnalysisResult& result) {
  Json report = ToJson(result);
  // The time is added after the conversion, so this text form is the one that the report holds
  // under that name.
  report.Set("generatedAt", result.generatedAt.ToString("o"));
  // The report goes through WriteText like the tables, so it also begins with the byte-order mark,
  // which a reader has to step over before parsing the JSON.
  WriteText(path, report.DumpIndented() + "\n");
}

}  // namespace Brackenhold::LevelDesignTool
