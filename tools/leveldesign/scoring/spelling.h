// A normalised word prepared for being compared millions of times.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "leveldesign/model/records.h"

namespace Brackenhold::LevelDesignTool {

class Spelling {
 public:
  struct Hash {
    std::size_t operator()(const Spelling& spelling) const noexcept { return spelling._hash; }
  };

  explicit Spelling(std::string_view normalizedWord);

  /// From 0 to 1: one less the edit distance's share of the longer word. 0 when either is empty.
  float Similarity(const Spelling& other) const;
  /// The same, but 0 wherever it is plain without the edit distance that the answer lies below `floor`.
  float SimilarityAbove(const Spelling& other, float floor) const;

  bool operator==(const Spelling& other) const { return _hash == other._hash && _units == other._units; }

 private:
  std::u16string _units;
  std::size_t _hash;
  /// A bit for each letter that occurs; different letters may share one.
  std::uint64_t _letterBits = 0;
};

using SpellingSet = std::unordered_set<Spelling, Spelling::Hash>;

/// Counted in UTF-16 units.
int LevenshteinDistance(std::u16string_view a, std::u16string_view b);

/// The words of the last `count` of `levels` (at least of one), newest first.
std::vector<Spelling> RecentSpellings(std::span<const LevelEntry> levels, int count);

}  // namespace Brackenhold::LevelDesignTool
