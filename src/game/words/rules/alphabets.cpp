#include "game/words/rules/alphabets.h"

#include <array>
#include <map>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/made_ahead.h"
#include "game/words/rules/word_normalize_util.h"

namespace Brackenhold::Game {
namespace {

/// Where a keyboard's letters may come from: Latin, the Arabic script and its presentation forms.
constexpr std::array<std::pair<char16_t, char16_t>, 4> kTypedRanges{
    {{u'\u0020', u'\u007E'}, {u'\u0600', u'\u06FF'}, {u'\uFB50', u'\uFDFF'}, {u'\uFE70', u'\uFEFF'}}};

using TypedLetters = std::map<char16_t, std::u16string>;

/// Each letter of the language under its normalised form: about 1,200 characters normalised one by one.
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

/// A language's table, made once for the process by whichever comes to it first: the worker that a menu starts, or
/// a keyboard's first key, which then waits for that worker or makes it itself. The table never changes.
const MadeAhead<TypedLetters>& TableFor(std::string_view language) {
  static const MadeAhead<TypedLetters> persian([] { return TypedLettersOf("Persian"); });
  static const MadeAhead<TypedLetters> english([] { return TypedLettersOf("English"); });
  return language == "Persian" ? persian : english;
}

}  // namespace

void PrepareLettersTyped(std::string_view language) { TableFor(language).MakeOnWorker().Forget(); }

std::u16string LettersTypedAs(char16_t letter, std::string_view language) {
  const TypedLetters& letters = TableFor(language).Get(
      [](const std::string& error) { Log::Error("The letters that the keys type could not be listed: {}", error); });
  const auto found = letters.find(letter);
  return std::u16string(1, letter) + (found == letters.end() ? u"" : found->second);
}

}  // namespace Brackenhold::Game
