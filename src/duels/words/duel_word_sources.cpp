/*
 * Supplies duel words and answers whether a word is playable, from two sources. The pack source
 * reads a language's file on first use or after a version change, keeps the words of its one
 * length as views into the text, and finds them through a hash table of indices; both of its
 * queries go through Load. The in-memory source normalises the words it is given and keeps them
 * twice, as an ordered list and as a set.
 */
#include "duels/words/duel_word_sources.h"

#include <algorithm>
#include <bit>

#include "duels/core/duel_records.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/words/packs/word_packs.h"
#include "game/words/word_files.h"

namespace Brackenhold::Duels {
namespace {

// Words returns a reference, so the answer for an unknown language needs a list that outlives the
// call.
const std::vector<std::string> kNoWords;

/// The text's lines without their surrounding spaces, empty ones skipped.
template <typename Each>
void ForEachLine(std::string_view text, const Each& each) {
  constexpr std::string_view kSpaces = " \t\f\v";
  // Either line-end character cuts, so a CRLF yields an extra empty line that is skipped: " AB
  // \r\nCD" gives "AB", then nothing, then "CD".
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::size_t first = line.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) continue;
    line = line.substr(first, line.find_last_not_of(kSpaces) - first + 1);
    each(line);
  }
}

}  // namespace

std::u32string_view DuelAlphabet::For(std::string_view code) {
  return code == Core::DuelLanguage::Persian ? Persian : English;
}

// Map entries do not move, so loading another language leaves references to this list valid. A new
// version replaces the list in place, so words handed out earlier must not be used past that.
WordPackDuelWordSource::List& WordPackDuelWordSource::Load(std::string_view code) {
  const std::string language = Core::DuelLanguage::ToGameName(code);
  const std::int64_t version = Game::WordPacks::Store()->ActiveVersion(language);
  const auto found = _lists.find(code);
  if (found != _lists.end() && found->second.version == version) return found->second;

  // Stored also when empty, so a missing file is read again only under another pack.
  List& list = _lists.insert_or_assign(std::string(code), List{.version = version}).first->second;
  const std::string name = Game::WordFiles::WordsName(language, _length);
  // The text goes into the stored list before any view is cut from it, since the views point into
  // this very string.
  list.text = Game::WordFiles::Read(language, name).value_or("");
  if (list.text.empty()) Log::Warning("[Duels] No word list at {}", name);
  // Every line holds a word or nothing, so a view for each line is room enough.
  list.views.reserve(static_cast<std::size_t>(std::ranges::count(list.text, '\n')) + 1);
  ForEachLine(list.text, [&](std::string_view line) {
    if (Text::Utf16Length(line) == _length) list.views.push_back(line);
  });
  // Three words give bit_ceil(7) = 8 slots and no words give 1, so more than half stay empty and
  // every probe ends. The power of two lets a mask do the wrapping.
  list.slots.assign(std::bit_ceil(list.views.size() * 2 + 1), 0);
  const std::size_t mask = list.slots.size() - 1;
  for (std::uint32_t index = 0; index < list.views.size(); ++index) {
    // Probing stops at a free slot or at an equal word, so a repeated word keeps its first index.
    std::size_t slot = std::hash<std::string_view>{}(list.views[index]) & mask;
    while (list.slots[slot] != 0 && list.views[list.slots[slot] - 1] != list.views[index]) slot = (slot + 1) & mask;
    if (list.slots[slot] == 0) list.slots[slot] = index + 1;
  }
  return list;
}

// An empty slot ends the search, which holds because entries are never removed. The table needs at
// least one slot, which Load ensures.
bool WordPackDuelWordSource::List::Contains(std::string_view word) const {
  const std::size_t mask = slots.size() - 1;
  for (std::size_t slot = std::hash<std::string_view>{}(word)&mask; slots[slot] != 0; slot = (slot + 1) & mask) {
    if (views[slots[slot] - 1] == word) return true;
  }
  return false;
}

const std::vector<std::string>& WordPackDuelWordSource::Words(std::string_view code) {
  List& list = Load(code);
  // Built once per loaded version, since a new version brings a fresh List with this unset.
  if (!list.words) list.words.emplace(list.views.begin(), list.views.end());
  return *list.words;
}

bool WordPackDuelWordSource::IsWord(std::string_view code, std::string_view word) { return Load(code).Contains(word); }

template <typename Words>
InMemoryDuelWordSource& InMemoryDuelWordSource::Fill(std::string_view code, const Words& words) {
  std::vector<std::string> list;
  std::unordered_set<std::string> set;
  for (std::string_view word : words) {
    std::string normalised = Core::DuelLanguage::Normalize(Text::Trim(word), code);
    // The set takes its copy before the string is moved into the list, so the order matters. A
    // repeat keeps its first place.
    if (!normalised.empty() && set.insert(normalised).second) list.push_back(std::move(normalised));
  }
  // Both maps are replaced together so that Words and IsWord agree.
  _words.insert_or_assign(std::string(code), std::move(list));
  _sets.insert_or_assign(std::string(code), std::move(set));
  return *this;
}

InMemoryDuelWordSource& InMemoryDuelWordSource::Add(std::string_view code,
                                                    std::initializer_list<std::string_view> words) {
  return Fill(code, words);
}

InMemoryDuelWordSource& InMemoryDuelWordSource::Add(std::string_view code, const std::vector<std::string>& words) {
  return Fill(code, words);
}

const std::vector<std::string>& InMemoryDuelWordSource::Words(std::string_view code) {
  const auto found = _words.find(code);
  return found == _words.end() ? kNoWords : found->second;
}

bool InMemoryDuelWordSource::IsWord(std::string_view code, std::string_view word) {
  const auto found = _sets.find(code);
  return found != _sets.end() && found->second.contains(std::string(word));
}

}  // namespace Brackenhold::Duels
