// The art of the monthly badges: for every month that has it, an icon per tier, and how each tier's badge is drawn.
// Months may share icons. It ships with the game.
#pragma once

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "meta/daily/badges/daily_challenge_collectible_tier.h"

namespace Brackenhold::Meta::Daily {

struct DailyChallengeCollectibleRewardDefinition {
  std::string badgeId;
  /// The name of the icon's picture.
  std::string badgeIcon;
};

struct DailyChallengeMonthlyCollectibleDefinition {
  /// "en_2026-11" or "fa_1405-08".
  std::string monthKey;
  DailyChallengeCollectibleRewardDefinition bronze;
  DailyChallengeCollectibleRewardDefinition silver;
  DailyChallengeCollectibleRewardDefinition gold;
};

class DailyChallengeCollectibleDatabase {
 public:
  /// The names of the materials that draw a badge of each tier, in its metal; each has the "_ShineEnabled" property,
  /// off, which lights a sweeping band when it is 1.
  static constexpr const char* kBronzeBadgeMaterial = "DailyBadgeBronze";
  static constexpr const char* kSilverBadgeMaterial = "DailyBadgeSilver";
  static constexpr const char* kGoldBadgeMaterial = "DailyBadgeGold";

  DailyChallengeCollectibleDatabase() = default;
  explicit DailyChallengeCollectibleDatabase(std::vector<DailyChallengeMonthlyCollectibleDefinition> months)
      : _months(std::move(months)) {}

  /// The definitions that ship, read once.
  static const DailyChallengeCollectibleDatabase& Shipped();
  static void ReadShippedAhead();
  /// Throws JsonError.
  static DailyChallengeCollectibleDatabase Parse(const std::string& json);

  const std::vector<DailyChallengeMonthlyCollectibleDefinition>& Months() const { return _months; }
  /// The first with exactly that key, or null.
  const DailyChallengeMonthlyCollectibleDefinition* GetMonth(const std::string& monthKey) const;
  const DailyChallengeCollectibleRewardDefinition* GetReward(const std::string& monthKey,
                                                             DailyChallengeCollectibleTier tier) const;
  /// Null for a tier that has none, or when the badges' shader does not ship.
  static const Material* GetBadgeMaterial(DailyChallengeCollectibleTier tier);

 private:
  std::vector<DailyChallengeMonthlyCollectibleDefinition> _months;
};

}  // namespace Brackenhold::Meta::Daily
