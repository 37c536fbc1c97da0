// The short meanings shown with an answer. A language's file is read once, off the main thread, and again only when a
// word pack replaces it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/task.h"

namespace Brackenhold::Game::WordMeanings {

struct Entry {
  /// The word as it is displayed; empty when the normalised form will do.
  std::string Spelling;
  std::string Meaning;

  bool operator==(const Entry&) const = default;
};

/// By normalised word.
using Entries = std::unordered_map<std::string, Entry>;

/// `word` may be in any spelling.
Task<std::optional<Entry>> Find(std::string language, std::u16string word);
/// Never fails: a file that cannot be read has no entries.
Task<Entries> Load(std::string language);
/// Skips malformed lines. Of two lines with one key the later wins.
Entries Parse(std::string_view content);

}  // namespace Brackenhold::Game::WordMeanings
