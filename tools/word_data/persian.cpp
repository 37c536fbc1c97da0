/*
 * Gathers the Persian words into one LanguageWords: first answers, daily words and meanings, then
 * the dictionary, which grows from the spelling list, the hand-written lists and the inflections
 * of both. Each form goes through AddWord, which may turn it down. The spelling list must be in
 * before BaseWords runs, since that finds bases by looking up their inflected forms in the
 * dictionary.
 */
#include "word_data/persian.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/text.h"
#include "game/words/rules/word_file_format.h"
#include "word_data/persian_forms.h"

namespace Brackenhold::WordData {
namespace {

void AddAll(LanguageWords& words, const std::vector<std::u16string>& forms) {
  for (const std::u16string& form : forms) words.AddWord(form);
}

/// The list does not say which entries are base words, but it gives each noun a plural and each adjective a
/// superlative.
std::vector<std::u16string> BaseWords(const LanguageWords& words) {
  // Copies, because adding forms while walking the set could rehash it and invalidate the
  // iterators. With کتاب and کتابها both present, کتاب is a base.
  std::vector<std::u16string> bases;
  for (const std::u16string& word : words.dictionary) {
    if (words.dictionary.contains(word + u"ها") || words.dictionary.contains(word + u"ترین")) bases.push_back(word);
  }
  return bases;
}

void AddSpellingList(LanguageWords& words, const Path& file) {
  const std::string text = Files::Read(file);
  for (const std::string_view word : Game::WordFiles::NonEmptyLines(text)) words.AddWord(Text::ToUtf16(word));
}

PersianVerb ParseVerb(const std::string& line) {
  const std::vector<std::string> stems = Text::Split(line, " ");
  // The past stem comes first, then the present, then a preverb if there is one: "گفت گوی" leaves
  // the preverb empty, and a single stem or four stop the build.
  if (stems.size() != 2 && stems.size() != 3) throw std::runtime_error(fmt::format("«{}» is not a verb's stems", line));
  return {Text::ToUtf16(stems[0]), Text::ToUtf16(stems[1]), stems.size() == 3 ? Text::ToUtf16(stems[2]) : u""};
}

}  // namespace

LanguageWords PersianWords(const Sources& sources) {
  LanguageWords words{.language = "Persian", .dailyWordsNeedMeanings = false};
  words.ReadAnswers(sources.answers);
  words.ReadDailyWords(sources.dailyWords);
  words.ReadMeanings(sources.data / "persian_meanings.txt");

  AddSpellingList(words, sources.persianWords);
  // The bases are collected once, before the loop starts, so forms added here are not inflected
  // again.
  for (const std::u16string& base : BaseWords(words)) AddAll(words, NounForms(base));
  // NounForms leaves out the noun itself, so it is added separately; AdjectiveForms below includes
  // its word.
  for (const std::string& noun : ReadWords(sources.data / "persian_nouns.txt")) {
    words.AddWord(Text::ToUtf16(noun));
    AddAll(words, NounForms(Text::ToUtf16(noun)));
  }
  for (const std::string& adjective : ReadWords(sources.data / "persian_adjectives.txt")) {
    AddAll(words, AdjectiveForms(Text::ToUtf16(adjective)));
  }
  for (const std::string& line : ReadLines(sources.data / "persian_verbs.txt"))
    AddAll(words, VerbForms(ParseVerb(line)));
  for (const std::string& word : ReadWords(sources.data / "persian_additions.txt")) words.AddWord(Text::ToUtf16(word));
  // Only their forms: an answer itself must come from a list, which is what catches a misspelt one.
  for (const std::string& answer : words.answers) AddAll(words, NounForms(Text::ToUtf16(answer)));
  return words;
}

}  // namespace Brackenhold::WordData
