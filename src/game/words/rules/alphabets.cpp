#include "game/words/rules/alphabets.h"

#include <array>
#include <map>
#include <utility>

#include "game/words/rules/word_normalize_util.h"

namespace Brackenhold::Game {
namespace {

/// Where a keyboard's letters may come from: Latin, the Arabic script and its presentation forms.
constexpr std::array<std::pair<char16_t, char16_t>, 4> kTypedRanges{
    {{u'\u0020', u'\u007E'}, {u'\u0600', u'\u06FF'}, {u'\uFB50', u'\uFDFF'}, {u'\uFE70', u'\uFEFF'}}};

using TypedLetters = std::map<char16_t, std::u16string>;

/// Each letter of the language under its normalised form, once for the run: the table never changes.
TypedLetters TypedLettersOf(std::string_view language) {
  TypedLetters letters;
  for (const auto [first, last] : kTypedRanges) {
    for (char16_t unit = first;; ++unit) {
      const std::u16string folded = WordNormalizeUtil::NormalizeStringAllLanguages(std::u16string(1, unit), language);
      if (folded.size() == 1 && folded.front() != unit) letters[folded.front()].push_back(unit);
      if (unit == last) break;
    }
  }
  return letters;
}

/// Each table is made at the first key of its language: a board's first keyboard pays for its own only.
const TypedLetters& TypedLettersFor(std::string_view language) {
  if (language == "Persian") {
    static const TypedLetters persian = TypedLettersOf("Persian");
    return persian;
  }
  static const TypedLetters english = TypedLettersOf("English");
  return english;
}

}  // namespace

std::u16string LettersTypedAs(char16_t letter, std::string_view language) {
  const TypedLetters& letters = TypedLettersFor(language);
  const auto found = letters.find(letter);
  return std::u16string(1, letter) + (found == letters.end() ? u"" : found->second);
}

}  // namespace Brackenhold::Game
