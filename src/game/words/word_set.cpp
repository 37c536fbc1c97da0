/*
 * Builds a dictionary from a file's text and finds words in it by open addressing. The constructor
 * cuts the text at line breaks and hands each trimmed piece to Add, which appends it to the block
 * unless SlotOf finds it there already. The slots hold word indexes, so a probe compares against
 * the block itself.
 */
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

WordSet::WordSet(std::string_view content) {
  const std::u16string text = Text::ToUtf16(content);
  // An upper bound: "a\r\nb" has two breaks and counts as 3, which gives bit_ceil(6) = 8 slots. As
  // the table never grows, this bound is what leaves SlotOf an empty slot to stop at.
  const std::size_t mostWords = std::ranges::count_if(text, IsLineBreak) + 1;
  _text.reserve(text.size() + 1);
  _starts.reserve(mostWords + 1);
  _starts.push_back(0);
  _slots.assign(std::bit_ceil(2 * mostWords), kEmpty);
  for (auto start = text.begin(); start != text.end();) {
    const auto stop = std::find_if(start, text.end(), IsLineBreak);
    Add(Trimmed({start, stop}));
    start = std::find_if_not(stop, text.end(), IsLineBreak);
  }
  _text.shrink_to_fit();
  _starts.shrink_to_fit();
}

std::size_t WordSet::SlotOf(std::u16string_view word) const {
  const std::size_t mask = _slots.size() - 1;
  std::size_t slot = std::hash<std::u16string_view>()(word) & mask;
  while (_slots[slot] != kEmpty && Word(_slots[slot]) != word) slot = (slot + 1) & mask;
  return slot;
}

void WordSet::Add(std::u16string_view word) {
  if (word.empty()) return;
  std::int32_t& slot = _slots[SlotOf(word)];
  if (slot != kEmpty) return;
  // The index of the word about to be added: `_starts` already holds its start, pushed by the
  // constructor or by the word before.
  slot = static_cast<std::int32_t>(_starts.size() - 1);
  _text.append(word);
  _text.push_back(u'\n');
  _starts.push_back(static_cast<std::int32_t>(_text.size()));
}

}  // namespace Brackenhold::Game
