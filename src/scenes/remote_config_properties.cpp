#include "scenes/remote_config_properties.h"

#include "ads/ads_prefs.h"
#include "app/settings/debug_mode.h"
#include "engine/localization/localization.h"
#include "foundation/analytics/analytics_prefs.h"
#include "game/progress/player_level_info.h"
#include "meta/shop/purchases/shop_purchase_record_handler.h"
#include "meta/shop/rewards/daily_reward_variable.h"
#include "social/leaderboards/leaderboard_prefs.h"

namespace Brackenhold {

Json RemoteConfigProperties() {
  const Game::PlayerLevelInfo& level = Game::playerLevelInfoVariable->Value();
  return Json::Object({
      {"devmode", App::IsDebugMode()},
      {"isNoAdsPurchased", Ads::AdsPrefs::IsAdPurchased()},
      {"interstitial_watch_count", Ads::AdsPrefs::InterstitialWatchCount()},
      {"language", Localization::Language()},
      {"rank", Leaderboards::LeaderboardPrefs::CachedPlayerRank()},
      {"sessionCount", AnalyticsPrefs::SessionCount()},
      {"dailyRewardStreak", Shop::dailyRewardVariable->Value().currentStreak},
      {"currentJourneyLevel", level.CurrentJourneyLevel},
      {"currentMarathonStreak", level.CurrentMarathonStreak},
      {"currentMarathonPlayed", level.CurrentMarathonPlayed},
      {"bestMarathonStreak", level.BestMarathonStreak},
      {"purchaseTimes", Shop::ShopPurchaseRecordHandler::GetTotalPurchaseTimes()},
      {"purchaseAmountIRR", Shop::ShopPurchaseRecordHandler::GetTotalPurchaseAmount("IRR")},
  });
}

}  // namespace Brackenhold
