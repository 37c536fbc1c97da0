/*
 * Turns one language's gathered words into files: a dictionary for each playable length, the
 * meanings, and a manifest that lists them. FindProblems runs before the first write, so unfit
 * words leave the folder untouched. The manifest goes last, because each file written before it
 * adds its own entry.
 */
#include "word_data/word_pack_writer.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/crypto.h"
#include "engine/core/gzip.h"
#include "engine/core/text.h"
#include "game/words/rules/word_file_names.h"
#include "game/words/rules/word_pack_manifest.h"

namespace Brackenhold::WordData {
namespace {

namespace WordFiles = Game::WordFiles;
using Game::WordPackManifest;

/// When a release takes in the words of a published pack, raise this to that pack's version.
constexpr int kShippedVersion = 1;

std::string DictionaryText(const LanguageWords& words, int length) {
  std::vector<std::u16string_view> sorted;
  for (const std::u16string& word : words.dictionary) {
    if (std::ssize(word) == length) sorted.push_back(word);
  }
  // The set's order is unspecified; sorting makes the same words give the same bytes, and so the
  // same hash in the manifest.
  std::ranges::sort(sorted);
  std::u16string text;
  for (const std::u16string_view word : sorted) text.append(word).push_back(u'\n');
  return Text::ToUtf8(text);
}

std::string MeaningsText(const LanguageWords& words) {
  std::string text;
  // The map yields keys in order. An empty spelling still keeps its column, leaving two tabs in a
  // row before the text.
  for (const auto& [key, meaning] : words.meanings)
    text += fmt::format("{}\t{}\t{}\n", key, meaning.spelling, meaning.text);
  return text;
}

}  // namespace

void WriteWordPack(const LanguageWords& words, const Path& folder) {
  if (const auto problems = FindProblems(words); !problems.empty()) {
    throw std::runtime_error("The words are not fit to ship.\n" + Text::Join(problems, "\n"));
  }

  WordPackManifest manifest{
      .pack = WordPackManifest::PackName(words.language),
      .version = kShippedVersion,
      .meta = Game::WordPackMeta{WordPackManifest::Format, std::string(WordPackManifest::WordsKind), words.language}};
  const auto write = [&](const std::string& name, const std::string& text) {
    Files::Write(folder / name, text);
    // The hash and first size describe the UTF-8 bytes as written; the text is gzipped only to
    // measure its compressed size.
    manifest.files->push_back({name, Sha256Hex(text), std::ssize(text), std::ssize(Gzip(text))});
  };
  for (int length = WordFiles::kShortestWord; length <= WordFiles::kLongestWord; ++length) {
    write(WordFiles::WordsName(words.language, length), DictionaryText(words, length));
  }
  write(WordFiles::MeaningsName(words.language), MeaningsText(words));
  Files::Write(folder / WordFiles::ManifestName(words.language), ToJsonText(manifest, {.indented = true}));
}

}  // namespace Brackenhold::WordData
