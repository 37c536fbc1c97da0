#include "word_data/word_net.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/core/regex.h"
#include "engine/core/text.h"
#include "game/words/rules/word_file_format.h"

namespace Brackenhold::WordData::WordNet {
namespace {

using Game::WordFiles::NonEmptyLines;
using Lemmas = std::set<std::string, std::less<>>;

/// In the order that settles a tie.
constexpr std::string_view kPartsOfSpeech[] = {"noun", "adj", "verb", "adv"};

/// The lines of `file` whose first word, up to `separator`, is wanted, split at blanks and at that separator.
std::vector<std::vector<std::string>> RowsOf(const Path& file, char separator, const Lemmas& lemmas) {
  const std::string text = Files::Read(file);
  std::vector<std::vector<std::string>> rows;
  for (const std::string_view line : NonEmptyLines(text)) {
    if (!lemmas.contains(line.substr(0, line.find(separator)))) continue;
    rows.push_back(Text::SplitAny(line, std::string{' ', separator}, {.skipEmpty = true}));
  }
  return rows;
}

/// How often the commonest sense was seen, by lemma and part of speech. A row reads "salt%1:27:00:: 1 9".
std::map<std::pair<std::string, std::string_view>, int> ReadCounts(const Path& folder, const Lemmas& lemmas) {
  static const std::map<char, std::string_view> kPartOfType{
      {'1', "noun"}, {'2', "verb"}, {'3', "adj"}, {'4', "adv"}, {'5', "adj"}};
  std::map<std::pair<std::string, std::string_view>, int> counts;
  for (const auto& row : RowsOf(folder / "cntlist.rev", '%', lemmas)) {
    int& count = counts[{row.at(0), kPartOfType.at(row.at(1).front())}];
    count = std::max(count, std::stoi(row.back()));
  }
  return counts;
}

/// An index row has the number of senses in third place and ends with their offsets, commonest first.
std::string_view FirstGloss(const std::vector<std::string>& indexRow, std::string_view data) {
  const size_t offset = std::stoul(indexRow.at(indexRow.size() - std::stoul(indexRow.at(2))));
  const size_t start = data.find('|', offset) + 1;
  return data.substr(start, data.find('\n', start) - start);
}

}  // namespace

std::map<std::string, std::string> CommonestMeanings(const Path& folder, const Lemmas& lemmas) {
  auto counts = ReadCounts(folder, lemmas);
  std::map<std::string, int> bestCounts;
  std::map<std::string, std::string> meanings;
  for (const std::string_view part : kPartsOfSpeech) {
    const std::string data = Files::Read(folder / fmt::format("data.{}", part));
    for (const auto& row : RowsOf(folder / fmt::format("index.{}", part), ' ', lemmas)) {
      const std::string& lemma = row.front();
      const int count = counts[{lemma, part}];
      if (meanings.contains(lemma) && count <= bestCounts[lemma]) continue;
      bestCounts[lemma] = count;
      meanings[lemma] = ShortDefinition(FirstGloss(row, data));
    }
  }
  return meanings;
}

std::string ShortDefinition(std::string_view gloss) {
  static const Regex kAside(R"(\s*\([^)]*\))");
  const std::string plain = kAside.Replace(gloss, "");
  return Text::Trim(plain.substr(0, plain.find_first_of(";:\"")));
}

}  // namespace Brackenhold::WordData::WordNet
