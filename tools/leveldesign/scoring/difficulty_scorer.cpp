/*
 * Scores how hard a word is, from 0 to 100, as the sum of named factors. The constructor first
 * learns from the word list how common each letter is, both overall and by position, and later
 * scores read those counts. Factors fall into two groups: those of the word alone, and those that
 * depend on its level and the words before it. ScoreWord joins both groups with explanations and
 * warnings. PlaceOf, OwnPoints and ScoreAt split the same sum, so that either half can be reused
 * across many candidates, and both routes have to keep giving the same number.
 */
#include "leveldesign/scoring/difficulty_scorer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/math.h"
#include "engine/core/unicode.h"
#include "leveldesign/scoring/word_normalizer.h"

namespace Brackenhold::LevelDesignTool {
namespace {

// Real positions start at 0, so -1 cannot clash with one. It lets the overall letter counts use
// the same table type as the counts by position.
constexpr int kAnyPosition = -1;
constexpr float kLookAlikeSimilarity = 0.72f;
// The most that frequency, rarity or tier can add before its weight, which keeps the three
// alternatives on one scale.
constexpr float kFrequencyPoints = 18;

// Shared by AddFactor and ScoreAt, so that both routes to a score leave out the same values.
bool IsNegligible(float points) { return std::abs(points) < 0.001f; }

float ClampScore(float points) { return std::clamp(points, 0.0f, 100.0f); }

void AddFactor(DifficultyScoreResult& result, const char* label, float value, std::string explanation) {
  if (!IsNegligible(value)) result.factors.push_back({label, value, std::move(explanation)});
}

float SumFactors(const std::vector<DifficultyFactor>& factors) {
  float sum = 0;
  for (const DifficultyFactor& factor : factors) sum += factor.value;
  return sum;
}

/// Anywhere in the word, unlike the onboarding rule.
bool HasRepeatedNonSpaceCharacter(std::string_view normalized) {
  // adjacent_find sees neighbours only, so this relies on the signature placing equal letters side
  // by side.
  const std::u16string letters = WordNormalizer::Signature(normalized);
  return std::ranges::adjacent_find(letters) != letters.end();
}

// Counts occurrences, not distinct characters; an empty list of hard characters gives 0.
int CountHardCharacters(std::string_view normalized, std::string_view hardCharacters) {
  const std::u16string hard = Text::ToUtf16(hardCharacters);
  return static_cast<int>(
      std::ranges::count_if(Text::ToUtf16(normalized), [&](char16_t unit) { return hard.find(unit) != hard.npos; }));
}

template <class Visit>
void ForEachLetter(std::string_view normalized, Visit visit) {
  const std::u16string units = Text::ToUtf16(normalized);
  // White space is not visited but still takes up a position: in "ab cd" the c is at 3. Learning
  // and scoring both come through here, so their positions agree.
  for (int position = 0; position < std::ssize(units); ++position) {
    if (!Unicode::IsWhiteSpace(units[position])) visit(position, units[position]);
  }
}

}  // namespace

void DifficultyScorer::Frequencies::Count(int position, char16_t letter) {
  // The maximum covers the whole table, so for positions it is the count of the most common pair
  // of position and letter.
  _maxCount = std::max(_maxCount, ++_counts[{position, letter}]);
}

float DifficultyScorer::Frequencies::Rarity(int position, char16_t letter) const {
  const auto count = _counts.find({position, letter});
  // The most common entry gets 0 and one that was not learned gets 1. With a maximum of 100, a
  // letter counted 25 times gets 0.75. A found entry implies a maximum of at least 1, so the
  // division is sound.
  return count == _counts.end() ? 1 : 1 - static_cast<float>(count->second) / static_cast<float>(_maxCount);
}

// The analyser is built from `_words` before the body runs, so it receives the words before Learn
// has set their normalised forms. Members are initialised in order of declaration, so `_words` has
// to be declared ahead of it.
DifficultyScorer::DifficultyScorer(std::vector<WordEntry> words, const ToolSettings& settings)
    : _settings(settings.difficulty.value_or(DifficultySettings())),
      _onboarding(settings.onboarding),
      _words(std::move(words)),
      _wordNeighborhoodAnalyzer(_words) {
  for (std::size_t index = 0; index < _words.size(); ++index) {
    // Blank words keep their place in `_words`, so the indexes stay true, but they enter neither
    // the lookup nor the counts.
    if (!Text::IsBlank(_words[index].word)) Learn(_words[index], index);
  }
}

void DifficultyScorer::Learn(WordEntry& entry, std::size_t index) {
  // Overwrites whatever the record brought along, so the lookup, the counts and the length rest on
  // one normalisation.
  entry.normalizedWord = WordNormalizer::Normalize(entry.word);
  entry.length = WordNormalizer::CountCharacters(entry.normalizedWord);
  // Each category field fills the other when that one is empty. Afterwards they are both set or
  // both empty.
  if (entry.wordCategory.empty()) entry.wordCategory = entry.category;
  if (entry.category.empty()) entry.category = entry.wordCategory;
  // Of several words with one normalised form the first stays in the lookup, yet the letters of
  // each one are counted.
  _wordLookup.try_emplace(entry.normalizedWord, index);
  ForEachLetter(entry.normalizedWord, [this](int position, char16_t letter) {
    _letterCounts.Count(kAnyPosition, letter);
    _positionCounts.Count(position, letter);
  });
}

// Looks up by normalised form and returns a copy. An unknown word comes back bare, with its
// metadata unknown, and can still be scored.
WordEntry DifficultyScorer::GetEntryForWord(const std::string& word) const {
  const WordEntry bare = WordEntry::Of(word);
  const auto known = _wordLookup.find(bare.normalizedWord);
  return known == _wordLookup.end() ? bare : _words[known->second];
}

// The one source of place factors for ScoreWord and ScoreAt. Values are passed on unfiltered, so
// each `add` has to drop the negligible ones itself. A new place factor added here reaches both
// routes.
template <class Add>
void DifficultyScorer::ForEachPlaceFactor(const Place& place, const WordEntry& entry, const Spelling& spelling,
                                          Add add) const {
  if (place.isOnboarding && entry.allowedInOnboarding) {
    add("Onboarding suitability", _settings.onboardingBonus, "The word is allowed in onboarding.");
  }
  // The previous word is among the recent ones too, so repeating it can bring this factor and the
  // similarity one together.
  if (place.recentWords.contains(spelling)) {
    add("Recent reuse", _settings.recentReusePenalty, "The same normalized word was used recently.");
  }
  const float similarity = place.previousWord ? spelling.SimilarityAbove(*place.previousWord, kLookAlikeSimilarity) : 0;
  if (similarity > kLookAlikeSimilarity) {
    add("Similarity to previous", similarity * _settings.similarityPenalty * 8,
        "The word is visually similar to the previous level.");
  }
}

DifficultyScoreResult DifficultyScorer::ScoreWord(const WordEntry& entry, int level,
                                                  std::span<const LevelEntry> previousLevels) const {
  using enum LevelWarningType;
  constexpr auto kCritical = LevelWarningSeverity::Critical;
  // Returns before any factor is worked out, so a blank word carries this warning and an empty
  // breakdown.
  if (Text::IsBlank(entry.word)) return {.warnings = {{kCritical, EmptyWord, "The level has no word."}}};

  DifficultyScoreResult result = ScoreAlone(entry);
  const Place place = PlaceOf(level, previousLevels);
  const Spelling spelling(entry.normalizedWord);
  ForEachPlaceFactor(place, entry, spelling, [&](const char* label, float value, const char* explanation) {
    AddFactor(result, label, value, explanation);
  });
  // Tests the reuse itself and not its points, so the warning stays even when the reuse penalty is
  // set to 0.
  if (place.recentWords.contains(spelling)) {
    result.warnings.push_back(
        {kCritical, DuplicateNormalizedWord, "This normalized word already appears in the recent journey."});
  }
  // Clamping comes last so that bonuses can offset points above 100.
  result.score = ClampScore(SumFactors(result.factors));
  return result;
}

// Left unclamped for ScoreAt: 103 points with a bonus of -2.5 end at 100, but clamping to 100
// first would give 97.5.
float DifficultyScorer::OwnPoints(const WordEntry& entry) const { return SumFactors(ScoreAlone(entry).factors); }

// Depends on the level and its history but not on a candidate, so one Place serves every word
// tried at that level. Taking the front as the previous word relies on RecentSpellings listing the
// nearest first.
DifficultyScorer::Place DifficultyScorer::PlaceOf(int level, std::span<const LevelEntry> previousLevels) const {
  const std::vector<Spelling> recent = RecentSpellings(previousLevels, _settings.recentReuseWindow);
  Place place{_onboarding && _onboarding->IsOnboardingLevel(level), SpellingSet(recent.begin(), recent.end())};
  if (!recent.empty()) place.previousWord = recent.front();
  return place;
}

// Expects `ownPoints` from OwnPoints and `spelling` from the normalised word, both for this same
// entry. Place factors are added after the own points in the order ScoreWord uses, so rounding
// agrees as well.
float DifficultyScorer::ScoreAt(const Place& place, float ownPoints, const WordEntry& entry,
                                const Spelling& spelling) const {
  float points = ownPoints;
  ForEachPlaceFactor(place, entry, spelling, [&](const char*, float value, const char*) {
    if (!IsNegligible(value)) points += value;
  });
  return ClampScore(points);
}

// Reads nothing about the level, which is what makes its sum reusable. It fills the factors and
// leaves the final score to the caller.
DifficultyScoreResult DifficultyScorer::ScoreAlone(const WordEntry& entry) const {
  DifficultyScoreResult result;
  AddLetterFactors(entry, result);
  AddCategoryFactor(entry, result);
  if (HasRepeatedNonSpaceCharacter(entry.normalizedWord)) {
    AddFactor(result, "Repeated letters", _settings.repeatedLetterPenalty,
              "Repeated letters are harder in Lurbin-like deduction.");
  }
  AddFrequencyFactor(entry, result);
  const auto hardCharacters = static_cast<float>(CountHardCharacters(entry.normalizedWord, _settings.hardCharacters));
  AddFactor(result, "Hard characters", _settings.hardCharacterWeight * hardCharacters,
            "Configured hard characters appear in the word.");
  if (entry.confusingSpelling) {
    AddFactor(result, "Confusing spelling", _settings.confusingSpellingPenalty,
              "Metadata marks this word as visually or orthographically confusing.");
  }
  if (_settings.enableWordNeighborhoodAmbiguity) AddNeighborhoodFactor(entry, result);
  // Below 0 means that no score was given. A given one is held to 100 before weighting, so 150
  // adds 65 points at a weight of 0.65.
  if (entry.customDifficultyScore >= 0) {
    AddFactor(result, "Manual score", ClampScore(entry.customDifficultyScore) * _settings.manualScoreOverrideWeight,
              "Designer-provided custom difficulty influences the final score.");
  }
  return result;
}

// Trusts `entry.length` and `entry.normalizedWord` to match, as they do for entries from the
// constructor or WordEntry::Of. Code that changes the word has to refresh both.
void DifficultyScorer::AddLetterFactors(const WordEntry& entry, DifficultyScoreResult& result) const {
  const float length = Normalize01(static_cast<float>(entry.length), static_cast<float>(_settings.minWordLength),
                                   static_cast<float>(_settings.maxWordLength));
  AddFactor(result, "Word length", length * 28 * _settings.wordLengthWeight,
            "Longer words usually require more search space.");
  const auto uniqueLetters = static_cast<float>(WordNormalizer::CountUniqueCharacters(entry.normalizedWord));
  AddFactor(result, "Unique letters", _settings.uniqueLetterWeight * uniqueLetters,
            "More unique letters increase deduction complexity.");

  // Sums first and averages later, so a long word does not gain rarity points merely by having
  // more letters.
  float letters = 0;
  float letterRarity = 0;
  float positionRarity = 0;
  ForEachLetter(entry.normalizedWord, [&](int position, char16_t letter) {
    ++letters;
    letterRarity += _letterCounts.Rarity(kAnyPosition, letter);
    positionRarity += _positionCounts.Rarity(position, letter);
  });
  // Without letters the averages below would divide by zero.
  if (letters == 0) return;
  AddFactor(result, kLetterRarityLabel, letterRarity / letters * 24 * _settings.letterRarityWeight,
            "Rare letters make the answer less familiar.");
  AddFactor(result, "Position rarity", positionRarity / letters * 16 * _settings.positionRarityWeight,
            "Unusual character positions increase difficulty.");
}

void DifficultyScorer::AddCategoryFactor(const WordEntry& entry, DifficultyScoreResult& result) const {
  const std::string& category = EffectiveCategory(entry);
  // The first list that names the category decides, so at most one of these factors is added. An
  // empty category matches none.
  if (ContainsCategory(_settings.simpleGuessCategories, category)) {
    AddFactor(result, "Semantic category", _settings.simpleCategoryBonus,
              "Concrete or familiar categories are easier for humans to guess.");
  } else if (ContainsCategory(_settings.needsReviewCategories, category)) {
    AddFactor(result, "Category needs review", _settings.needsReviewCategoryPenalty,
              "Review-needed categories are treated as less predictable.");
  } else if (ContainsCategory(_settings.hardGuessCategories, category)) {
    AddFactor(result, "Abstract category", _settings.hardCategoryPenalty,
              "Abstract or grammatical categories are treated as harder to infer.");
  }
}

void DifficultyScorer::AddFrequencyFactor(const WordEntry& entry, DifficultyScoreResult& result) const {
  // Takes the best measure at hand and only one of them: frequency, then rarity, then tier. A
  // frequency of 0.25 gives 0.75 * 18 = 13.5 points at a weight of 1.
  if (entry.frequency >= 0) {
    AddFactor(result, "Frequency", (1 - Clamp01(entry.frequency)) * kFrequencyPoints * _settings.frequencyWeight,
              "Lower frequency words are treated as harder.");
  } else if (entry.rarity >= 0) {
    AddFactor(result, "Rarity", Clamp01(entry.rarity) * kFrequencyPoints * _settings.frequencyWeight,
              "Rarity metadata contributes to difficulty.");
  } else {
    // Tier 1 adds nothing and tier 5 the most. Tier 3 lies halfway, giving 0.5 * 18 * 0.65 = 5.85
    // points.
    const auto tier = static_cast<float>(ParseFrequencyTier(entry.frequencyTier));
    AddFactor(result, "Frequency tier", Normalize01(tier, 1, 5) * kFrequencyPoints * _settings.frequencyTierWeight,
              "Less common frequency tiers are treated as harder.");
  }
}

void DifficultyScorer::AddNeighborhoodFactor(const WordEntry& entry, DifficultyScoreResult& result) const {
  // The statistics stay in the result even when the factor is too small to be listed.
  const auto& stats = result.wordNeighborhoodStats =
      _wordNeighborhoodAnalyzer.GetStats(entry.normalizedWord, _settings);
  AddFactor(result, "Word neighborhood ambiguity", stats.normalizedAmbiguityScore,
            Format("Anagrams {0}, near matches {1}, pattern {2:0.##}.", stats.exactAnagramCount, stats.nearMatchCount,
                   stats.patternAmbiguityScore));
}

float DifficultyScorer::Normalize01(float value, float min, float max) {
  // The tolerance grows with the ends, so nearly equal large limits also count as an empty range.
  // With both at 5 the answer is 0 and no division takes place.
  const bool isEmptyRange = std::abs(max - min) < 1e-6f * std::max(std::abs(min), std::abs(max));
  return isEmptyRange ? 0 : InverseLerp(min, max, value);
}

// Stops at the first digit: "12" gives 1, and "0" is raised to 1. Text without a digit gives -1.
int DifficultyScorer::ParseFrequencyTier(std::string_view text) {
  for (const char32_t character : Text::ToUtf32(text)) {
    if (const auto digit = Unicode::DigitValue(character)) return std::max(*digit, 1);
  }
  return -1;
}

bool DifficultyScorer::ContainsCategory(std::string_view list, std::string_view category) {
  const std::string wanted = Text::Trim(category);
  // A blank category is refused first, so it cannot match a blank item in the list.
  return !wanted.empty() && std::ranges::any_of(Text::SplitAny(list, ",;|", {.trim = true}), [&](const auto& listed) {
    return Text::EqualsIgnoreCase(listed, wanted);
  });
}

// Returns a reference into the entry, so the entry has to outlive it.
const std::string& DifficultyScorer::EffectiveCategory(const WordEntry& entry) {
  return entry.wordCategory.empty() ? entry.category : entry.wordCategory;
}

}  // namespace Brackenhold::LevelDesignTool
