/*
 * Joins measured play data to analysed levels and turns weak figures into risk and warnings. The
 * constructor indexes the rows twice, by cohort with level and by level alone, and GetEntry
 * searches the two indexes in that order. ApplyFunnelRisk copies the row's rates onto the level,
 * adds risk for deviation, rates and attempts, and limits the total at the end. It needs the
 * level's deviation to be set beforehand, as does the freeze check.
 */
#include "leveldesign/analysis/funnel_analyzer.h"

#include <cmath>

#include "engine/core/format.h"

namespace Brackenhold::LevelDesignTool {
namespace {

using enum LevelWarningSeverity;

// Trimming and lower case let differently typed cohort names meet: " Easy " at level 12 becomes
// "easy:12". Storing and looking up must both go through here.
std::string Key(std::string_view cohort, int level) {
  return Format("{0}:{1}", Text::ToLower(Text::Trim(cohort)), level);
}

std::string Percent(float value) { return ToText(value * 100, "0.#") + "%"; }

bool IsHigh(float rate, float threshold) { return rate >= 0 && rate >= threshold; }

// A negative rate means that nothing was measured. Without the first test, -1 would count as low
// against any ordinary threshold.
bool IsLow(float rate, float threshold) { return rate >= 0 && rate <= threshold; }

bool HasBadFunnel(const FunnelEntry& funnel, const FunnelSettings& settings) {
  return IsLow(funnel.completionRate, settings.lowCompletionRateThreshold) ||
         IsHigh(funnel.churnRate, settings.highChurnRateThreshold) ||
         IsHigh(funnel.failRate, settings.highFailRateThreshold) ||
         IsHigh(funnel.hintUsage, settings.highHintUsageThreshold);
}

void Warn(LevelAnalysisResult& level, LevelWarningSeverity severity, std::string message, float risk = 0) {
  level.AddWarning(severity, LevelWarningType::FunnelRisk, std::move(message), risk);
}

void WeighRates(LevelAnalysisResult& level, const FunnelSettings& settings) {
  const auto weigh = [&](float rate, float weight, float threshold, LevelWarningSeverity severity, const char* text) {
    // Any measured rate adds to the risk, even below its threshold; the threshold only decides on
    // the warning. The warning carries no risk of its own, so the rate is not counted twice.
    if (rate >= 0) level.riskScore += rate * weight;
    if (IsHigh(rate, threshold)) Warn(level, severity, text + Percent(rate) + ".");
  };
  weigh(level.churnRate, settings.churnWeight, settings.highChurnRateThreshold, Critical, "High churn rate: ");
  weigh(level.failRate, settings.failRateWeight, settings.highFailRateThreshold, Warning, "High fail rate: ");
  weigh(level.hintUsage, settings.hintUsageWeight, settings.highHintUsageThreshold, Warning, "High hint usage: ");
}

void WeighCompletion(LevelAnalysisResult& level, const LevelAnalysisResult* previous, const FunnelSettings& settings) {
  const float completion = level.completionRate;
  if (IsLow(completion, settings.lowCompletionRateThreshold)) {
    Warn(level, Critical, "Low completion rate: " + Percent(completion) + ".",
         settings.lowCompletionWeight * (settings.lowCompletionRateThreshold - completion));
  }
  // A drop can be measured only when both levels have a completion rate; a -1 on either side would
  // produce a false difference.
  if (completion < 0 || !previous || previous->completionRate < 0) return;
  const float drop = previous->completionRate - completion;
  if (drop >= settings.completionDropThreshold) {
    Warn(level, Warning, "Completion dropped " + Percent(drop) + " from the previous level.",
         drop * settings.completionDropWeight);
  }
}

}  // namespace

FunnelAnalyzer::FunnelAnalyzer(std::span<const FunnelEntry> funnelData, std::optional<FunnelSettings> settings)
    : _settings(settings) {
  for (const FunnelEntry& entry : funnelData) {
    // A later row for the same cohort and level replaces the earlier one, while try_emplace below
    // keeps the first row for a level. Rows with a blank cohort are reachable only through the
    // level index.
    if (!Text::IsBlank(entry.cohort)) _byCohortAndLevel[Key(entry.cohort, entry.level)] = entry;
    _byLevel.try_emplace(entry.level, entry);
  }
}

const FunnelEntry* FunnelAnalyzer::GetEntry(std::string_view cohort, int level) const {
  // The pointer returned leads into this object's maps, so it must not be used after the analyzer
  // is gone.
  if (const auto own = _byCohortAndLevel.find(Key(cohort, level)); own != _byCohortAndLevel.end()) return &own->second;
  const auto shared = _byLevel.find(level);
  return shared == _byLevel.end() ? nullptr : &shared->second;
}

void FunnelAnalyzer::ApplyFunnelRisk(LevelAnalysisResult& level, const LevelAnalysisResult* previousLevel) const {
  const FunnelEntry* funnel = GetEntry(level.cohort, level.level);
  if (!funnel) return;
  // The rates are stored first because WeighRates and WeighCompletion read them from the level.
  // The next level's completion drop also reads them from here, so levels must be handled in
  // ascending order.
  level.completionRate = funnel->completionRate;
  level.churnRate = funnel->churnRate;
  level.failRate = funnel->failRate;
  level.hintUsage = funnel->hintUsage;
  const float distance = std::abs(level.deviation);
  level.riskScore += distance * (_settings ? _settings->difficultyDeviationWeight : 0.35f);
  // Without settings there are no thresholds or weights for the rates, so only the deviation
  // counts: 20 points off target adds 20 * 0.35 = 7.
  if (!_settings) return;

  WeighRates(level, *_settings);
  WeighCompletion(level, previousLevel, *_settings);
  const float excessAttempts = funnel->averageAttempts - _settings->highAverageAttemptsThreshold;
  if (funnel->averageAttempts >= 0 && excessAttempts > 0) {
    Warn(level, Warning, Format("Average attempts are high: {0:0.##}.", funnel->averageAttempts),
         _settings->averageAttemptsWeight * excessAttempts);
  }
  // When difficulty is within 5 points of the target, it does not explain poor figures, so the
  // designer is pointed to other causes.
  if (distance < 5 && HasBadFunnel(*funnel, *_settings)) {
    Warn(level, Info,
         "Funnel performance is weak even though measured difficulty is close to target; check familiarity, "
         "ambiguity, or puzzle tuning.");
  }
  // Clamping comes last, since each step above may add to the risk.
  level.ClampRisk();
}

bool FunnelAnalyzer::ShouldFreezeAsHighPerforming(const LevelAnalysisResult& level) const {
  const FunnelEntry* funnel = GetEntry(level.cohort, level.level);
  // An unmeasured churn rate does not stand in the way, but a missing row or missing settings do.
  // The rates come from the row itself, so ApplyFunnelRisk need not have run.
  return _settings && funnel && funnel->completionRate >= _settings->highPerformanceCompletionRate &&
         (funnel->churnRate < 0 || funnel->churnRate <= _settings->lowPerformanceChurnRate) &&
         std::abs(level.deviation) <= _settings->maxHighPerformanceDifficultyDeviation;
}

}  // namespace Brackenhold::LevelDesignTool
