/*
 * Checks the inputs of an analysis as a whole and describes each problem in a message for the
 * designer. Nothing is thrown, changed or returned: the functions append to the caller's list, and
 * the analysis can go on with what it has. They do not depend on one another, though two of them
 * expect prepared input, namely normalised words and sorted levels.
 */
#include "leveldesign/analysis/input_checks.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/format.h"

namespace Brackenhold::LevelDesignTool {

void ValidateSettings(const ToolSettings& settings, std::vector<std::string>& messages) {
  const auto check = [&](bool isWrong, const char* message) {
    if (isWrong) messages.emplace_back(message);
  };
  // Each group of settings is optional, and an absent one is passed over without a message.
  if (const auto& difficulty = settings.difficulty) {
    check(difficulty->maxWordLength < difficulty->minWordLength,
          "Difficulty settings have min word length greater than max word length.");
  }
  if (const auto& curve = settings.curve) {
    check(curve->minDifficulty > curve->maxDifficulty,
          "Curve settings have min difficulty greater than max difficulty.");
    check(curve->allowedSpikeThreshold < 0 || curve->allowedDropThreshold < 0,
          "Curve spike/drop thresholds should not be negative.");
  }
  if (const auto& onboarding = settings.onboarding) {
    check(onboarding->onboardingEndLevel < onboarding->onboardingStartLevel,
          "Onboarding start level is greater than onboarding end level.");
    check(onboarding->maxWordLength < onboarding->minWordLength,
          "Onboarding min word length is greater than max word length.");
  }
}

void ValidateWordDatabase(std::span<const WordEntry> words, std::vector<std::string>& messages) {
  if (words.empty()) {
    messages.emplace_back(
        "Word database is empty. Analysis can score current level words but optimization needs candidates.");
  }
  std::unordered_set<std::string> seen;
  int row = 0;
  for (const WordEntry& entry : words) {
    // Blank rows are counted too, so the number matches the entry's place in the list, starting
    // from 1.
    ++row;
    if (Text::IsBlank(entry.word)) {
      messages.push_back(Format("Word database row {0} is empty.", row));
    } else if (!seen.insert(entry.normalizedWord).second) {
      // insert reports false when the normalised form was seen before. The first holder is not
      // reported, so three equal words give two messages. Blank words never enter the set and so
      // are not called duplicates.
      messages.push_back(Format("Duplicate normalized database word: {0} -> {1}", entry.word, entry.normalizedWord));
    }
  }
}

void ValidateCandidatePool(std::span<const WordEntry> words, std::span<const CohortData> cohorts,
                           std::vector<std::string>& messages) {
  std::ptrdiff_t largest = 0;
  // Each cohort is compared by itself, because the largest one sets how many different words are
  // needed at once.
  for (const CohortData& cohort : cohorts) largest = std::max(largest, std::ssize(cohort.levels));
  const auto usable =
      std::ranges::count_if(words, [](const WordEntry& entry) { return !entry.banned && !Text::IsBlank(entry.word); });
  // An empty database already has its message from ValidateWordDatabase. With 80 usable words, a
  // largest cohort of 100 levels is reported and one of 80 is not.
  if (usable == 0 || usable >= largest) return;
  messages.push_back(
      Format("Candidate word pool has fewer usable words ({0}) than the largest cohort level count ({1}). "
             "Duplicate-free generation may be impossible.",
             usable, largest));
}

void ValidateLevels(const CohortData& cohort, std::vector<std::string>& messages) {
  if (cohort.levels.empty()) messages.push_back(Format("Cohort {0} has no levels.", cohort.cohortName));
  // Starting at 1 gives each level a predecessor and leaves empty and one-level cohorts without
  // comparisons.
  for (std::size_t index = 1; index < cohort.levels.size(); ++index) {
    const int previous = cohort.levels[index - 1].level;
    const int number = cohort.levels[index].level;
    if (number == previous) {
      messages.push_back(Format("Cohort {0} has duplicate level number {1}.", cohort.cohortName, number));
    }
    // Levels 1, 2, 2, 4 give both messages at the second 2 and only this one at 4. In a sorted
    // cohort the subtraction runs only when number is above previous, so it cannot go below the
    // range of int.
    if (number == previous || number - 1 != previous) {
      messages.push_back(Format("Cohort {0} is not continuous near level {1}.", cohort.cohortName, number));
    }
  }
}

}  // namespace Brackenhold::LevelDesignTool
