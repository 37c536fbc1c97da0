// A word's difficulty from 0 to 100, as a sum of named factors, so that a designer sees why.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "leveldesign/model/results.h"
#include "leveldesign/model/settings.h"
#include "leveldesign/scoring/spelling.h"
#include "leveldesign/scoring/word_neighborhood_analyzer.h"

namespace Brackenhold::LevelDesignTool {

struct DifficultyScoreResult {
  float score = 0;
  WordNeighborhoodStats wordNeighborhoodStats;
  std::vector<DifficultyFactor> factors;
  std::vector<LevelWarning> warnings;
};

/// Learns from the word database which letters are common. The analyser, optimiser and generator share one.
class DifficultyScorer {
 public:
  static constexpr const char* kLetterRarityLabel = "Letter rarity";

  /// What a word's score owes to where it stands in the journey.
  struct Place {
    bool isOnboarding = false;
    SpellingSet recentWords;
    std::optional<Spelling> previousWord;
  };

  DifficultyScorer(std::vector<WordEntry> words, const ToolSettings& settings);

  /// The database, with normalised forms, lengths and categories filled in.
  const std::vector<WordEntry>& Words() const { return _words; }
  /// A word that the database lacks gets a bare record.
  WordEntry GetEntryForWord(const std::string& word) const;

  /// `previousLevels` runs from the oldest.
  DifficultyScoreResult ScoreWord(const WordEntry& entry, int level, std::span<const LevelEntry> previousLevels) const;

  // The same score in two halves, for trying many words at many places without writing out the factors each time.
  float OwnPoints(const WordEntry& entry) const;
  Place PlaceOf(int level, std::span<const LevelEntry> previousLevels) const;
  float ScoreAt(const Place& place, float ownPoints, const WordEntry& entry, const Spelling& spelling) const;

  static float Normalize01(float value, float min, float max);
  /// The first digit, in any script and at least 1; -1 without one.
  static int ParseFrequencyTier(std::string_view text);
  /// `list` is divided by commas, semicolons or bars.
  static bool ContainsCategory(std::string_view list, std::string_view category);
  static const std::string& EffectiveCategory(const WordEntry& entry);

 private:
  /// How often each key occurs in the database, against the most frequent one.
  class Frequencies {
   public:
    void Count(int position, char16_t letter);
    float Rarity(int position, char16_t letter) const;

   private:
    std::map<std::pair<int, char16_t>, int> _counts;
    int _maxCount = 1;
  };

  void Learn(WordEntry& entry, std::size_t index);
  DifficultyScoreResult ScoreAlone(const WordEntry& entry) const;
  void AddLetterFactors(const WordEntry& entry, DifficultyScoreResult& result) const;
  void AddCategoryFactor(const WordEntry& entry, DifficultyScoreResult& result) const;
  void AddFrequencyFactor(const WordEntry& entry, DifficultyScoreResult& result) const;
  void AddNeighborhoodFactor(const WordEntry& entry, DifficultyScoreResult& result) const;
  template <class Add>
  void ForEachPlaceFactor(const Place& place, const WordEntry& entry, const Spelling& spelling, Add add) const;

  DifficultySettings _settings;
  std::optional<OnboardingSettings> _onboarding;
  std::vector<WordEntry> _words;
  std::unordered_map<std::string, std::size_t> _wordLookup;
  Frequencies _letterCounts;
  Frequencies _positionCounts;
  WordNeighborhoodAnalyzer _wordNeighborhoodAnalyzer;
};

}  // namespace Brackenhold::LevelDesignTool
