// The relative names of the word files. A name means the same file in the app's own folder and in a word pack.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace Brackenhold::Game::WordFiles {

inline constexpr int kShortestWord = 2;
inline constexpr int kLongestWord = 9;

/// One normalised word on each line.
inline std::string WordsName(std::string_view language, int length) {
  return fmt::format("words_by_language_length/{}_{}.txt", language, length);
}

/// On each line a normalised word, its display spelling (may be empty) and its meaning, with tabs between.
inline std::string MeaningsName(std::string_view language) { return fmt::format("word_meanings/{}.txt", language); }

inline std::string ManifestName(std::string_view language) { return fmt::format("word_packs/{}.json", language); }

}  // namespace Brackenhold::Game::WordFiles
