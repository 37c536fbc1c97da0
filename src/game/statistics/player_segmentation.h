// Sorts the player into the groups that offers and remote configuration are aimed at.
#pragma once

#include <string>

#include "engine/core/json.h"

namespace Brackenhold::Game {

struct StatsSaveDataModel;

enum class PayerTier { NonPayer, Low, Mid, High };
LURBIN_ENUM_NAMES(PayerTier, NonPayer, Low, Mid, High);
enum class PlayerType { New, Casual, Regular, Dedicated };
LURBIN_ENUM_NAMES(PlayerType, New, Casual, Regular, Dedicated);
enum class SkillLevel { New, Beginner, Intermediate, Expert };
LURBIN_ENUM_NAMES(SkillLevel, New, Beginner, Intermediate, Expert);
enum class EngagementLevel { New, Low, Medium, High };
LURBIN_ENUM_NAMES(EngagementLevel, New, Low, Medium, High);

struct PlayerSegmentProfile {
  PayerTier payerTier = PayerTier::NonPayer;
  PlayerType playerType = PlayerType::New;
  std::string preferredGameMode;
  std::string preferredAbility;
  SkillLevel skillLevel = SkillLevel::New;
  EngagementLevel engagementLevel = EngagementLevel::New;

  LURBIN_JSON(payerTier, playerType, preferredGameMode, preferredAbility, skillLevel, engagementLevel)
};

/// Each threshold is the least that its group takes.
struct PlayerSegmentationConfig {
  int midPayerPurchaseCount = 2;
  int highPayerPurchaseCount = 5;
  int regularPlayerGames = 10;
  int dedicatedPlayerGames = 50;
  float intermediateWinRate = 50;
  float expertWinRate = 75;
  int mediumSessionsPerWeek = 2;
  int highSessionsPerWeek = 5;

  /// Derives `playerSegment` from the other profiles.
  void Apply(StatsSaveDataModel& stats) const;
};

}  // namespace Brackenhold::Game
