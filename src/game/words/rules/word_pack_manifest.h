// The description of one version of a language's word pack.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"

namespace Brackenhold::Game {

struct WordPackMeta {
  int format = 0;
  std::string kind;
  std::string language;

  LURBIN_JSON(format, kind, language)
};

struct WordPackFile {
  std::string name;
  /// The digest and the size of the unpacked bytes.
  std::string sha256;
  std::int64_t size = 0;
  std::int64_t gzipSize = 0;

  void MapJson(JsonMapper& json);
};

struct WordPackManifest {
  static constexpr int Format = 1;
  static constexpr std::string_view WordsKind = "words";

  /// "words.english" for "English".
  static std::string PackName(std::string_view language);

  /// Null when the pack does not list the file.
  const WordPackFile* FindFile(std::string_view name) const;

  std::string pack;
  std::int64_t version = 0;
  // These two are none only when the JSON says null, and such a manifest is refused.
  std::optional<WordPackMeta> meta{WordPackMeta()};
  std::optional<std::vector<WordPackFile>> files{std::in_place};

  LURBIN_JSON(pack, version, meta, files)
};

}  // namespace Brackenhold::Game
