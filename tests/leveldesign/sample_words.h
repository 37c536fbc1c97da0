// Made-up words and journeys for the tool's tests.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "leveldesign/model/records.h"

namespace Brackenhold::LevelDesignTool {

/// Different words of 3 to 8 letters.
inline std::vector<WordEntry> SampleWords(std::size_t count) {
  // A letter that occurs more often in this string is picked more often, so e turns up far more
  // than z and the words share many letters, as the neighbourhood tests need.
  constexpr std::string_view kLetters = "eeeeeettttaaaaooooiiinnnsssrrrhhlldducmfwygpbvkxqjz";
  // The fixed seed makes each call return the same words, and a shorter list is the beginning of a
  // longer one.
  RandomSource random(7);
  std::set<std::string> seen;
  std::vector<WordEntry> words;
  while (words.size() < count) {
    std::string word;
    for (int length = random.Range(3, 9); length > 0; --length) word += random.Pick(kLetters);
    if (seen.insert(word).second) words.push_back({.word = word, .frequency = random.Range(0.0f, 1.0f)});
  }
  return words;
}

// Levels are numbered from 1, so the word at index i belongs to level i + 1.
inline CohortData CohortOf(std::span<const WordEntry> words) {
  CohortData cohort;
  for (const WordEntry& entry : words) {
    cohort.levels.push_back({.level = static_cast<int>(cohort.levels.size()) + 1, .word = entry.word});
  }
  return cohort;
}

}  // namespace Brackenhold::LevelDesignTool
