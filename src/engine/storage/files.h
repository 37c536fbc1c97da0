// Whole-file reads and writes, and the two folders the app knows: its data and its shipped files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Brackenhold::inline Engine {

using Path = std::filesystem::path;

/// Failures throw `std::filesystem::filesystem_error`, as those of the standard library's file operations do.
namespace Files {

std::string Read(const Path& file);
/// Empty when the file is missing or unreadable.
std::optional<std::string> TryRead(const Path& file);
/// At most the first `count` bytes, such as a header; empty when the file is missing or unreadable.
std::optional<std::string> TryReadStart(const Path& file, std::size_t count);

/// Writes beside the file and renames, so it always holds either all of the old or all of the new bytes.
/// Makes missing folders. The file is readable by its owner only.
void Write(const Path& file, std::string_view bytes);
/// The same through a draft of the caller's name, for a folder that is read whole: a write cut short leaves only that
/// draft, which the reader knows, and the next write starts it anew.
void WriteByDraft(const Path& file, const Path& draft, std::string_view bytes);
/// Makes the file and its folders when they are missing.
void Append(const Path& file, std::string_view bytes);
/// Does nothing when the file is missing.
void Remove(const Path& file);

/// Where this device's saves and downloads live. Main thread only; throws while no folder is set.
const Path& DataFolder();
bool HasDataFolder();
/// Makes the folder when it is missing. It lasts for the run.
void SetDataFolder(const Path& folder);

/// The place of a file that ships with the app, such as "terms/menu.json".
Path Shipped(const Path& name = {});

}  // namespace Files
}  // namespace Brackenhold::inline Engine
