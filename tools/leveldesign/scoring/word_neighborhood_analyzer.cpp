/*
 * Counts, for a word, the anagrams and the words that share enough letters with it, and weighs
 * both into one ambiguity score. The constructor builds two indexes over the distinct words that
 * are not banned: one by sorted letters for anagrams, one by length and letter for near matches.
 * GetStats normalises its word the same way, reads both indexes, takes the word itself out if
 * asked to, and hands the counts to Weigh.
 */
#include "leveldesign/scoring/word_neighborhood_analyzer.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/math.h"
#include "leveldesign/scoring/word_normalizer.h"

namespace Brackenhold::LevelDesignTool {
namespace {

WordNeighborhoodStats Weigh(int anagrams, int nearMatches, const DifficultySettings& settings) {
  const auto exact = static_cast<float>(anagrams);
  const auto near = static_cast<float>(nearMatches);
  // With 2 anagrams and 5 near matches the pattern is 3 + 2.5 = 5.5 within one length, and 3 +
  // 1.875 = 4.875 across lengths, where a near match counts for less.
  const float pattern = exact * 1.5f + near * 0.5f * (settings.wordNeighborhoodSameLengthOnly ? 1 : 0.75f);
  const float weighted = settings.wordNeighborhoodExactAnagramWeight * exact +
                         settings.wordNeighborhoodNearMatchWeight * near +
                         settings.wordNeighborhoodPatternAmbiguityWeight * pattern;
  // The lower limit of 0.001 keeps a maximum of 0 from dividing by zero. Weights that add up to
  // more than the maximum stop at 100.
  return {anagrams, nearMatches, pattern,
          Clamp01(weighted / std::max(settings.wordNeighborhoodNormalizationMax, 0.001f)) * 100};
}

}  // namespace

WordNeighborhoodAnalyzer::WordNeighborhoodAnalyzer(std::span<const WordEntry> words) {
  for (const WordEntry& entry : words) {
    const std::string normalized = WordNormalizer::Normalize(entry.word);
    // The banned test comes before the insertion, so a banned record does not keep out a later,
    // permitted one with the same normalised form. Counting a form twice would make a word its own
    // anagram.
    if (entry.banned || normalized.empty() || !_entries.insert(normalized).second) continue;
    const std::u16string signature = WordNormalizer::Signature(normalized);
    ++_bySignature[signature];
    LengthBucket& bucket = _byLength[WordNormalizer::CountCharacters(normalized)];
    // The word's number is the count before it is raised, so numbers run from 0 and can index the
    // tally in CountSharing.
    for (const Occurrence& letter : OccurrencesOf(signature)) bucket.wordsWith[letter].push_back(bucket.wordCount);
    ++bucket.wordCount;
  }
}

WordNeighborhoodStats WordNeighborhoodAnalyzer::GetStats(std::string_view word,
                                                         const DifficultySettings& settings) const {
  const std::string normalized = WordNormalizer::Normalize(word);
  if (normalized.empty()) return {};
  const std::u16string signature = WordNormalizer::Signature(normalized);
  const std::vector<Occurrence> letters = OccurrencesOf(signature);
  const int length = WordNormalizer::CountCharacters(normalized);
  // At least 1, because the tally in CountSharing is compared after it is raised and would never
  // equal 0.
  const int sharedLetters = std::max(1, settings.wordNeighborhoodMinimumSharedLetters);

  const auto sameLetters = _bySignature.find(signature);
  int anagrams = sameLetters == _bySignature.end() ? 0 : sameLetters->second;
  int nearMatches = 0;
  for (const auto& [bucketLength, bucket] : _byLength) {
    if (bucketLength == length || !settings.wordNeighborhoodSameLengthOnly) {
      nearMatches += bucket.CountSharing(letters, sharedLetters);
    }
  }
  // A word from the index has been counted as its own anagram. It is its own near match only if it
  // has enough letters: with three letters and a minimum of four it was never counted, and taking
  // it off would be one too many.
  if (settings.wordNeighborhoodExcludeTargetWord && _entries.contains(normalized)) {
    --anagrams;
    if (std::ssize(letters) >= sharedLetters) --nearMatches;
  }
  return Weigh(anagrams, nearMatches, settings);
}

// Walks the lists of the target's letters instead of comparing it with each word, so words without
// a common letter cost nothing beyond their place in the tally.
int WordNeighborhoodAnalyzer::LengthBucket::CountSharing(const std::vector<Occurrence>& letters,
                                                         int sharedLetters) const {
  std::vector<int> shared(wordCount);
  int count = 0;
  for (const Occurrence& letter : letters) {
    const auto words = wordsWith.find(letter);
    if (words == wordsWith.end()) continue;
    // Equality, not "at least", counts a word once, at the moment it reaches the minimum. Further
    // shared letters raise its tally but not the count.
    for (const int word : words->second) count += ++shared[word] == sharedLetters;
  }
  return count;
}

// Needs a sorted signature, since a repeat is recognised by the unit just before it. "bkoo" gives
// (b,0), (k,0), (o,0), (o,1), so a word with a single "o" shares one of the two.
auto WordNeighborhoodAnalyzer::OccurrencesOf(const std::u16string& signature) -> std::vector<Occurrence> {
  std::vector<Occurrence> occurrences;
  for (const char16_t unit : signature) {
    const bool repeats = !occurrences.empty() && occurrences.back().first == unit;
    occurrences.emplace_back(unit, repeats ? occurrences.back().second + 1 : 0);
  }
  return occurrences;
}

// The twelve words make eleven entries, because آسیا and اسیا fold into one. رام has two anagrams
// besides itself, مار and آرم, while سیب has none.
std::vector<WordNeighborhoodValidationExample> WordNeighborhoodValidationExamples::BuildExamples() {
  std::vector<WordEntry> words;
  for (const char* word : {"رام", "مار", "آرم", "کار", "بار", "دار", "سار", "سیب", "آسیا", "اسیا", "سیاه", "سینا"}) {
    words.push_back({.word = word});
  }
  const WordNeighborhoodAnalyzer analyzer(words);
  const auto example = [&](const char* label, const char* word, const std::string& note) {
    const auto stats =
        analyzer.GetStats(word, {.wordNeighborhoodMinimumSharedLetters = 2, .wordNeighborhoodNormalizationMax = 12});
    return WordNeighborhoodValidationExample{
        label, word, stats.exactAnagramCount, stats.nearMatchCount, stats.normalizedAmbiguityScore, note};
  };
  // Asked of the normaliser rather than written down, so the note follows any change to the
  // folding.
  const bool maddaIsFolded = WordNormalizer::Normalize("آسیا") == WordNormalizer::Normalize("اسیا");
  return {
      example("Dense anagram neighborhood", "رام",
              "Should score higher than سیب because مار and آرم share the same letter multiset."),
      example("Sparse neighborhood", "سیب", "Should score lower than رام in this sample set."),
      example("Alef madda normalization", "آسیا", "آسیا and اسیا normalize to the same key: " + ToText(maddaIsFolded)),
  };
}

}  // namespace Brackenhold::LevelDesignTool
