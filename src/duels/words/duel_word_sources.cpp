#include "duels/words/duel_word_sources.h"

#include "duels/core/duel_records.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/words/packs/word_packs.h"
#include "game/words/word_files.h"

namespace Brackenhold::Duels {
namespace {

const std::vector<std::string> kNoWords;

}  // namespace

std::u32string_view DuelAlphabet::For(std::string_view code) {
  return code == Core::DuelLanguage::Persian ? Persian : English;
}

const WordPackDuelWordSource::List& WordPackDuelWordSource::Load(std::string_view code) {
  const std::string language = Core::DuelLanguage::ToGameName(code);
  const std::int64_t version = Game::WordPacks::Store()->ActiveVersion(language);
  const auto found = _lists.find(code);
  if (found != _lists.end() && found->second.version == version) return found->second;

  // Stored also when empty, so a missing file is read again only under another pack.
  List list{.version = version};
  const std::string name = Game::WordFiles::WordsName(language, _length);
  const std::optional<std::string> text = Game::WordFiles::Read(language, name);
  if (!text || text->empty()) Log::Warning("[Duels] No word list at {}", name);
  for (const std::string& line : Text::SplitAny(text.value_or(""), "\r\n", {.trim = true, .skipEmpty = true})) {
    if (Text::Utf16Length(line) != _length) continue;
    list.set.insert(line);
    list.words.push_back(line);
  }
  return _lists.insert_or_assign(std::string(code), std::move(list)).first->second;
}

const std::vector<std::string>& WordPackDuelWordSource::Words(std::string_view code) { return Load(code).words; }

bool WordPackDuelWordSource::IsWord(std::string_view code, std::string_view word) {
  return Load(code).set.contains(std::string(word));
}

template <typename Words>
InMemoryDuelWordSource& InMemoryDuelWordSource::Fill(std::string_view code, const Words& words) {
  std::vector<std::string> list;
  std::unordered_set<std::string> set;
  for (std::string_view word : words) {
    std::string normalised = Core::DuelLanguage::Normalize(Text::Trim(word), code);
    if (!normalised.empty() && set.insert(normalised).second) list.push_back(std::move(normalised));
  }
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
