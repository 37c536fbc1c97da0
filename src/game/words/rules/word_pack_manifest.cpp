/*
 * Maps a pack file's entry to its JSON names and finds entries by file name.
 */
#include "game/words/rules/word_pack_manifest.h"

#include <algorithm>

#include "engine/core/text.h"

namespace Brackenhold::Game {

void WordPackFile::MapJson(JsonMapper& json) {
  json.Field("name", name);
  json.Field("sha256", sha256);
  json.Field("size", size);
  json.Field("gzip_size", gzipSize);
}

std::string WordPackManifest::PackName(std::string_view language) { return "words." + Text::ToLower(language); }

// The pointer leads into `files`, so it lasts only while that list is unchanged. Of two entries
// with one name, the first is found.
const WordPackFile* WordPackManifest::FindFile(std::string_view name) const {
  if (!files) return nullptr;
  const auto found = std::ranges::find(*files, name, &WordPackFile::name);
  return found == files->end() ? nullptr : &*found;
}

}  // namespace Brackenhold::Game
