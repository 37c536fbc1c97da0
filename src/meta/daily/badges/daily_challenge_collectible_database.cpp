/*
 * Reads the badge definitions from JSON into a list of months that is looked up by key and tier,
 * and makes the metal materials the badges are drawn with. Parse goes through the form structs and
 * copies them into the header's definitions; Shipped serves one such database for the run, which
 * ReadShippedAhead can have made on a worker beforehand. The materials do not depend on that data:
 * GetBadgeMaterial takes them from a separate set, in which the tiers share a shader and differ in
 * sheen and shine.
 */
#include "meta/daily/badges/daily_challenge_collectible_database.h"

#include <algorithm>
#include <limits>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/made_ahead.h"
#include "engine/core/per_run.h"
#include "engine/render/material_rest.h"
#include "engine/storage/files.h"

namespace Brackenhold::Meta::Daily {
namespace {

struct RewardForm {
  std::string badgeId;
  std::string badgeIcon;
  LURBIN_JSON(badgeId, badgeIcon)
};

struct MonthForm {
  std::string monthKey;
  RewardForm bronze;
  RewardForm silver;
  RewardForm gold;
  LURBIN_JSON(monthKey, bronze, silver, gold)
};

struct DatabaseForm {
  std::vector<MonthForm> months;
  LURBIN_JSON(months)
};

// Filled by position, and both fields are strings: a change of their order in the header would
// swap id and icon without a compile error.
DailyChallengeCollectibleRewardDefinition Definition(const RewardForm& form) { return {form.badgeId, form.badgeIcon}; }

/// The worker is handed its file, as the daily words' is.
PerRun<MadeAhead<DailyChallengeCollectibleDatabase>> shipped{[] {
  return MadeAhead<DailyChallengeCollectibleDatabase>([file = Files::Shipped("daily/badges.json")] {
    return DailyChallengeCollectibleDatabase::Parse(Files::Read(file));
  });
}};

}  // namespace

const DailyChallengeCollectibleDatabase& DailyChallengeCollectibleDatabase::Shipped() {
  return shipped->Get(
      [](const std::string& error) { Log::Error("[DailyChallenge] The badge definitions cannot be read: {}", error); });
}

void DailyChallengeCollectibleDatabase::ReadShippedAhead() { shipped->MakeOnWorker().Forget(); }

DailyChallengeCollectibleDatabase DailyChallengeCollectibleDatabase::Parse(const std::string& json) {
  std::vector<DailyChallengeMonthlyCollectibleDefinition> months;
  for (const MonthForm& month : FromJsonText<DatabaseForm>(json).months) {
    months.push_back({month.monthKey, Definition(month.bronze), Definition(month.silver), Definition(month.gold)});
  }
  return DailyChallengeCollectibleDatabase(std::move(months));
}

const DailyChallengeMonthlyCollectibleDefinition* DailyChallengeCollectibleDatabase::GetMonth(
    const std::string& monthKey) const {
  // The result points into `_months`, so it lasts no longer than this database; one taken from a
  // temporary that Parse returned would dangle.
  const auto month = std::ranges::find(_months, monthKey, &DailyChallengeMonthlyCollectibleDefinition::monthKey);
  return month == _months.end() ? nullptr : &*month;
}

const DailyChallengeCollectibleRewardDefinition* DailyChallengeCollectibleDatabase::GetReward(
    const std::string& monthKey, DailyChallengeCollectibleTier tier) const {
  const DailyChallengeMonthlyCollectibleDefinition* month = GetMonth(monthKey);
  // Null means that the month is not listed. A listed month gives a reward for each tier, whose
  // strings are passed on unchecked.
  if (!month) return nullptr;
  switch (tier) {
    case DailyChallengeCollectibleTier::Bronze: return &month->bronze;
    case DailyChallengeCollectibleTier::Silver: return &month->silver;
    case DailyChallengeCollectibleTier::Gold: return &month->gold;
  }
  return nullptr;
}

namespace {

/// The shine's band lies on the badge in the first half of each sweep, 1 / 0.6 s long, and off it in the second; while
/// "_ShineEnabled" is 0 it never shows. A hundredth of a second more each way covers the rounding.
double BadgeRest(const Material& badge, double time) {
  constexpr double kSweepSeconds = 1 / 0.6;
  if (NumberOf(badge, "_ShineEnabled") == 0) return std::numeric_limits<double>::infinity();
  // The band's run lasts from 0.01 s before a sweep starts to about 0.843 s into it, so some 0.813
  // s of each 1.667 s sweep are left for rest.
  return SecondsAtRestBetweenRuns(time, 0, kSweepSeconds, -0.01, kSweepSeconds / 2 + 0.01);
}

/// One shader in three metals: how strongly the light lifts the top left, and the colour of the sweeping shine.
std::optional<Material> TierMaterial(const char* name, float sheen, Color shine) {
  const std::optional<Material> shader = Material::Find(
      "Brackenhold/Daily/DailyBadge", {{"_Sheen", sheen}, {"_ShineColor", shine}, {"_ShineEnabled", 0.0f}});
  if (!shader) return std::nullopt;
  // One rest function serves the three names, since it reads "_ShineEnabled" from the badge it is
  // given rather than from the tier.
  SetMaterialRest(name, BadgeRest);
  return Material(name, shader->Code(), shader->GetProperties());
}

// The tiers look up the same shader, so without it all three stay empty.
struct BadgeMaterials {
  std::optional<Material> bronzeBadgeMaterial =
      TierMaterial(DailyChallengeCollectibleDatabase::kBronzeBadgeMaterial, 0.18f, Color::Hex(0xFFD2A6));
  std::optional<Material> silverBadgeMaterial =
      TierMaterial(DailyChallengeCollectibleDatabase::kSilverBadgeMaterial, 0.24f, Color::Hex(0xF4F8FF));
  std::optional<Material> goldBadgeMaterial =
      TierMaterial(DailyChallengeCollectibleDatabase::kGoldBadgeMaterial, 0.3f, Color::Hex(0xFFF3C2));
};
PerRun<BadgeMaterials> badgeMaterials;

// The pointer leads into the run's own set and is const: whoever wants the shine lit has to set it
// on a copy.
const Material* Present(const std::optional<Material>& material) { return material ? &*material : nullptr; }

}  // namespace

const Material* DailyChallengeCollectibleDatabase::GetBadgeMaterial(DailyChallengeCollectibleTier tier) {
  switch (tier) {
    case DailyChallengeCollectibleTier::Bronze: return Present(badgeMaterials->bronzeBadgeMaterial);
    case DailyChallengeCollectibleTier::Silver: return Present(badgeMaterials->silverBadgeMaterial);
    case DailyChallengeCollectibleTier::Gold: return Present(badgeMaterials->goldBadgeMaterial);
  }
  return nullptr;
}

}  // namespace Brackenhold::Meta::Daily
