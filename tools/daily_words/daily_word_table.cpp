/*
 * Builds, stores and verifies a table of days, with one word per day for each pairing of language
 * and length in kColumns. Generate filters the source words into one list per column, shuffles
 * each list and cuts them all to the shortest. Write and Read turn the days into tab-separated
 * lines and back. Check compares each column with its dictionary and gathers what it finds as
 * text.
 */
#include "daily_words/daily_word_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/storage/files.h"
#include "game/words/rules/alphabets.h"
#include "game/words/rules/word_file_names.h"
#include "game/words/rules/word_normalize_util.h"

namespace Brackenhold::DailyWords {
namespace {

using Game::WordNormalizeUtil::NormalizeStringAllLanguages;

/// The words of that length, as the game compares them, each once, in their first order.
std::vector<std::string> OfLength(const WordLists& words, std::string_view language, int length) {
  std::vector<std::string> kept;
  // Starting the set with the refused words lets the one insert below drop both them and repeats;
  // the order of the result comes from `kept`.
  std::unordered_set<std::string> seen(words.refused.begin(), words.refused.end());
  for (const std::string& word : language == "English" ? words.english : words.persian) {
    const std::string normal = NormalizeStringAllLanguages(Text::Trim(word), language);
    // Length is counted in UTF-16 units, not bytes: a Persian letter takes two bytes in UTF-8, so
    // a five-letter Persian word has ten bytes but five units.
    if (static_cast<int>(Text::ToUtf16(normal).size()) == length && seen.insert(normal).second) {
      kept.push_back(normal);
    }
  }
  return kept;
}

/// A list of the table: its language and length, and where a day holds its word.
struct Column {
  std::string_view language;
  int length;
  std::string Day::* word;
};

// Generate draws from one random source column by column, so another order here gives another
// table for the same seed. WordsOf needs Normal before Plus within each language.
constexpr Column kColumns[] = {{"English", kNormalLength, &Day::englishNormal},
                               {"English", kPlusLength, &Day::englishPlus},
                               {"Persian", kNormalLength, &Day::farsiNormal},
                               {"Persian", kPlusLength, &Day::farsiPlus}};

// A word gets one fault for each rule it breaks, so a single bad word can add several lines.
std::vector<std::string> CheckColumn(const std::vector<Day>& days, const Column& column, const std::string& assets,
                                     const std::set<std::string>& refused) {
  std::vector<std::string> faults;
  const std::string dictionaryPath = assets + "/" + Game::WordFiles::WordsName(column.language, column.length);
  const std::vector<std::string> lines = Text::Lines(Files::Read(dictionaryPath));
  const std::unordered_set<std::string> dictionary(lines.begin(), lines.end());
  const std::u16string_view alphabet = Game::AlphabetOf(column.language);
  std::unordered_set<std::string> seen;
  for (std::size_t day = 0; day < days.size(); ++day) {
    const std::string& word = days[day].*column.word;
    const std::u16string letters = Text::ToUtf16(word);
    const auto fault = [&](std::string_view why) {
      faults.push_back(
          fmt::format("day {}: {} {}-letter word \"{}\" {}", day, column.language, column.length, word, why));
    };
    if (static_cast<int>(letters.size()) != column.length) fault("has the wrong length");
    if (!std::ranges::all_of(letters, [&](char16_t letter) { return alphabet.find(letter) != alphabet.npos; }))
      fault("has a letter that the keyboard lacks");
    if (!dictionary.contains(NormalizeStringAllLanguages(word, column.language))) fault("is not in the dictionary");
    if (refused.contains(word)) fault("is refused");
    if (!seen.insert(word).second) fault("comes twice");
  }
  return faults;
}

}  // namespace

std::vector<Day> Generate(const WordLists& words, std::uint64_t seed) {
  RandomSource random(seed);
  std::vector<std::vector<std::string>> lists;
  for (const Column& column : kColumns) {
    lists.push_back(OfLength(words, column.language, column.length));
    // Each item swaps with one at or after it, so every order is as likely.
    std::vector<std::string>& list = lists.back();
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
      std::swap(list[i], list[random.Range(i, static_cast<int>(list.size()))]);
    }
  }
  // Lists of 1200, 1500, 1100 and 1300 words give 1100 days. The shuffle came first, so the seed
  // also decides which words of the longer lists are left out.
  const std::size_t count = std::ranges::min(lists, {}, &std::vector<std::string>::size).size();
  if (count == 0) throw std::runtime_error("Not enough valid words to generate daily challenges.");
  std::vector<Day> days(count);
  // The lists were filled in the order of kColumns, so one index serves both.
  for (std::size_t column = 0; column < std::size(kColumns); ++column) {
    for (std::size_t day = 0; day < count; ++day) days[day].*kColumns[column].word = lists[column][day];
  }
  return days;
}

std::string Write(const std::vector<Day>& days) {
  std::string text;
  for (const Day& day : days) {
    text += fmt::format("{}\t{}\t{}\t{}\n", day.englishNormal, day.englishPlus, day.farsiNormal, day.farsiPlus);
  }
  return text;
}

std::vector<Day> Read(const std::string& text) {
  std::vector<Day> days;
  for (const std::string& line : Text::Lines(text)) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    Day& day = days.emplace_back();
    // The last getline may meet the end of the line as long as it reads something: a line with
    // three fields fails here, and so does one that ends right after its third tab. An empty field
    // before a tab passes, and CheckColumn then reports its length.
    if (!std::getline(fields, day.englishNormal, '\t') || !std::getline(fields, day.englishPlus, '\t') ||
        !std::getline(fields, day.farsiNormal, '\t') || !std::getline(fields, day.farsiPlus, '\t')) {
      throw std::runtime_error(fmt::format("line {} does not hold four words", days.size()));
    }
  }
  return days;
}

std::vector<std::string> WordsOf(const std::vector<Day>& days, std::string_view language) {
  std::vector<std::string> words;
  for (const Day& day : days) {
    for (const Column& column : kColumns) {
      if (column.language == language) words.push_back(day.*column.word);
    }
  }
  return words;
}

// Too few days is one fault among others and does not end the check; the faults of the columns
// follow it.
std::vector<std::string> Check(const std::vector<Day>& days, const std::string& assets,
                               const std::vector<std::string>& refused) {
  std::vector<std::string> faults;
  if (static_cast<int>(days.size()) < kMinimumDays) {
    faults.push_back(fmt::format("the table has {} days, fewer than {}", days.size(), kMinimumDays));
  }
  const std::set<std::string> refusedWords(refused.begin(), refused.end());
  for (const Column& column : kColumns) {
    std::ranges::move(CheckColumn(days, column, assets, refusedWords), std::back_inserter(faults));
  }
  return faults;
}

}  // namespace Brackenhold::DailyWords
