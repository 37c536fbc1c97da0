// The table of the daily challenge's words: line i holds the words of day i, counted from the first challenge day.
// The generator fills it once from the word lists, and the check keeps every word playable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Brackenhold::DailyWords {

/// At least this many days, so that the table reaches well past two years.
inline constexpr int kMinimumDays = 1100;
inline constexpr int kNormalLength = 5;
inline constexpr int kPlusLength = 6;

struct WordLists {
  std::vector<std::string> english;
  std::vector<std::string> persian;
  /// Never a day's word.
  std::vector<std::string> refused;
};

/// One tab-separated line a day: English Normal, English Plus, Persian Normal, Persian Plus.
struct Day {
  std::string englishNormal;
  std::string englishPlus;
  std::string farsiNormal;
  std::string farsiPlus;
};

/// Each language's words of each length, normalised, each once, shuffled by `seed`; as many days as the shortest
/// list allows. Throws std::runtime_error when a list is empty.
std::vector<Day> Generate(const WordLists& words, std::uint64_t seed);

std::string Write(const std::vector<Day>& days);
/// Throws std::runtime_error at a line without four words.
std::vector<Day> Read(const std::string& text);

/// Every word of one language, day by day, the Normal word before the Plus one.
std::vector<std::string> WordsOf(const std::vector<Day>& days, std::string_view language);

/// Why the table cannot ship, one line each; none when it can. `assets` holds the dictionaries; `refused` words never
/// make a day's word.
std::vector<std::string> Check(const std::vector<Day>& days, const std::string& assets,
                               const std::vector<std::string>& refused);

}  // namespace Brackenhold::DailyWords
