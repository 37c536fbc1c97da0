// Reads the word files: the active word pack's copy when there is one, else the one that came with the app.
// A file that cannot be read is logged and gives none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/task.h"
#include "engine/storage/files.h"
#include "game/words/rules/word_file_names.h"  // IWYU pragma: export

namespace Brackenhold::Game::WordFiles {

Path ShippedPath(std::string_view name);
/// Where the file is read from now. It changes when a pack that replaces the file is activated.
Path SourceOf(std::string_view language, std::string_view name);

std::optional<std::string> Read(std::string_view language, std::string_view name);
Task<std::optional<std::string>> ReadAsync(std::string language, std::string name);

std::optional<std::string> ReadShipped(std::string_view name);
Task<std::optional<std::string>> ReadShippedAsync(std::string name);

}  // namespace Brackenhold::Game::WordFiles
