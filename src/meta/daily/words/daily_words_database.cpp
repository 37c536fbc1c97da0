#include "meta/daily/words/daily_words_database.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/made_ahead.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/storage/files.h"

namespace Brackenhold::Meta::Daily {
namespace {

/// A line's four words, English then Persian, each the normal one before the plus, split at its tabs. The last may
/// be empty only when another tab follows it.
std::optional<DailyChallengeWordEntry> ReadEntry(std::string_view line) {
  std::array<std::string_view, 4> words;
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    words[i] = line.substr(0, tab);
    line.remove_prefix(tab + 1);
  }
  if (line.empty()) return std::nullopt;
  words.back() = line.substr(0, line.find('\t'));
  return DailyChallengeWordEntry{.englishNormal = std::string(words[0]),
                                 .farsiNormal = std::string(words[2]),
                                 .englishPlus = std::string(words[1]),
                                 .farsiPlus = std::string(words[3])};
}

/// The worker is handed its file: a process that quits while it reads would have let the shipped folder go.
PerRun<MadeAhead<DailyWordsDatabase>> shipped{[] {
  return MadeAhead<DailyWordsDatabase>(
      [file = Files::Shipped("daily/daily_words.tsv")] { return DailyWordsDatabase::Parse(Files::Read(file)); });
}};

}  // namespace

const DailyWordsDatabase& DailyWordsDatabase::Shipped() {
  return shipped->Get([](const std::string& error) {
    Log::Error("[DailyChallenge] The table of daily words cannot be read: {}", error);
  });
}

void DailyWordsDatabase::ReadShippedAhead() { shipped->MakeOnWorker().Forget(); }

DailyWordsDatabase DailyWordsDatabase::Parse(const std::string& text) {
  const std::vector<std::string> lines = Text::Lines(text);
  std::vector<DailyChallengeWordEntry> entries;
  entries.reserve(lines.size());
  for (const std::string& line : lines) {
    if (std::optional<DailyChallengeWordEntry> entry = ReadEntry(line)) entries.push_back(std::move(*entry));
  }
  return DailyWordsDatabase(std::move(entries));
}

const DailyChallengeWordEntry* DailyWordsDatabase::GetEntry(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &_entries[static_cast<std::size_t>(index)];
}

}  // namespace Brackenhold::Meta::Daily
