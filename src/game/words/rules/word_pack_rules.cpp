/*
 * Decides whether a word pack's manifest and files can be used, stopping at the first broken rule
 * and returning its text. `CheckManifest` judges the listing alone. `Check` takes one file's
 * content, splits it into lines and picks the dictionary or the meanings rules by the file's name.
 * The only lasting state is the patterns, each built on first use.
 */
#include "game/words/rules/word_pack_rules.h"

#include <fmt/format.h>

#include <unordered_set>

#include "engine/core/regex.h"
#include "engine/core/text.h"
#include "game/words/rules/word_file_format.h"
#include "game/words/rules/word_file_names.h"
#include "game/words/rules/word_normalize_util.h"

namespace Brackenhold::Game::WordPackRules {
namespace {

/// The word length that the name stands for, if it is one of the language's dictionaries.
std::optional<int> DictionaryLength(std::string_view language, std::string_view name) {
  // Compares with generated names: "words_by_language_length/English_5.txt" gives 5 for English
  // and none for Persian.
  for (int length = WordFiles::kShortestWord; length <= WordFiles::kLongestWord; ++length) {
    if (name == WordFiles::WordsName(language, length)) return length;
  }
  return std::nullopt;
}

const Regex& WordsName() {
  // The digits must match `kShortestWord` and `kLongestWord`. A name accepted here but outside
  // those limits would get no length, and `Check` would read the file as meanings. The
  // letters-only language keeps slashes and dots out of that part.
  static const Regex pattern(R"(^words_by_language_length/(?<language>[A-Za-z]+)_(?<length>[2-9])\.txt$)");
  return pattern;
}

const Regex& MeaningsName() {
  static const Regex pattern(R"(^word_meanings/(?<language>[A-Za-z]+)\.txt$)");
  return pattern;
}

Problem CheckMeta(std::string_view language, const std::optional<WordPackMeta>& meta) {
  // The same layout as the message below, with its three values blank.
  if (!meta) return "format   ";
  const bool fits = meta->format == WordPackManifest::Format && meta->kind == WordPackManifest::WordsKind &&
                    meta->language == language;
  if (!fits) return fmt::format("format {} {} {}", meta->format, meta->kind, meta->language);
  return std::nullopt;
}

Problem CheckEntry(std::string_view language, const WordPackFile& file) {
  static const Regex kSha256Hex("^[0-9a-f]{64}$");
  if (!IsKnownName(language, file.name)) return "unknown file " + file.name;
  if (!kSha256Hex.Matches(file.sha256)) return file.name + " has no checksum";
  // Both ends are allowed: 1 byte passes, and so does exactly `MaxFileBytes`.
  if (file.size < 1 || file.size > MaxFileBytes) return file.name + " has no size";
  return std::nullopt;
}

}  // namespace

bool IsKnownName(std::string_view language, std::string_view name) {
  for (const Regex* pattern : {&WordsName(), &MeaningsName()}) {
    if (!pattern->Matches(name)) continue;
    // The patterns accept a name for any language, so the captured one is compared too, case
    // included. It must stay the first group in both patterns.
    if (const auto groups = pattern->Find(name); groups && groups->at(1) == language) return true;
  }
  return false;
}

bool IsDictionary(std::string_view name) { return WordsName().Matches(name); }

Problem CheckManifest(std::string_view language, std::string_view pack, const WordPackManifest& manifest) {
  if (manifest.pack != pack) return "it is " + manifest.pack;
  if (Problem problem = CheckMeta(language, manifest.meta)) return problem;
  if (!manifest.files || manifest.files->size() > MaxFiles) return "no files, or too many";
  std::unordered_set<std::string_view> names;
  for (const WordPackFile& file : *manifest.files) {
    if (Problem problem = CheckEntry(language, file)) return problem;
    names.insert(file.name);
  }
  // The set keeps each name once, so three entries with two different names give 2 against 3.
  if (names.size() != manifest.files->size()) return "a file is listed twice";
  return std::nullopt;
}

Problem Check(std::string_view language, std::string_view name, std::string_view content,
              const std::vector<std::string>& answers) {
  if (!IsKnownName(language, name)) return fmt::format("{} is not a {} word file", name, language);
  // Tested before the split, because the mark would otherwise count as part of the first line.
  if (content.starts_with(WordFiles::kByteOrderMark)) return "starts with a BOM";
  const Lines lines = WordFiles::NonEmptyLines(content);
  const std::optional<int> length = DictionaryLength(language, name);
  return length ? CheckDictionary(language, *length, lines, answers) : CheckMeanings(lines);
}

Problem CheckDictionary(std::string_view language, int length, const Lines& lines,
                        const std::vector<std::string>& answers) {
  // Blank lines are already gone, so they do not help a file to reach the minimum.
  if (lines.size() < MinimumWords) return fmt::format("only {} words", lines.size());
  std::unordered_set<std::string_view> words;
  for (const std::string_view line : lines) {
    // Length is in UTF-16 units, not bytes: a Persian word of five letters counts 5, though it
    // fills ten bytes.
    if (Text::Utf16Length(line) != length) return fmt::format("«{}» is not {} letters", line, length);
    // A word must be its own normalised form, so "salt" is refused for English. This also lets the
    // duplicate test below compare plain text.
    if (WordNormalizeUtil::NormalizeStringAllLanguages(line, language) != line) {
      return fmt::format("«{}» is not normalized", line);
    }
    if (!words.insert(line).second) return fmt::format("«{}» is listed twice", line);
  }
  for (const std::string& answer : answers) {
    // Answers of other lengths belong to other dictionaries and are passed over.
    if (Text::Utf16Length(answer) == length && !words.contains(answer)) {
      return fmt::format("drops the answer «{}»", answer);
    }
  }
  return std::nullopt;
}

Problem CheckMeanings(const Lines& lines) {
  if (lines.empty()) return "no meanings";
  std::unordered_set<std::string_view> keys;
  for (const std::string_view line : lines) {
    const auto fields = WordFiles::ParseMeaningLine(line);
    if (!fields) return fmt::format("«{}» is not key, spelling and meaning", line);
    // Only keys must be unique; two keys may share a spelling or a meaning.
    if (!keys.insert(fields->key).second) return fmt::format("«{}» is listed twice", fields->key);
  }
  return std::nullopt;
}

}  // namespace Brackenhold::Game::WordPackRules
