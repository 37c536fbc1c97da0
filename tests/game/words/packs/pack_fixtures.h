// Small word packs for tests.
#pragma once

#include <map>
#include <string>

#include "engine/core/crypto.h"
#include "game/words/packs/word_packs.h"
#include "game/words/word_files.h"
#include "game/words/word_validator_cached.h"

namespace Brackenhold::Game {

using PackFiles = std::map<std::string, std::string>;

inline const std::string kFourLetters = WordFiles::WordsName("English", 4);
inline const std::string kFiveLetters = WordFiles::WordsName("English", 5);
inline const std::string kMeanings = WordFiles::MeaningsName("English");

inline std::string Shipped(const std::string& name) { return Files::Read(WordFiles::ShippedPath(name)); }

// Hash and size are taken from the content given, so the manifest always matches it. Files come
// out in the map's name order, whatever order a test writes them in, and gzip_size keeps its
// default.
inline WordPackManifest ManifestOf(std::int64_t version, const PackFiles& files) {
  WordPackManifest manifest{.pack = "words.english", .version = version, .meta = WordPackMeta{1, "words", "English"}};
  for (const auto& [name, content] : files) manifest.files->push_back({name, Sha256Hex(content), std::ssize(content)});
  return manifest;
}

/// Activates the files without any check.
inline void InstallPack(std::int64_t version, const PackFiles& files) {
  // The bytes are stored before the manifest that lists them is activated, because a pack's file
  // resolves only once its bytes are in the store.
  for (const auto& [name, content] : files) WordPacks::Store()->SaveFile("English", Sha256Hex(content), content);
  WordPacks::Store()->Activate("English", ManifestOf(version, files));
}

inline bool NextLevelAccepts(std::u16string_view word) {
  // This replaces the level's current dictionary as a side effect. The length is that of the word
  // itself, so "QZXVJ" loads the five-letter file.
  WordValidatorCached::LoadLevelWords("English", static_cast<int>(word.size()));
  return WordValidatorCached::IsValidWord(word, "English", static_cast<int>(word.size()));
}

}  // namespace Brackenhold::Game
