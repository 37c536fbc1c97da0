/*
 * Turns the text files under answers/ into list variables; the Marathon's words pass a length
 * filter on the way.
 */
#include "game/words/word_lists.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/storage/files.h"

namespace Brackenhold::Game::WordLists {
namespace {

constexpr int kShortestMarathonWord = 5;

std::vector<std::string> WordsOf(std::string_view name) {
  return Text::Lines(Files::Read(Files::Shipped(fmt::format("answers/{}.txt", name))));
}

}  // namespace

ListOfStringVariable Read(std::string_view name) { return ListOfStringVariable(WordsOf(name)); }

ListOfStringVariable ReadMarathon(std::string_view language) {
  std::vector<std::string> words = WordsOf(language);
  // Counted in UTF-16 units, not bytes: a four-letter Persian word takes 8 bytes in UTF-8 and
  // would pass a check of size().
  std::erase_if(words, [](const std::string& word) { return Text::Utf16Length(word) < kShortestMarathonWord; });
  return ListOfStringVariable(std::move(words));
}

}  // namespace Brackenhold::Game::WordLists
