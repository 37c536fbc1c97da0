/*
 * Turns CSV and plain-text files into word entries, cohorts of levels and funnel entries.
 * ImportWordDatabase and ImportLevelJourney judge the layout by the first line that is not blank
 * and hand files without a header to their simpler siblings; tables go through ReadTable and are
 * then read row by row, with several accepted names for a column. Many missing numbers travel as
 * negative values, which the derived values test for before use. Word frequencies are relative to
 * the largest count in the file, so a word import has to see the whole file before it can finish
 * any entry that relies on counts.
 */
#include "leveldesign/files/csv_importer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/format.h"
#include "leveldesign/files/csv.h"
#include "leveldesign/scoring/word_normalizer.h"

namespace Brackenhold::LevelDesignTool {
namespace {

using namespace Csv;
using Messages = std::vector<std::string>;

/// The header is row 1.
constexpr int kFirstDataRow = 2;

std::string WordOf(const Row& row) { return row.Get({"word", "current word", "new word"}); }

std::string CohortOf(const Row& row) { return row.Get({"cohort", "variant", "group"}); }

// Compares in normalized form, so that the layout checks below do not take the header of a real
// table for data.
bool IsKnownHeader(std::string_view value) {
  constexpr std::string_view kHeaders[] = {"word", "level", "step", "cohort", "current word", "new word"};
  return std::ranges::count(kHeaders, NormalizeHeader(value)) > 0;
}

// An unreadable file looks the same as an empty one here. A caller that must tell them apart uses
// ReadLines itself, as ImportPlainTextJourney does.
std::vector<std::string> LinesOrNone(const Path& path) { return ReadLines(path).value_or(std::vector<std::string>()); }

std::string FirstNonEmptyLine(const Path& path) {
  const std::vector<std::string> lines = LinesOrNone(path);
  const auto line = std::ranges::find_if_not(lines, Text::IsBlank);
  return line == lines.end() ? "" : *line;
}

// A first line of apple,1500 passes: two cells, the first no known header, the second a number.
// The header word,count fails on both of the latter. What counts is whether the second cell
// parses, so a count of 0 passes too.
bool LooksLikeHeaderlessFrequencyDatabase(const Path& path) {
  const auto cells = ParseLine(FirstNonEmptyLine(path));
  return cells.size() >= 2 && !IsKnownHeader(cells[0]) && TryParseFloat(cells[1]);
}

bool LooksLikePlainTextJourney(const Path& path) {
  const std::string line = FirstNonEmptyLine(path);
  // With no text to judge by, the path goes on to ReadTable, even for a .txt file.
  if (line.empty()) return false;
  const auto cells = ParseLine(line);
  // The .txt extension decides by itself. Otherwise a single cell such as apple means plain text,
  // while the single cell level is a header and means a table.
  return Text::ToLower(path.extension().string()) == ".txt" || (cells.size() == 1 && !IsKnownHeader(cells[0]));
}

/// Takes the words of one file, and reports those that are empty or come twice.
class WordCollector {
 public:
  explicit WordCollector(Messages& messages) : _messages(messages) {}

  void SkipEmpty(int row) { _messages.push_back(Format("Word database row {0} has an empty word.", row)); }

  void Add(WordEntry entry) {
    if (!_seen.insert(entry.normalizedWord).second) {
      _messages.push_back(
          Format("Duplicate normalized word in database: {0} -> {1}", entry.word, entry.normalizedWord));
    }
    // A duplicate is reported but still kept, so several entries may share one normalized form.
    // The move has to come last, because the set and the message read the entry.
    words.push_back(std::move(entry));
  }

  // Open to the importers, which may revise the entries after the last one is in and then move the
  // list out.
  std::vector<WordEntry> words;

 private:
  Messages& _messages;
  std::unordered_set<std::string> _seen;
};

// Maps 0 to 0 and the largest count to 1, on a log scale: with a largest count of 999, a count of
// 9 gives log 10 / log 1000, about 0.33. The largest count must be above 0, or the divisor is log
// 1 = 0; both callers see to that.
float LogShare(float count, float largest) { return std::log(count + 1) / std::log(largest + 1); }

// A frequency of 0.25 gives a rarity of 0.75; an unknown, negative frequency gives -1 and not a
// rarity above 1.
float RarityOf(float frequency) { return frequency >= 0 ? 1 - frequency : -1; }

float PercentileOf(const Row& row) { return ParseFloat(row.Get({"frequency percentile", "percentile"})); }

// The plain frequency column is only used when the count columns are empty, since it may hold a
// fraction instead. Every negative result becomes -1, for unknown.
float ParseRawFrequency(const Row& row) {
  const float count = ParseFloat(FirstNonEmpty(
      {row.Get({"count", "frequency count", "raw frequency", "raw frequency count"}), row.Get({"frequency"})}));
  return count < 0 ? -1 : count;
}

// Gives 0 when no row has a count, which turns off the log scale in ParseNormalizedFrequency.
float FindMaxRawFrequency(const std::vector<Row>& rows) {
  float largest = 0;
  for (const Row& row : rows) largest = std::max(largest, ParseRawFrequency(row));
  return largest;
}

// Tries the sources from the most to the least direct: a stated fraction, a plain frequency that
// is a fraction, the log share of the count, and last the percentile. Gives -1 when none is
// usable.
float ParseNormalizedFrequency(const Row& row, float raw, float largest) {
  const auto isFraction = [](float value) { return value >= 0 && value <= 1; };
  const float stated = ParseFloat(row.Get({"normalized frequency", "frequency score", "frequency01", "frequency 0-1"}));
  if (isFraction(stated)) return stated;
  // The largest value of the whole table tells fractions from counts. Where it is 5000, a
  // frequency of 1 is a count and falls through to the log share, about 0.08, instead of being
  // read as the top score.
  if (const float plain = ParseFloat(row.Get({"frequency"})); largest <= 1 && isFraction(plain)) return plain;
  if (raw >= 0 && largest > 0) return LogShare(raw, largest);
  const float percentile = PercentileOf(row);
  // Low percentiles mean frequent words. Values above 1 are taken as percent: 5 becomes 0.05 and
  // gives 0.95, and 250 is capped at 1 and gives 0. A value of exactly 1 counts as the whole, so
  // it gives 0 too.
  return percentile < 0 ? -1 : 1 - std::min(1.0f, percentile > 1 ? percentile / 100 : percentile);
}

// Looks for the marks inside the text, so Rejected and banned match as well.
bool IsRejectedCandidateStatus(std::string_view status) {
  return std::ranges::any_of(Names{"reject", "ban", "exclude", "not candidate"},
                             [status](std::string_view mark) { return Text::ContainsIgnoreCase(status, mark); });
}

WordEntry ReadWord(const Row& row, int position, float largestFrequency) {
  const std::string word = Text::Trim(WordOf(row));
  // A stated normalized form is normalized again, so that it compares equal to forms made from the
  // word itself.
  std::string normalized = WordNormalizer::Normalize(row.Get({"normalized form", "normalized", "normalized word"}));
  if (normalized.empty()) normalized = WordNormalizer::Normalize(word);
  const float rawFrequency = ParseRawFrequency(row);
  const float frequency = ParseNormalizedFrequency(row, rawFrequency, largestFrequency);
  const std::string category = FirstNonEmpty({row.Get({"word category"}), row.Get({"category"})});
  const std::string status = row.Get({"candidate status", "status"});
  // Columns that are absent fall back to what can be derived: length and unique letters from the
  // normalized form, rank from the place in the table, rarity from the frequency. One category
  // value fills both category fields, and a rejecting status bans a word even if the banned column
  // says no.
  return {
      .word = word,
      .normalizedWord = normalized,
      .length = ParseInt(row.Get({"length"}), WordNormalizer::CountCharacters(normalized)),
      .sourceRank = ParseInt(row.Get({"rank", "source rank"}), position + 1),
      .rawFrequencyCount = rawFrequency,
      .frequency = frequency,
      .frequencyPercentile = PercentileOf(row),
      .rarity = ParseFloat(row.Get({"rarity"}), RarityOf(frequency)),
      .category = category,
      .wordCategory = category,
      .wordSubcategory = row.Get({"word subcategory", "subcategory"}),
      .categoryConfidence = row.Get({"category confidence"}),
      .frequencyTier = row.Get({"frequency tier", "frequency category", "tier"}),
      .rawFrequencyBand = row.Get({"raw frequency band", "frequency band"}),
      .lengthBucket = row.Get({"length bucket"}),
      .firstLetter = row.Get({"first letter"}),
      .lastLetter = row.Get({"last letter"}),
      .uniqueLetters = ParseInt(row.Get({"unique letters", "unique letter count"}),
                                WordNormalizer::CountUniqueCharacters(normalized)),
      .repeatCount = ParseInt(row.Get({"repeat count"}), -1),
      .repeatCategory = row.Get({"repeat category"}),
      .letterPattern = row.Get({"letter pattern"}),
      .persianSpecificLetters = row.Get({"persian-specific letters", "persian specific letters"}),
      .normalizedDuplicateCount = ParseInt(row.Get({"normalized duplicate count"}), -1),
      .normalizedDuplicateFlag = ParseBool(row.Get({"normalized duplicate flag"}), false),
      .candidateStatus = status,
      .difficultyBand = row.Get({"difficulty band"}),
      .wobbleScore = ParseFloat(row.Get({"wobble score"})),
      .allowedInOnboarding = ParseBool(row.Get({"allowed in onboarding", "onboarding", "allowedonboarding"}), true),
      .banned = ParseBool(row.Get({"banned", "ban"}), false) || IsRejectedCandidateStatus(status),
      .confusingSpelling = ParseBool(row.Get({"confusing spelling", "confusing", "ambiguous"}), false),
      .customDifficultyScore = ParseFloat(row.Get({"custom difficulty score", "difficulty", "manual score"})),
      .language = row.Get({"language", "lang"}),
      .tags = SplitTags(row.Get({"tags", "tag"})),
  };
}

constexpr std::string_view kCohortPrefix = "cohort";

// The bare cohort column is left out, because it names the cohort of a row instead of holding
// words.
bool IsCohortColumn(const std::pair<std::string, std::string>& cell) {
  return cell.first.starts_with(kCohortPrefix) && cell.first != kCohortPrefix;
}

// Turns cohort b into b. Only for headers that passed IsCohortColumn, as substr throws on one
// shorter than the prefix.
std::string CleanCohortColumnName(std::string_view header) { return Text::Trim(header.substr(kCohortPrefix.size())); }

// Cohorts are matched without regard to case and stand in the order they first appear; the first
// spelling names the cohort. The level comes by value, so a caller can add one template to several
// cohorts.
void AddLevel(std::vector<CohortData>& cohorts, const std::string& cohortName, std::string_view word,
              LevelEntry level) {
  level.cohort = Text::IsBlank(cohortName) ? "A" : cohortName;
  level.SetWord(Text::Trim(CleanCell(word)));
  auto cohort = std::ranges::find_if(
      cohorts, [&](const CohortData& known) { return Text::EqualsIgnoreCase(known.cohortName, level.cohort); });
  // Inserting may move the whole vector, so the iterator is renewed from the result before it is
  // used.
  if (cohort == cohorts.end()) cohort = cohorts.insert(cohort, {.cohortName = level.cohort});
  cohort->levels.push_back(std::move(level));
}

// Reads the known metrics first, then fills gaps from related columns. The order matters, since
// later fallbacks read rates that earlier ones may just have filled.
FunnelEntry ReadFunnel(const Row& row, int level) {
  FunnelEntry entry{.level = level, .cohort = CohortOf(row), .stepDetails = row.Get({"step details", "stepdetails"})};
  for (const FunnelMetric& metric : kFunnelMetrics) {
    const std::string cell = row.Get({metric.name, metric.joinedName});
    entry.*metric.field = metric.isRate ? ParseRate(cell) : ParseFloat(cell);
  }
  // Only a negative rate is replaced, so a measured 0 stays.
  const auto fallBack = [](float& rate, float other) {
    if (rate < 0) rate = other;
  };
  fallBack(entry.completeStartRate, ParseRate(row.Get({"complete/start", "completestart", "complete start"})));
  fallBack(entry.failCompleteRate, ParseRate(row.Get({"fail/complete", "failcomplete", "fail complete"})));
  // The first known rate wins: with step completion at -1, complete/start at 0.8 and total
  // completion at 0.5, the completion rate becomes 0.8.
  for (const float other : {entry.stepCompletion, entry.completeStartRate, entry.totalCompletion}) {
    fallBack(entry.completionRate, other);
  }
  fallBack(entry.failRate, entry.failCompleteRate);
  fallBack(entry.churnRate, ParseRate(row.Get({"churn"})));
  // Takes in all numeric cells, those of known metrics too, so that GetMetric can also find
  // columns this tool has no field for.
  for (const auto& [header, cell] : row.cells) {
    if (const auto number = TryParseFloat(cell)) entry.customMetrics.emplace(header, *number);
  }
  return entry;
}

}  // namespace

std::vector<WordEntry> CsvImporter::ImportWordDatabase(const Path& path, Messages& messages) {
  if (LooksLikeHeaderlessFrequencyDatabase(path)) return ImportHeaderlessFrequencyDatabase(path, messages);
  const std::vector<Row> rows = ReadTable(path, messages);
  // Needed before any row is read, because each row's share depends on the largest count of all.
  const float largestFrequency = FindMaxRawFrequency(rows);
  WordCollector collector(messages);
  for (int position = 0; position < std::ssize(rows); ++position) {
    if (Text::IsBlank(WordOf(rows[position]))) {
      collector.SkipEmpty(position + kFirstDataRow);
    } else {
      collector.Add(ReadWord(rows[position], position, largestFrequency));
    }
  }
  // The list is a member of a local object, so without the explicit move it would be copied.
  return std::move(collector.words);
}

std::vector<WordEntry> CsvImporter::ImportHeaderlessFrequencyDatabase(const Path& path, Messages& messages) {
  constexpr int kLongestOnboardingWord = 5;
  WordCollector collector(messages);
  float largest = 0;
  int lineNumber = 0;
  for (const std::string& line : LinesOrNone(path)) {
    // Blank lines count as well, which keeps messages and source ranks in step with the lines of
    // the file.
    ++lineNumber;
    if (Text::IsBlank(line)) continue;
    const auto cells = ParseLine(line);
    WordEntry entry = WordEntry::Of(CleanCell(cells[0]));
    if (Text::IsBlank(entry.word)) {
      collector.SkipEmpty(lineNumber);
      continue;
    }
    entry.language = "fa";
    entry.sourceRank = lineNumber;
    entry.rawFrequencyCount = cells.size() > 1 ? ParseFloat(cells[1], 0) : 0;
    entry.allowedInOnboarding = entry.length <= kLongestOnboardingWord;
    entry.tags = {"full-db"};
    largest = std::max(largest, entry.rawFrequencyCount);
    collector.Add(std::move(entry));
  }
  // The largest count is only known now. A word without a positive count keeps the frequency its
  // entry started with, and its rarity follows from that.
  for (WordEntry& entry : collector.words) {
    if (entry.rawFrequencyCount > 0) entry.frequency = LogShare(entry.rawFrequencyCount, largest);
    entry.rarity = RarityOf(entry.frequency);
  }
  messages.push_back(Format("Imported {0} words from headerless frequency database.", collector.words.size()));
  return std::move(collector.words);
}

std::vector<CohortData> CsvImporter::ImportLevelJourney(const Path& path, Messages& messages) {
  if (LooksLikePlainTextJourney(path)) return ImportPlainTextJourney(path, messages);
  const std::vector<Row> rows = ReadTable(path, messages);
  std::vector<CohortData> cohorts;
  for (int position = 0; position < std::ssize(rows); ++position) {
    const Row& row = rows[position];
    // Everything of the level but its word and cohort, which AddLevel sets for each copy.
    const LevelEntry level{.level = ParseInt(row.Get({"level", "level number", "index"}), position + 1),
                           .notes = row.Get({"notes", "note"}),
                           .frozen = ParseBool(row.Get({"lock", "locked", "frozen", "freeze"}), false),
                           .tags = SplitTags(row.Get({"tags", "tag"}))};
    if (std::ranges::any_of(row.cells, IsCohortColumn)) {
      for (const auto& cell : row.cells) {
        // A blank cell means that this cohort has no word at this level, and is passed over
        // without a message.
        if (!IsCohortColumn(cell) || Text::IsBlank(cell.second)) continue;
        AddLevel(cohorts, CleanCohortColumnName(cell.first), cell.second, level);
      }
    } else if (Text::IsBlank(WordOf(row))) {
      messages.push_back(Format("Level journey row {0} has no word column value.", position + kFirstDataRow));
    } else {
      AddLevel(cohorts, CohortOf(row), WordOf(row), level);
    }
  }
  // Rows may come in any order. Levels with the same number keep their order in the file.
  for (CohortData& cohort : cohorts) cohort.SortLevels();
  return cohorts;
}

std::vector<CohortData> CsvImporter::ImportPlainTextJourney(const Path& path, Messages& messages) {
  const auto lines = ReadLines(path);
  if (!lines) {
    messages.push_back("Journey file does not exist: " + path.string());
    return {};
  }
  std::vector<CohortData> cohorts;
  int lineNumber = 0;
  int levels = 0;
  for (const std::string& line : *lines) {
    ++lineNumber;
    if (Text::IsBlank(CleanCell(line))) continue;
    AddLevel(cohorts, "A", line,
             {.level = ++levels, .notes = Format("Imported from journeyLevels.txt line {0}", lineNumber)});
  }
  messages.push_back(Format("Imported {0} levels from plain-text journey.", levels));
  return cohorts;
}

std::vector<FunnelEntry> CsvImporter::ImportFunnelData(const Path& path, Messages& messages) {
  const std::vector<Row> rows = ReadTable(path, messages);
  std::vector<FunnelEntry> entries;
  for (int position = 0; position < std::ssize(rows); ++position) {
    // The fallback of -1 marks a missing or unreadable number; level 0 is accepted.
    const int level = ParseInt(rows[position].Get({"level", "level number", "index", "step"}), -1);
    if (level < 0) {
      messages.push_back(Format("Funnel row {0} is missing a valid Level value.", position + kFirstDataRow));
    } else {
      entries.push_back(ReadFunnel(rows[position], level));
    }
  }
  return entries;
}

}  // namespace Brackenhold::LevelDesignTool
