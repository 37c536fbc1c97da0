#include "game/words/rules/alphabets.h"

#include <array>
#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/workers.h"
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
class TypedTable {
 public:
  explicit TypedTable(std::string_view language) : _language(language) {}

  const TypedLetters& Letters() {
    std::call_once(_making, [this] {
      _letters = TypedLettersOf(_language);
      _isMade = true;
    });
    return _letters;
  }
  bool IsMade() const { return _isMade; }

 private:
  std::string_view _language;
  std::once_flag _making;
  TypedLetters _letters;
  std::atomic<bool> _isMade = false;
};

TypedTable& TableFor(std::string_view language) {
  static TypedTable persian("Persian");
  static TypedTable english("English");
  return language == "Persian" ? persian : english;
}

}  // namespace

void PrepareLettersTyped(std::string_view language) {
  TypedTable& table = TableFor(language);
  if (table.IsMade()) return;
  // A worker that fails leaves the table to the first key, which makes it on the main thread as it always did.
  Workers::Start(
      [&table] {
        try {
          table.Letters();
        } catch (const std::exception&) {
        }
      },
      [] {});
}

std::u16string LettersTypedAs(char16_t letter, std::string_view language) {
  const TypedLetters& letters = TableFor(language).Letters();
  const auto found = letters.find(letter);
  return std::u16string(1, letter) + (found == letters.end() ? u"" : found->second);
}

}  // namespace Brackenhold::Game
