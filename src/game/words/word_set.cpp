#include "game/words/word_set.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "engine/core/text.h"
#include "engine/core/unicode.h"

namespace Brackenhold::Game {
namespace {

bool IsLineBreak(char16_t unit) { return unit == u'\n' || unit == u'\r'; }

std::u16string_view Trimmed(std::u16string_view line) {
  while (!line.empty() && Unicode::IsWhiteSpace(line.front())) line.remove_prefix(1);
  while (!line.empty() && Unicode::IsWhiteSpace(line.back())) line.remove_suffix(1);
  return line;
}

}  // namespace

WordSet::WordSet(std::string_view content) : _text(Text::ToUtf16(content)) {
  const std::size_t mostWords = std::ranges::count_if(_text, IsLineBreak) + 1;
  _words.reserve(mostWords);
  _slots.assign(std::bit_ceil(2 * mostWords), kEmpty);
  for (auto start = _text.begin(); start != _text.end();) {
    const auto stop = std::find_if(start, _text.end(), IsLineBreak);
    Add(Trimmed({start, stop}));
    start = std::find_if_not(stop, _text.end(), IsLineBreak);
  }
}

std::size_t WordSet::SlotOf(std::u16string_view word) const {
  const std::size_t mask = _slots.size() - 1;
  std::size_t slot = std::hash<std::u16string_view>()(word) & mask;
  while (_slots[slot] != kEmpty && _words[_slots[slot]] != word) slot = (slot + 1) & mask;
  return slot;
}

void WordSet::Add(std::u16string_view word) {
  std::int32_t& slot = _slots[SlotOf(word)];
  if (word.empty() || slot != kEmpty) return;
  slot = static_cast<std::int32_t>(_words.size());
  _words.push_back(word);
}

}  // namespace Brackenhold::Game
