/*
 * Loads the settings, words, journey and funnel data of a run into one Project. JSON files are
 * read as assets, other files go through the CSV importers, and input that cannot be used ends in
 * an InputError that names the problem. Remarks that do not stop the run are printed as notes.
 */
#include "leveldesign/front_end/project.h"

#include <ostream>

#include "engine/core/format.h"
#include "leveldesign/files/csv_importer.h"

namespace Brackenhold::LevelDesignTool {
namespace {

template <class Asset>
Asset ReadAsset(const Path& file) {
  const auto text = Files::TryRead(file);
  if (!text) throw InputError(Format("Cannot read {0}.", file.string()));
  try {
    return FromJsonText<Asset>(*text);
  } catch (const JsonError& error) {
    throw InputError(Format("{0} is no {1} file: {2}", file.string(), Asset::kFileName, error.what()));
  }
}

ToolSettings ReadSettings(const Path& folder, std::ostream& notes) {
  if (folder.empty()) return ToolSettings::Defaults();
  if (!is_directory(folder)) throw InputError(Format("Settings folder does not exist: {0}", folder.string()));
  ToolSettings settings;
  settings.ForEach([&]<class Asset>(std::optional<Asset>& asset) {
    const Path file = AssetFile<Asset>(folder);
    // A file absent from a given folder leaves its settings empty; the defaults are not put in its
    // place.
    if (exists(file)) {
      asset = ReadAsset<Asset>(file);
    } else {
      PrintNotes({Format("There is no {0}; going on without it.", file.string())}, notes);
    }
  });
  return settings;
}

template <class Record>
std::vector<Record> Import(const Path& file, std::vector<Record> (*import)(const Path&, std::vector<std::string>&),
                           std::string_view what, std::ostream& notes) {
  // An unreadable file passes as empty text, so that the importer can remark on it before the
  // error below.
  const std::string bytes = Files::TryRead(file).value_or("");
  // A zero byte is valid UTF-8, so it needs its own test. It is typical of UTF-16 text, where
  // plain Latin letters carry one each.
  if (bytes.find('\0') != std::string::npos || !Text::IsValidUtf8(bytes)) {
    throw InputError(Format("{0} is not UTF-8 text. Save it as \"CSV UTF-8\".", file.string()));
  }
  std::vector<std::string> messages;
  std::vector<Record> records = import(file, messages);
  // Printed before the check for an empty result, since the notes may explain why nothing was
  // found.
  PrintNotes(messages, notes);
  if (records.empty()) throw InputError(Format("Found no {0} in {1}.", what, file.string()));
  return records;
}

bool IsAssetFile(const Path& file) { return file.extension() == ".json"; }

}  // namespace

Project Project::Load(const ProjectPaths& paths, std::ostream& notes) {
  Project project{.settings = ReadSettings(paths.settings, notes)};
  if (!paths.words.empty()) {
    project.words = IsAssetFile(paths.words) ? ReadAsset<WordDatabaseAsset>(paths.words).words
                                             : Import(paths.words, CsvImporter::ImportWordDatabase, "words", notes);
  }
  project.cohorts = IsAssetFile(paths.journey)
                        ? ReadAsset<LevelJourneyAsset>(paths.journey).cohorts
                        : Import(paths.journey, CsvImporter::ImportLevelJourney, "levels", notes);
  // Import has already refused an empty result, so this matters for a journey read from JSON.
  if (project.cohorts.empty()) throw InputError("No level cohorts loaded.");
  if (!paths.funnel.empty()) project.funnel = Import(paths.funnel, CsvImporter::ImportFunnelData, "funnel rows", notes);
  return project;
}

// With 13 messages it prints 10 and then says that there are 3 more.
void PrintNotes(const std::vector<std::string>& messages, std::ostream& notes) {
  constexpr std::size_t kMostNotes = 10;
  for (std::size_t index = 0; index < std::min(messages.size(), kMostNotes); ++index) {
    notes << "note: " << messages[index] << "\n";
  }
  if (messages.size() > kMostNotes) notes << "note: ... and " << messages.size() - kMostNotes << " more.\n";
}

}  // namespace Brackenhold::LevelDesignTool
