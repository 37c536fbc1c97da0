/*
 * Looks up a word's meaning in a table per language that is filled on demand. Find compares the
 * path a table came from with the one in force now, has Load read the file and Parse it on a
 * worker when they differ, then searches by the normalised word in UTF-8.
 */
#include "game/words/word_meanings.h"

#include <map>

#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/core/workers.h"
#include "foundation/logging/my_debug.h"
#include "game/words/rules/word_file_format.h"
#include "game/words/rules/word_normalize_util.h"
#include "game/words/word_files.h"

namespace Brackenhold::Game::WordMeanings {
namespace {

struct LoadedFile {
  Path source;
  Entries entries;
};
PerRun<std::map<std::string, LoadedFile>> loaded;

}  // namespace

Task<std::optional<Entry>> Find(std::string language, std::u16string word) {
  if (language.empty() || word.empty()) co_return std::nullopt;
  const Path source = WordFiles::SourceOf(language, WordFiles::MeaningsName(language));
  LoadedFile& file = (*loaded)[language];
  // A new entry has an empty source, so the first lookup loads. A failed load is kept too, as no
  // entries under this source, and is not tried again until the source changes. The reference
  // outlives the wait because a std::map does not move its entries when other languages are added.
  if (file.source != source) file = {source, co_await Load(language)};

  const auto found = file.entries.find(Text::ToUtf8(WordNormalizeUtil::NormalizeStringAllLanguages(word, language)));
  if (found == file.entries.end()) co_return std::nullopt;
  co_return found->second;
}

Task<Entries> Load(std::string language) {
  try {
    std::optional<std::string> content = co_await WordFiles::ReadAsync(language, WordFiles::MeaningsName(language));
    if (content) co_return co_await RunOnWorker([text = std::move(*content)] { return Parse(text); });
  } catch (const std::exception& error) {
    MyDebug::LogWarning("[WordMeanings] Could not read the {} meanings: {}", language, error.what());
  }
  co_return Entries();
}

Entries Parse(std::string_view content) {
  Entries entries;
  for (const std::string_view line : WordFiles::NonEmptyLines(content)) {
    if (const auto fields = WordFiles::ParseMeaningLine(line)) {
      entries[std::string(fields->key)] = {std::string(fields->spelling), std::string(fields->meaning)};
    }
  }
  return entries;
}

}  // namespace Brackenhold::Game::WordMeanings
