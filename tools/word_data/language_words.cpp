/*
 * Collects one language's words and checks that the lists agree. The Add and Read methods fill a
 * LanguageWords, whose `language` must be set first, since it picks the alphabet, the spelling
 * rules and the file names. Dictionary, meanings and daily words are stored normalised so that
 * they can be matched; answers and journeys stay as written. FindProblems comes after all the
 * reading and reports faults instead of throwing, so one run shows them all.
 */
#include "word_data/language_words.h"

#include <fmt/format.h>

#include <filesystem>
#include <set>
#include <stdexcept>

#include "daily_words/daily_word_table.h"
#include "engine/core/text.h"
#include "game/words/rules/alphabets.h"
#include "game/words/rules/lesson_words.h"
#include "game/words/rules/word_file_names.h"
#include "game/words/rules/word_normalize_util.h"
#include "word_data/sources.h"

namespace Brackenhold::WordData {
namespace {

using Game::WordNormalizeUtil::NormalizeStringAllLanguages;

/// Two lines under the word on the result screens.
constexpr int kLongestMeaning = 64;

// True for an empty word too; AddWord tests the length separately.
bool IsTypeable(std::u16string_view word, std::string_view language) {
  return word.find_first_not_of(Game::AlphabetOf(language)) == std::u16string_view::npos;
}

/// Empty for a meaning that fits under the word, and for none where none is `allowed`.
std::string_view MeaningFault(const std::string& word, const LanguageWords& words, bool allowed = false) {
  const auto meaning = words.meanings.find(word);
  if (meaning == words.meanings.end()) return allowed ? "" : "has no meaning";
  // Measured in UTF-16 units: 64 pass, 65 don't.
  if (Text::Utf16Length(meaning->second.text) > kLongestMeaning) return "needs a shorter meaning";
  return {};
}

/// Empty for a good answer.
std::string_view FaultOf(const std::string& answer, const LanguageWords& words) {
  const std::u16string word = Text::ToUtf16(answer);
  // Comes first because the dictionary holds normalised words: an answer in another form would be
  // reported as missing from it, which hides the real cause. Only the first fault found is
  // returned.
  if (words.Normalized(word) != word) return "is not normalised";
  if (!IsTypeable(word, words.language)) return "cannot be typed on the keyboard";
  if (!words.dictionary.contains(word)) return "is not in the dictionary";
  return MeaningFault(answer, words);
}

}  // namespace

std::u16string LanguageWords::Normalized(std::u16string_view word) const {
  return NormalizeStringAllLanguages(word, language);
}

void LanguageWords::AddWord(std::u16string_view spelling) {
  // Length and letters are judged on the normalised form, the one that is stored. A word that
  // doesn't fit is dropped without an error, so big general lists can be fed in.
  std::u16string word = Normalized(spelling);
  const bool fits = word.size() >= Game::WordFiles::kShortestWord && word.size() <= Game::WordFiles::kLongestWord;
  if (fits && IsTypeable(word, language)) dictionary.insert(std::move(word));
}

void LanguageWords::ReadAnswers(const Path& folder) {
  // Read as the game reads them, so that a stray blank or empty line is caught here.
  answers = Text::Lines(Files::Read(folder / (language + ".txt")));
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    // Keyed by the whole file name, extension included, so the folder's order, which is
    // unspecified, doesn't matter.
    if (name.starts_with(language + "_journey")) journeys[name] = Text::Lines(Files::Read(entry.path()));
  }
}

void LanguageWords::ReadMeanings(const Path& file) {
  for (const std::string& line : ReadLines(file)) {
    const std::vector<std::string> fields = Text::Split(line, "\t", {.skipEmpty = true});
    // A line without exactly two fields gets an empty key, which stops the test below before it
    // reaches `fields[1]`.
    const std::string key = fields.size() == 2 ? NormalizeStringAllLanguages(fields[0], language) : "";
    // emplace refuses a key that is already there, so a second meaning for a word throws. The
    // written spelling is kept only where it differs from the key.
    if (key.empty() || !meanings.emplace(key, Meaning{fields[0] == key ? "" : fields[0], fields[1]}).second) {
      throw std::runtime_error(fmt::format("{}: «{}» is not a new word, a tab and a meaning", file.string(), line));
    }
  }
}

void LanguageWords::ReadDailyWords(const Path& table) {
  // The table is shared by the languages; only this one's words are taken.
  for (const std::string& word : DailyWords::WordsOf(DailyWords::Read(Files::Read(table)), language)) {
    dailyWords.push_back(NormalizeStringAllLanguages(word, language));
  }
}

// An empty result means that no fault was found. A word can appear several times, once for each
// check it fails.
std::vector<std::string> FindProblems(const LanguageWords& words) {
  std::vector<std::string> problems;
  const auto report = [&](std::string_view list, std::string_view word, std::string_view fault) {
    problems.push_back(fmt::format("{}: «{}» {}", list, word, fault));
  };

  // Views into `words`, which outlives them. The journeys below are checked against this set, so
  // it must be filled first.
  std::set<std::string_view> answers;
  for (const std::string& answer : words.answers) {
    if (!answers.insert(answer).second) report(words.language, answer, "is listed twice");
    if (const std::string_view fault = FaultOf(answer, words); !fault.empty()) report(words.language, answer, fault);
  }

  // The table's own check, made with the dictionaries, keeps its words playable.
  for (const std::string& word : words.dailyWords) {
    // Where daily words need no meaning, a missing one passes, but one that is too long is still
    // reported.
    const std::string_view fault = MeaningFault(word, words, !words.dailyWordsNeedMeanings);
    if (!fault.empty()) report("Daily", word, fault);
  }

  const std::vector<std::string> lessonWords = Game::LessonWords(words.language);
  for (const std::string& word : lessonWords) {
    if (!words.dictionary.contains(Text::ToUtf16(word))) report("Lessons", word, "is not in the dictionary");
  }

  for (const auto& [name, levels] : words.journeys) {
    // Each journey opens with the first lesson word. The test for empty guards `front`, and
    // LessonWords must return at least one word when there are journeys.
    if (levels.empty() || levels.front() != lessonWords.front()) report(name, lessonWords.front(), "must be level 1");
    std::set<std::string_view> seen;
    for (const std::string& word : levels) {
      // Repeats are looked for within one journey; two journeys may share a word.
      if (!answers.contains(word)) report(name, word, "is not an answer");
      if (!seen.insert(word).second) report(name, word, "is listed twice");
    }
  }
  return problems;
}

}  // namespace Brackenhold::WordData
