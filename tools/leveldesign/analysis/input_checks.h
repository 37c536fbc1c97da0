// What is wrong with the settings, the word database or a cohort as a whole. Each adds its findings to `messages`.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "leveldesign/model/settings.h"

namespace Brackenhold::LevelDesignTool {

void ValidateSettings(const ToolSettings& settings, std::vector<std::string>& messages);
/// The words must have their normalised forms.
void ValidateWordDatabase(std::span<const WordEntry> words, std::vector<std::string>& messages);
void ValidateCandidatePool(std::span<const WordEntry> words, std::span<const CohortData> cohorts,
                           std::vector<std::string>& messages);
/// The cohort must be sorted.
void ValidateLevels(const CohortData& cohort, std::vector<std::string>& messages);

}  // namespace Brackenhold::LevelDesignTool
