// Writes the header of an id table. It reads the previous header first, so that an id keeps its number for good.
#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace Brackenhold::PanelIdCodeGenerator {

inline constexpr std::string_view LastAssignedIdMarker = "// last-assigned-id: ";

struct TableNames {
  std::string className = "PanelIds";
  std::string enumName = "PanelName";
  std::string namespaceName = "Brackenhold::Ui";
};

struct AssignedIds {
  std::map<std::string, int> numbers;
  /// The highest number ever given out, also to an id that has been removed since.
  int lastAssignedId = -1;
};

std::string ConvertToValidIdentifier(std::string panelId);
AssignedIds ReadAssignedIds(const std::string& previousCode);

/// Empty ids are skipped; of several ids with one member name, the first is kept.
std::string GeneratePanelIdsClassWithEnum(std::span<const std::string> panelIds, const std::string& previousCode,
                                          const TableNames& names);

/// Throws when the file cannot be read or written, and leaves it as it was.
void GenerateToFile(std::span<const std::string> panelIds, const std::filesystem::path& outputPath,
                    const TableNames& names);

/// The same for a list file with one id to a line.
void GeneratePanelIdsClassWithEnumToFile(const std::filesystem::path& idList, const std::filesystem::path& outputPath,
                                         const TableNames& names);

}  // namespace Brackenhold::PanelIdCodeGenerator
