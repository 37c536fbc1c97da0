/*
 * Compares words by edit distance, with a cheap test in front of the costly one. The constructor
 * turns a word into UTF-16 units, a hash and a 64-bit set of its letters. SimilarityAbove uses
 * lengths and letter sets to find the fewest edits possible, and goes on to Similarity and
 * LevenshteinDistance when that leaves the floor within reach.
 */
#include "leveldesign/scoring/spelling.h"

#include <algorithm>
#include <numeric>

#include "engine/core/text.h"

namespace Brackenhold::LevelDesignTool {
namespace {

// The longer length must not be 0, so both callers turn empty words away first. Two edits over
// five units give 0.6.
float SimilarityAt(int distance, std::size_t longerLength) {
  return 1 - static_cast<float>(distance) / static_cast<float>(longerLength);
}

/// Counts up to three, which is all that the bound needs and quicker than a full count without the instruction.
int CountFewBits(std::uint64_t bits) {
  // Each `x & (x - 1)` clears the lowest set bit: 10110 becomes 10100, then 10000, which is still
  // not 0, so the count is 3.
  const std::uint64_t afterOne = bits & (bits - 1);
  return (bits != 0) + (afterOne != 0) + ((afterOne & (afterOne - 1)) != 0);
}

}  // namespace

Spelling::Spelling(std::string_view normalizedWord)
    : _units(Text::ToUtf16(normalizedWord)), _hash(std::hash<std::u16string>()(_units)) {
  // Letters that share a bit can hide a difference but never invent one, so the bound in
  // SimilarityAbove never exceeds the true distance.
  for (const char16_t unit : _units) _letterBits |= std::uint64_t{1} << (unit % 61);
}

float Spelling::Similarity(const Spelling& other) const {
  if (_units.empty() || other._units.empty()) return 0;
  return SimilarityAt(LevenshteinDistance(_units, other._units), std::max(_units.size(), other._units.size()));
}

float Spelling::SimilarityAbove(const Spelling& other, float floor) const {
  // Each letter that one word has and the other lacks takes an edit, as does each letter of difference in length.
  const auto [shorter, longer] = std::minmax({_units.size(), other._units.size()});
  // Lengths 3 and 5 need at least two edits, so the similarity is at most 0.6 and a floor of 0.7
  // is settled here.
  const int fewestEdits = std::max({static_cast<int>(longer - shorter), CountFewBits(_letterBits & ~other._letterBits),
                                    CountFewBits(other._letterBits & ~_letterBits)});
  return shorter == 0 || SimilarityAt(fewestEdits, longer) < floor ? 0 : Similarity(other);
}

int LevenshteinDistance(std::u16string_view a, std::u16string_view b) {
  // One row of the edit table is enough: `row[j]` is the distance from the part of `a` read so far
  // to the first `j` units of `b`.
  std::vector<int> row(b.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (const char16_t unit : a) {
    int diagonal = row[0]++;
    for (std::size_t column = 1; column < row.size(); ++column) {
      // Must come before `diagonal` takes the old value of this column, which the next column
      // needs as its upper left neighbour.
      const int substitution = diagonal + (unit != b[column - 1]);
      diagonal = row[column];
      row[column] = std::min({substitution, row[column] + 1, row[column - 1] + 1});
    }
  }
  return row.back();
}

std::vector<Spelling> RecentSpellings(std::span<const LevelEntry> levels, int count) {
  // Raising `count` to 1 first keeps a negative one from turning into a huge unsigned size.
  // Without levels the span is empty.
  const auto recent = levels.last(std::min<std::size_t>(levels.size(), std::max(count, 1)));
  std::vector<Spelling> spellings;
  for (auto level = recent.rbegin(); level != recent.rend(); ++level) spellings.emplace_back(level->Normalized());
  return spellings;
}

}  // namespace Brackenhold::LevelDesignTool
