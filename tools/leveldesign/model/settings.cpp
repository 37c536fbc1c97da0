/*
 * Stores curves as lists of keys and answers which levels are frozen, selected or bound to a range
 * of word lengths. A length query enters through ToolSettings, which hands it to the optimisation
 * settings when they are present. Those try the custom ranges, then onboarding, then the game
 * stages, and fall back to the difficulty settings. The order of these tests decides which range
 * wins where several cover a level.
 */
#include "leveldesign/model/settings.h"

#include <algorithm>

namespace Brackenhold {
namespace {

// Gives the engine's key a JSON form without changing the engine type.
struct StoredKey : CurveKey {
  LURBIN_JSON(time, value, inTangent, outTangent)
};

}  // namespace

void JsonCodec<Curve>::Read(const Json& json, Curve& curve, const JsonOptions& options) {
  const auto keys = FromJson<std::vector<StoredKey>>(json, options);
  // Copying into CurveKey slices off the derived type, which loses nothing because StoredKey
  // declares no data of its own.
  curve = Curve(std::vector<CurveKey>(keys.begin(), keys.end()));
}

Json JsonCodec<Curve>::Write(const Curve& curve, const JsonOptions& options) {
  Json keys = Json::Array();
  for (const CurveKey& key : curve.Keys()) keys.Push(ToJson(StoredKey{key}, options));
  return keys;
}

}  // namespace Brackenhold

namespace Brackenhold::LevelDesignTool {
namespace {

// Takes the ends in either order and includes both: 20 and 5 cover level 12 just as 5 and 20 do.
bool IsBetween(int level, int oneEnd, int otherEnd) {
  return std::min(oneEnd, otherEnd) <= level && level <= std::max(oneEnd, otherEnd);
}

// Without difficulty settings the range is that of a default LengthRange, 2 to 12.
LengthRange LengthsOf(const std::optional<DifficultySettings>& difficulty) {
  return difficulty ? LengthRange{difficulty->minWordLength, difficulty->maxWordLength} : LengthRange{};
}

}  // namespace

bool FreezeRange::Contains(int level) const { return IsBetween(level, startLevel, endLevel); }

bool WordLengthRange::Contains(int level) const { return IsBetween(level, startLevel, endLevel); }

bool OptimizationSettings::IsFrozenByRange(int level) const {
  return std::ranges::any_of(freezeRanges, [level](const FreezeRange& range) { return range.Contains(level); });
}

bool OptimizationSettings::IsInSelectedRange(int level) const {
  return IsBetween(level, selectedStartLevel, selectedEndLevel);
}

LengthRange OptimizationSettings::GetLengthRangeForLevel(int level, const std::optional<DifficultySettings>& difficulty,
                                                         const std::optional<OnboardingSettings>& onboarding) const {
  // The first range that holds the level wins, even over onboarding, so a narrow range has to
  // stand before a wide one that overlaps it.
  for (const WordLengthRange& range : customLengthRanges) {
    if (range.Contains(level)) return {range.minLength, range.maxLength};
  }
  if (onboarding && onboarding->IsOnboardingLevel(level)) return onboarding->Lengths();
  if (useStageLengthFilters) {
    // Tested before the late game, so a level in both stages takes the middle lengths.
    if (midGameStartLevel <= level && level <= midGameEndLevel) return {midGameMinLength, midGameMaxLength};
    if (level >= lateGameStartLevel) return {lateGameMinLength, lateGameMaxLength};
  }
  return LengthsOf(difficulty);
}

ToolSettings ToolSettings::Defaults() {
  ToolSettings settings;
  settings.ForEach([](auto& part) { part.emplace(); });
  return settings;
}

// Null means either no onboarding settings or a level outside them. The pointer leads into this
// object.
const OnboardingSettings* ToolSettings::OnboardingAt(int level) const {
  return onboarding && onboarding->IsOnboardingLevel(level) ? &*onboarding : nullptr;
}

LengthRange ToolSettings::GetLengthRange(int level) const {
  if (optimization) return optimization->GetLengthRangeForLevel(level, difficulty, onboarding);
  return OnboardingAt(level) ? onboarding->Lengths() : LengthsOf(difficulty);
}

}  // namespace Brackenhold::LevelDesignTool
