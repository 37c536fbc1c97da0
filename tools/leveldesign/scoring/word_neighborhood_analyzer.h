// How crowded a word's neighbourhood is: the more words share its letters, the harder it is to pin down.
#pragma once

#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "leveldesign/model/settings.h"

namespace Brackenhold::LevelDesignTool {

struct WordNeighborhoodStats {
  int exactAnagramCount = 0;
  /// Anagrams count here too.
  int nearMatchCount = 0;
  float patternAmbiguityScore = 0;
  /// From 0 to 100.
  float normalizedAmbiguityScore = 0;
};

class WordNeighborhoodAnalyzer {
 public:
  explicit WordNeighborhoodAnalyzer(std::span<const WordEntry> words);

  WordNeighborhoodStats GetStats(std::string_view word, const DifficultySettings& settings = {}) const;

 private:
  /// A letter and how many of its kind come before it. Two words share as many letters as they share of these.
  using Occurrence = std::pair<char16_t, int>;

  /// The words of one length, by number.
  struct LengthBucket {
    int wordCount = 0;
    std::map<Occurrence, std::vector<int>> wordsWith;

    int CountSharing(const std::vector<Occurrence>& letters, int sharedLetters) const;
  };

  static std::vector<Occurrence> OccurrencesOf(const std::u16string& signature);

  std::unordered_set<std::string> _entries;
  std::unordered_map<std::u16string, int> _bySignature;
  std::map<int, LengthBucket> _byLength;
};

struct WordNeighborhoodValidationExample {
  std::string label;
  std::string word;
  int exactAnagramCount = 0;
  int nearMatchCount = 0;
  float ambiguityScore = 0;
  std::string note;
};

/// The measure shown on a small Persian sample.
namespace WordNeighborhoodValidationExamples {
std::vector<WordNeighborhoodValidationExample> BuildExamples();
}

}  // namespace Brackenhold::LevelDesignTool
