// What a designer brings in: words, cohorts of levels, and measured play. A number below 0 means unknown.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"

namespace Brackenhold::LevelDesignTool {

struct WordEntry {
  std::string word;
  std::string normalizedWord;
  int length = 0;
  int sourceRank = -1;
  float rawFrequencyCount = -1;
  /// From 0, the rarest, to 1.
  float frequency = -1;
  float frequencyPercentile = -1;
  float rarity = -1;
  std::string category;
  std::string wordCategory;
  std::string wordSubcategory;
  std::string categoryConfidence;
  /// Its first digit is the tier; 1 is the most common.
  std::string frequencyTier;
  std::string rawFrequencyBand;
  std::string lengthBucket;
  std::string firstLetter;
  std::string lastLetter;
  int uniqueLetters = -1;
  int repeatCount = -1;
  std::string repeatCategory;
  std::string letterPattern;
  std::string persianSpecificLetters;
  int normalizedDuplicateCount = -1;
  bool normalizedDuplicateFlag = false;
  std::string candidateStatus;
  std::string difficultyBand;
  float wobbleScore = -1;
  bool allowedInOnboarding = true;
  bool banned = false;
  bool confusingSpelling = false;
  float customDifficultyScore = -1;
  std::string language;
  std::vector<std::string> tags;

  /// A record with nothing but the word, its normalised form and its length.
  static WordEntry Of(std::string word);
  bool HasTag(std::string_view tag) const;

  LURBIN_JSON(word, normalizedWord, length, sourceRank, rawFrequencyCount, frequency, frequencyPercentile, rarity,
              category, wordCategory, wordSubcategory, categoryConfidence, frequencyTier, rawFrequencyBand,
              lengthBucket, firstLetter, lastLetter, uniqueLetters, repeatCount, repeatCategory, letterPattern,
              persianSpecificLetters, normalizedDuplicateCount, normalizedDuplicateFlag, candidateStatus,
              difficultyBand, wobbleScore, allowedInOnboarding, banned, confusingSpelling, customDifficultyScore,
              language, tags)
};

struct LevelEntry {
  int level = 0;
  std::string word;
  std::string normalizedWord;
  std::string cohort = "A";
  std::string notes;
  /// Locked by the designer: nothing replaces its word.
  bool frozen = false;
  std::vector<std::string> tags;

  /// `normalizedWord`, worked out when it was never filled in.
  std::string Normalized() const;
  void SetWord(std::string newWord);
  bool HasTag(std::string_view tag) const;

  LURBIN_JSON(level, word, normalizedWord, cohort, notes, frozen, tags)
};

struct ChartColor {
  float r = 0.22f;
  float g = 0.55f;
  float b = 1;
  float a = 1;

  static ChartColor FromHsv(float hue, float saturation, float value);

  LURBIN_JSON(r, g, b, a)
};

/// One complete ordering of the journey.
struct CohortData {
  std::string cohortName = "A";
  bool visible = true;
  ChartColor chartColor;
  std::vector<LevelEntry> levels;

  /// A blank name keeps this one's.
  CohortData Clone(const std::string& newName) const;
  void SortLevels();
  /// Of several levels with one number, the last.
  LevelEntry* FindLevel(int number);

  LURBIN_JSON(cohortName, visible, chartColor, levels)
};

struct WordDatabaseAsset {
  static constexpr const char* kFileName = "WordDatabase";
  std::vector<WordEntry> words;
  LURBIN_JSON(words)
};

struct LevelJourneyAsset {
  static constexpr const char* kFileName = "LevelJourney";
  std::vector<CohortData> cohorts;
  LURBIN_JSON(cohorts)
};

/// How one level went in play. Rates run from 0 to 1.
struct FunnelEntry {
  int level = 0;
  /// Blank for every cohort.
  std::string cohort;
  std::string stepDetails;
  float starts = -1;
  float completes = -1;
  float stepCompletion = -1;
  float completeStartRate = -1;
  float failCompleteRate = -1;
  float totalCompletion = -1;
  float completionRate = -1;
  float failRate = -1;
  float churnRate = -1;
  float hintUsage = -1;
  float averageAttempts = -1;
  float averageTime = -1;
  float retryCount = -1;
  float skipRate = -1;
  float revenue = -1;
  float retentionD0 = -1;
  float retentionD1 = -1;
  float retentionD3 = -1;
  float retentionD7 = -1;
  /// Every numeric column of the source row, under its normalised header.
  std::map<std::string, float, std::less<>> customMetrics;

  float GetMetric(std::string_view metricName, float fallback) const;
};

/// A metric of `FunnelEntry` and the two ways a designer may spell it.
struct FunnelMetric {
  std::string_view name;
  std::string_view joinedName;
  float FunnelEntry::* field;
  bool isRate;
};

inline constexpr FunnelMetric kFunnelMetrics[] = {
    {"step completion", "stepcompletion", &FunnelEntry::stepCompletion, true},
    {"complete/start", "completestart", &FunnelEntry::completeStartRate, true},
    {"fail/complete", "failcomplete", &FunnelEntry::failCompleteRate, true},
    {"total completion", "totalcompletion", &FunnelEntry::totalCompletion, true},
    {"completion rate", "completionrate", &FunnelEntry::completionRate, true},
    {"fail rate", "failrate", &FunnelEntry::failRate, true},
    {"churn rate", "churnrate", &FunnelEntry::churnRate, true},
    {"hint usage", "hintusage", &FunnelEntry::hintUsage, true},
    {"average attempts", "averageattempts", &FunnelEntry::averageAttempts, false},
    {"average time", "averagetime", &FunnelEntry::averageTime, false},
    {"retry count", "retrycount", &FunnelEntry::retryCount, false},
    {"skip rate", "skiprate", &FunnelEntry::skipRate, true},
    {"revenue", "revenue", &FunnelEntry::revenue, false},
    {"retention d0", "retentiond0", &FunnelEntry::retentionD0, true},
    {"retention d1", "retentiond1", &FunnelEntry::retentionD1, true},
    {"retention d3", "retentiond3", &FunnelEntry::retentionD3, true},
    {"retention d7", "retentiond7", &FunnelEntry::retentionD7, true},
    {"starts", "starts", &FunnelEntry::starts, false},
    {"completes", "completes", &FunnelEntry::completes, false},
};

}  // namespace Brackenhold::LevelDesignTool
