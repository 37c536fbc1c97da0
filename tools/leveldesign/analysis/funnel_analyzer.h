// Brings measured play into the analysis: where players struggle, a level's risk rises.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>

#include "leveldesign/model/results.h"
#include "leveldesign/model/settings.h"

namespace Brackenhold::LevelDesignTool {

class FunnelAnalyzer {
 public:
  FunnelAnalyzer(std::span<const FunnelEntry> funnelData, std::optional<FunnelSettings> settings);

  /// The cohort's own row, or else the first row for that level, whatever its cohort.
  const FunnelEntry* GetEntry(std::string_view cohort, int level) const;
  void ApplyFunnelRisk(LevelAnalysisResult& level, const LevelAnalysisResult* previousLevel) const;
  bool ShouldFreezeAsHighPerforming(const LevelAnalysisResult& level) const;

 private:
  std::optional<FunnelSettings> _settings;
  std::map<std::string, FunnelEntry> _byCohortAndLevel;
  std::map<int, FunnelEntry> _byLevel;
};

}  // namespace Brackenhold::LevelDesignTool
