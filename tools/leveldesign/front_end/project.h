// All that one run of the tool reads. It is read and checked whole before any report is written.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <vector>

#include "engine/storage/files.h"
#include "leveldesign/model/settings.h"

namespace Brackenhold::LevelDesignTool {

/// Input that the tool cannot use. The message is for the designer.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ProjectPaths {
  Path journey;
  // These three may be empty.
  Path words;
  Path funnel;
  Path settings;
};

struct Project {
  ToolSettings settings;
  std::vector<WordEntry> words;
  std::vector<CohortData> cohorts;
  std::vector<FunnelEntry> funnel;

  /// Without a settings folder the defaults hold. The importers' remarks go to `notes`. Throws `InputError`.
  static Project Load(const ProjectPaths& paths, std::ostream& notes);
};

template <class Asset>
Path AssetFile(const Path& folder) {
  return folder / (std::string(Asset::kFileName) + ".json");
}

template <class Asset>
void WriteAsset(const Path& file, const Asset& asset) {
  Files::Write(file, ToJsonText(asset, {.enumsByName = true, .indented = true}) + "\n");
}

/// Prints the first few, and how many more there are.
void PrintNotes(const std::vector<std::string>& messages, std::ostream& notes);

}  // namespace Brackenhold::LevelDesignTool
