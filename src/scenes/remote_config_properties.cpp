/*
 * Gathers one flat JSON object of player facts for remote configuration: settings, ad and purchase
 * records, leaderboard rank, streaks and results. Stored values are read afresh at each call, and
 * the game records are first reduced to counts from which the win rate and average guess follow.
 */
#include "scenes/remote_config_properties.h"

#include "ads/ads_prefs.h"
#include "app/settings/debug_mode.h"
#include "engine/localization/localization.h"
#include "foundation/analytics/analytics_prefs.h"
#include "game/records/player_level_info.h"
#include "game/statistics/stats_data_variable.h"
#include "meta/shop/purchases/shop_purchase_record_handler.h"
#include "meta/shop/rewards/daily_reward_variable.h"
#include "social/leaderboards/library/leaderboard_prefs.h"

namespace Brackenhold {
namespace {

// Walks the records once and keeps only totals, so both ratios come from the same set of games.
// Lost games count in `played` alone. Wins in 3 and 4 guesses plus one loss give played 3, won 2,
// wonGuesses 7, hence a win rate of 66 and an average of 3.5.
struct GamesPlayed {
  int played = 0;
  int won = 0;
  int wonGuesses = 0;

  explicit GamesPlayed(const std::vector<Game::GameRecord>& records) : played(static_cast<int>(records.size())) {
    for (const Game::GameRecord& record : records) {
      if (!record.IsWin()) continue;
      ++won;
      wonGuesses += record.GuessCount();
    }
  }

  /// Single precision, cut toward zero, as the segments were defined.
  int WinRate() const { return played == 0 ? 0 : static_cast<int>(static_cast<float>(won) / played * 100); }
  // The average is over wins, not over games played, and stays 0 until the first win, which also
  // avoids dividing by zero.
  float AverageGuess() const { return won == 0 ? 0 : static_cast<float>(wonGuesses) / static_cast<float>(won); }
};

}  // namespace

Json RemoteConfigProperties() {
  const Game::PlayerLevelInfo& level = Game::playerLevelInfoVariable->Value();
  const Game::StatsSaveDataModel& stats = Game::statsVariable->Value();
  // Counted once here because three entries below read it; the walk grows with the length of the
  // history.
  const GamesPlayed games(stats.GameRecords);
  return Json::Object({
      {"devmode", App::IsDebugMode()},
      {"isNoAdsPurchased", Ads::AdsPrefs::IsAdPurchased()},
      {"interstitial_watch_count", Ads::AdsPrefs::InterstitialWatchCount()},
      {"language", Localization::Language()},
      {"rank", Social::Leaderboards::Library::LeaderboardPrefs::CachedPlayerRank()},
      {"sessionCount", AnalyticsPrefs::SessionCount()},
      {"currentStreak", stats.currentStreak},
      {"bestStreak", stats.bestStreak},
      {"gamesPlayed", games.played},
      {"gamesWon", games.won},
      {"winRate", games.WinRate()},
      {"averageGuess", games.AverageGuess()},
      {"dailyRewardStreak", Meta::Shop::ReadDailyReward().currentStreak},
      {"currentJourneyLevel", level.CurrentJourneyLevel},
      {"currentMarathonStreak", level.CurrentMarathonStreak},
      {"currentMarathonPlayed", level.CurrentMarathonPlayed},
      {"bestMarathonStreak", level.BestMarathonStreak},
      {"purchaseTimes", Meta::Shop::ShopPurchaseRecordHandler::GetTotalPurchaseTimes()},
      {"purchaseAmountIRR", Meta::Shop::ShopPurchaseRecordHandler::GetTotalPurchaseAmount("IRR")},
  });
}

}  // namespace Brackenhold
