// Reads word databases, journeys and funnel data, each in several layouts. Bad rows become `messages`, never errors.
#pragma once

#include <string>
#include <vector>

#include "engine/storage/files.h"
#include "leveldesign/model/records.h"

namespace Brackenhold::LevelDesignTool {
namespace CsvImporter {

/// A table with a header, or lines of word and count.
std::vector<WordEntry> ImportWordDatabase(const Path& path, std::vector<std::string>& messages);
std::vector<WordEntry> ImportHeaderlessFrequencyDatabase(const Path& path, std::vector<std::string>& messages);

/// A table with a word column, a table with a column for each cohort, or one word a line.
std::vector<CohortData> ImportLevelJourney(const Path& path, std::vector<std::string>& messages);
std::vector<CohortData> ImportPlainTextJourney(const Path& path, std::vector<std::string>& messages);

std::vector<FunnelEntry> ImportFunnelData(const Path& path, std::vector<std::string>& messages);

}  // namespace CsvImporter
}  // namespace Brackenhold::LevelDesignTool
