/*
 * Implements the small operations of the word, level, cohort and funnel records, and a color
 * conversion for charts. They keep derived values in step: a word with its normalized form, and
 * the levels of a clone with its cohort name.
 */
#include "leveldesign/model/records.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text.h"
#include "leveldesign/scoring/word_normalizer.h"

namespace Brackenhold::LevelDesignTool {
namespace {

// A blank tag is never held, even if the list contains a blank one.
bool Holds(const std::vector<std::string>& tags, std::string_view tag) {
  return !Text::IsBlank(tag) &&
         std::ranges::any_of(tags, [tag](const std::string& held) { return Text::EqualsIgnoreCase(held, tag); });
}

}  // namespace

WordEntry WordEntry::Of(std::string word) {
  WordEntry entry{.word = std::move(word)};
  entry.normalizedWord = WordNormalizer::Normalize(entry.word);
  entry.length = WordNormalizer::CountCharacters(entry.normalizedWord);
  return entry;
}

bool WordEntry::HasTag(std::string_view tag) const { return Holds(tags, tag); }

// Works out the form on the spot if the word was set without SetWord.
std::string LevelEntry::Normalized() const {
  return normalizedWord.empty() ? WordNormalizer::Normalize(word) : normalizedWord;
}

void LevelEntry::SetWord(std::string newWord) {
  word = std::move(newWord);
  normalizedWord = WordNormalizer::Normalize(word);
}

bool LevelEntry::HasTag(std::string_view tag) const { return Holds(tags, tag); }

// Hue runs from 0 to 1. At full saturation and value, hue 0 puts the channels at sectors 5, 3 and
// 1, which gives 1, 0, 0: red.
ChartColor ChartColor::FromHsv(float hue, float saturation, float value) {
  const auto channel = [=](float offset) {
    const float sector = std::fmod(offset + hue * 6, 6.0f);
    return value * (1 - saturation * std::clamp(std::min(sector, 4 - sector), 0.0f, 1.0f));
  };
  return {channel(5), channel(3), channel(1), 1};
}

// A blank name keeps the old one.
CohortData CohortData::Clone(const std::string& newName) const {
  CohortData clone = *this;
  if (!Text::IsBlank(newName)) clone.cohortName = newName;
  for (LevelEntry& level : clone.levels) level.cohort = clone.cohortName;
  return clone;
}

void CohortData::SortLevels() { std::ranges::stable_sort(levels, {}, &LevelEntry::level); }

// Searches from the back, so the last of several levels with one number is found. The pointer
// holds until the list of levels changes.
LevelEntry* CohortData::FindLevel(int number) {
  const auto found = std::ranges::find(levels.rbegin(), levels.rend(), number, &LevelEntry::level);
  return found == levels.rend() ? nullptr : &*found;
}

float FunnelEntry::GetMetric(std::string_view metricName, float fallback) const {
  const std::string name = Text::ToLower(Text::Trim(metricName));
  if (name.empty()) return fallback;
  for (const FunnelMetric& metric : kFunnelMetrics) {
    // A known metric is returned as it is, even when negative; the fallback is for names that are
    // not found.
    if (name == metric.name || name == metric.joinedName) return this->*metric.field;
  }
  const auto custom = customMetrics.find(metricName);
  return custom == customMetrics.end() ? fallback : custom->second;
}

}  // namespace Brackenhold::LevelDesignTool
