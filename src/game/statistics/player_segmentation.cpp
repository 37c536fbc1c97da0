#include "game/statistics/player_segmentation.h"

#include "game/statistics/stats_save_data_model.h"

namespace Brackenhold::Game {
namespace {

/// A player without games who has come back once is no longer new.
constexpr int kSessionsOfReturningPlayer = 2;

/// All four scales go from "none yet" at 0 up to the top group at 3.
template <class Scale, class Number>
Scale Grade(bool isNoneYet, Number value, Number middle, Number top) {
  if (isNoneYet) return Scale{0};
  return value >= top ? Scale{3} : value >= middle ? Scale{2} : Scale{1};
}

}  // namespace

void PlayerSegmentationConfig::Apply(StatsSaveDataModel& stats) const {
  const int purchases = stats.purchaseProfile.totalPurchaseCount;
  const int games = stats.gameplayProfile.totalGamesPlayed;
  const int sessions = stats.engagementProfile.SessionsPerWeek();
  const auto mode = stats.gameModePreference.PreferredMode();
  stats.playerSegment = {
      .payerTier = Grade<PayerTier>(purchases < 1, purchases, midPayerPurchaseCount, highPayerPurchaseCount),
      .playerType = Grade<PlayerType>(games < 1, games, regularPlayerGames, dedicatedPlayerGames),
      .preferredGameMode = mode ? EnumName(*mode) : "",
      .preferredAbility = stats.abilityUsageProfile.MostUsedAbility(),
      .skillLevel = Grade<SkillLevel>(games < 1, stats.gameplayProfile.WinRate(), intermediateWinRate, expertWinRate),
      .engagementLevel = Grade<EngagementLevel>(games < 1 && sessions < kSessionsOfReturningPlayer, sessions,
                                                mediumSessionsPerWeek, highSessionsPerWeek)};
}

}  // namespace Brackenhold::Game
