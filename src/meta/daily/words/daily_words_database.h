// The words of every challenge day: entry i belongs to day i, counted from the first challenge day. It ships with the
// game; a day past its end has no challenge.
#pragma once

#include <string>
#include <vector>

namespace Brackenhold::Meta::Daily {

/// Normal words have five letters, Plus words six, in the form that the dictionaries hold.
struct DailyChallengeWordEntry {
  std::string englishNormal;
  std::string farsiNormal;
  std::string englishPlus;
  std::string farsiPlus;
};

class DailyWordsDatabase {
 public:
  DailyWordsDatabase() = default;
  explicit DailyWordsDatabase(std::vector<DailyChallengeWordEntry> entries) : _entries(std::move(entries)) {}

  /// The table that ships, read once a run: by a worker that `ReadShippedAhead` starts, or else here.
  static const DailyWordsDatabase& Shipped();
  static void ReadShippedAhead();
  /// One day a line: English Normal, English Plus, Persian Normal and Persian Plus, with tabs between. Lines without
  /// four words are left out.
  static DailyWordsDatabase Parse(const std::string& text);

  int Count() const { return static_cast<int>(_entries.size()); }
  const std::vector<DailyChallengeWordEntry>& Entries() const { return _entries; }
  /// Null outside [0, Count).
  const DailyChallengeWordEntry* GetEntry(int index) const;

 private:
  std::vector<DailyChallengeWordEntry> _entries;
};

}  // namespace Brackenhold::Meta::Daily
