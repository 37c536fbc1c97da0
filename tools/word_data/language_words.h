// Everything that the game knows about one language's words, while it is being gathered.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/storage/files.h"

namespace Brackenhold::WordData {

struct Meaning {
  /// Empty when normalising leaves the word as it is shown.
  std::string spelling;
  std::string text;
};

struct LanguageWords {
  /// The dictionary takes the normalised form, if that has a playable length and the keyboard can type it.
  void AddWord(std::u16string_view spelling);

  /// Reads "<language>.txt" and every "<language>_journey*.txt".
  void ReadAnswers(const Path& folder);
  /// Reads lines of a word in its display spelling, a tab and its meaning.
  void ReadMeanings(const Path& file);
  /// Reads this language's words of the daily challenge's table.
  void ReadDailyWords(const Path& table);

  std::u16string Normalized(std::u16string_view word) const;

  std::string language;
  std::unordered_set<std::u16string> dictionary;
  std::vector<std::string> answers;
  /// By file name.
  std::map<std::string, std::vector<std::string>> journeys;
  /// Normalised, in the table's order.
  std::vector<std::string> dailyWords;
  /// A daily win without a meaning shows the word alone, so a daily word may go without one where the language's
  /// meanings are all written by hand and not every word of the table has one yet.
  bool dailyWordsNeedMeanings = true;
  /// By normalised word.
  std::map<std::string, Meaning> meanings;
};

/// Everything that would spoil a round, one sentence each; empty when the words are fit to ship.
std::vector<std::string> FindProblems(const LanguageWords& words);

}  // namespace Brackenhold::WordData
