#include "game/words/word_set.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/core/unicode.h"

namespace Brackenhold::Game {
namespace {

std::u16string_view Trimmed(std::u16string_view line) {
  while (!line.empty() && Unicode::IsWhiteSpace(line.front())) line.remove_prefix(1);
  while (!line.empty() && Unicode::IsWhiteSpace(line.back())) line.remove_suffix(1);
  return line;
}

}  // namespace

WordSet::WordSet(std::string_view content) : _text(Text::ToUtf16(content)) {
  _index.reserve(std::ranges::count(_text, u'\n') + 1);
  const char16_t* const end = _text.data() + _text.size();
  for (const char16_t* start = _text.data(); start < end;) {
    const char16_t* stop = start;
    while (stop < end && *stop != u'\n' && *stop != u'\r') ++stop;
    const std::u16string_view word = Trimmed({start, stop});
    if (!word.empty() && _index.insert(word).second) _words.push_back(word);
    start = stop + 1;
  }
}

}  // namespace Brackenhold::Game
