// Everything the player has done in the daily challenge of one language: the days won, the free plays spent, the
// boards of games in progress, the monthly badges claimed, and whether a free challenge waits today.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/per_run.h"
#include "foundation/variables/variable.h"
#include "game/records/level_save_data_model.h"

namespace Brackenhold::Meta::Daily {

struct DailyChallengeDayProgress {
  /// Counted from the first challenge day.
  int dayIndex = 0;
  bool normalCompleted = false;
  bool plusCompleted = false;
  /// The free play can only be spent on the day itself, and is spent when the game starts.
  bool normalFreePlayUsed = false;
  bool plusFreePlayUsed = false;
  /// The boards of the day's games; absent boards are stored as null.
  std::optional<Game::LevelSaveDataModel> normalSave;
  std::optional<Game::LevelSaveDataModel> plusSave;

  bool operator==(const DailyChallengeDayProgress&) const = default;

  LURBIN_JSON(dayIndex, normalCompleted, plusCompleted, normalFreePlayUsed, plusFreePlayUsed, normalSave, plusSave)
};

/// The badges of one month that were claimed; whether one is merely within reach is worked out from the days.
struct DailyChallengeMonthlyCollectibleProgress {
  std::string monthKey;
  bool bronzeBadgeEarned = false;
  bool silverBadgeEarned = false;
  bool goldBadgeEarned = false;
  bool plusBronzeBadgeEarned = false;
  bool plusSilverBadgeEarned = false;
  bool plusGoldBadgeEarned = false;

  void MapJson(JsonMapper& json) {
    json.Field("monthKey", monthKey, {.emptyAsNull = true});
    json.Fields(
        "bronzeBadgeEarned, silverBadgeEarned, goldBadgeEarned, plusBronzeBadgeEarned, plusSilverBadgeEarned, "
        "plusGoldBadgeEarned",
        bronzeBadgeEarned, silverBadgeEarned, goldBadgeEarned, plusBronzeBadgeEarned, plusSilverBadgeEarned,
        plusGoldBadgeEarned);
  }
};

struct DailyChallengeProgress {
  /// In the order the days were first touched.
  std::vector<DailyChallengeDayProgress> days;
  std::vector<DailyChallengeMonthlyCollectibleProgress> monthlyCollectibles;
  bool hasFreeChallenge = false;

  /// The first day with that index, or null.
  DailyChallengeDayProgress* GetDay(int dayIndex);
  /// Appended when missing; it is stored with the next save.
  DailyChallengeDayProgress& GetOrCreateDay(int dayIndex);
  /// Keys compare exactly.
  DailyChallengeMonthlyCollectibleProgress* GetMonthlyCollectibles(const std::string& monthKey);
  DailyChallengeMonthlyCollectibleProgress& GetOrCreateMonthlyCollectibles(const std::string& monthKey);

  LURBIN_JSON(days, monthlyCollectibles, hasFreeChallenge)
};

/// The record of the current language while the game runs. It hands out the same object until another is set, so
/// that a reader can tell by identity whether the record was read again.
using DailyChallengeProgressVariable = VariableGeneric<std::shared_ptr<DailyChallengeProgress>>;
inline PerRun<DailyChallengeProgressVariable> dailyChallengeProgressVariable;

}  // namespace Brackenhold::Meta::Daily
