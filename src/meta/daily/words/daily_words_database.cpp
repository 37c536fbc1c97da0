#include "meta/daily/words/daily_words_database.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/storage/files.h"

namespace Brackenhold::Meta::Daily {
namespace {

struct ShippedTable {
  bool isRead = false;
  DailyWordsDatabase table;
};
PerRun<ShippedTable> shipped;

}  // namespace

const DailyWordsDatabase& DailyWordsDatabase::Shipped() {
  if (!shipped->isRead) {
    shipped->isRead = true;
    if (std::optional<std::string> text = Files::TryRead(Files::Shipped("daily/daily_words.tsv"))) {
      shipped->table = Parse(*text);
    } else {
      Log::Error("[DailyChallenge] The table of daily words is missing");
    }
  }
  return shipped->table;
}

DailyWordsDatabase DailyWordsDatabase::Parse(const std::string& text) {
  std::vector<DailyChallengeWordEntry> entries;
  for (const std::string& line : Text::Lines(text)) {
    std::istringstream fields(line);
    DailyChallengeWordEntry entry;
    if (std::getline(fields, entry.englishNormal, '\t') && std::getline(fields, entry.englishPlus, '\t') &&
        std::getline(fields, entry.farsiNormal, '\t') && std::getline(fields, entry.farsiPlus, '\t')) {
      entries.push_back(std::move(entry));
    }
  }
  return DailyWordsDatabase(std::move(entries));
}

const DailyChallengeWordEntry* DailyWordsDatabase::GetEntry(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &_entries[static_cast<std::size_t>(index)];
}

}  // namespace Brackenhold::Meta::Daily
