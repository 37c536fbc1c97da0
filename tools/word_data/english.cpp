#include "word_data/english.h"

#include <fmt/format.h>

#include <set>

#include "engine/core/text.h"
#include "engine/core/unicode.h"
#include "game/words/rules/word_file_format.h"
#include "word_data/word_net.h"

namespace Brackenhold::WordData {
namespace {

// Only the "words" lists are read; names and abbreviations have lists of their own.
constexpr std::string_view kSpellings[] = {"english",   "american",  "british",          "british_z",
                                           "variant_1", "variant_2", "british_variant_1"};
constexpr int kSizes[] = {10, 20, 35, 40, 50, 55, 60, 70, 80};

/// The keyboard has no accents, so a player types CAFE.
std::u16string WithoutAccents(std::string_view word) {
  std::u16string bare = Unicode::Normalize(Text::ToUtf16(word), Unicode::Form::D);
  std::erase_if(bare, [](char16_t unit) { return Unicode::CategoryOf(unit) == Unicode::Category::NonSpacingMark; });
  return bare;
}

void AddScowlList(LanguageWords& words, const Path& file) {
  const std::string text = Files::Read(file);
  for (const std::string_view word : Game::WordFiles::NonEmptyLines(text)) {
    // Normalising would turn a possessive into a plural that may not exist.
    if (word.find('\'') == std::string_view::npos) words.AddWord(WithoutAccents(word));
  }
}

/// For the answers and the daily words that we gave no meaning.
void AddWordNetMeanings(LanguageWords& words, const Path& wordNet) {
  std::set<std::string, std::less<>> lemmas;
  for (const auto* list : {&words.answers, &words.dailyWords}) {
    for (const std::string& word : *list) {
      if (!words.meanings.contains(word)) lemmas.insert(Text::ToLower(word));
    }
  }
  for (const auto& [lemma, text] : WordNet::CommonestMeanings(wordNet, lemmas)) {
    words.meanings[Text::ToUpper(lemma)].text = text;
  }
}

}  // namespace

LanguageWords EnglishWords(const Sources& sources) {
  LanguageWords words{.language = "English"};
  for (const std::string_view spelling : kSpellings) {
    for (const int size : kSizes) AddScowlList(words, sources.scowl / fmt::format("{}-words.{}", spelling, size));
  }
  for (const std::string& word : ReadWords(sources.data / "english_additions.txt")) words.AddWord(Text::ToUtf16(word));
  words.ReadAnswers(sources.answers);
  words.ReadDailyWords(sources.dailyWords);
  words.ReadMeanings(sources.data / "english_meanings.txt");
  AddWordNetMeanings(words, sources.wordNet);
  return words;
}

}  // namespace Brackenhold::WordData
