#include "backend/data/config/config_fill.h"

#include "backend/data/config/ability_config.h"
#include "backend/data/config/ads_config.h"
#include "backend/data/config/analytics_config_prefs.h"
#include "backend/data/config/auth_config.h"
#include "backend/data/config/cloud_sync_config.h"
#include "backend/data/config/content_unlock_config.h"
#include "backend/data/config/daily_reward_config.h"
#include "backend/data/config/economy_config.h"
#include "backend/data/config/exchange_rates.h"
#include "backend/data/config/feature_flags_config.h"
#include "backend/data/config/feedback_config.h"
#include "backend/data/config/haptic_config.h"
#include "backend/data/config/leaderboard_config.h"
#include "backend/data/config/level_config.h"
#include "backend/data/config/mediation_config.h"
#include "backend/data/config/multiplayer_config.h"
#include "backend/data/config/new_version_config.h"
#include "backend/data/config/notification_config.h"
#include "backend/data/config/pelm_shop_type.h"
#include "backend/data/config/resource_config.h"
#include "backend/data/config/share_urls_config.h"
#include "backend/data/config/shop_config.h"
#include "backend/data/config/special_offers_config.h"
#include "backend/data/config/support_button_config.h"
#include "backend/data/config/tapsell_plus_config.h"
#include "backend/data/config/word_help_config.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::Config {
namespace {

PerRun<bool> noPrecachedConfigWarningLogged;

/// An entry is the model itself or, as experiments write it, a text that holds the model's JSON.
template <class Model>
Model SafeDeserializeConfig(const Json& entry, const ConfigKey& key) {
  try {
    if (entry.IsNull() || entry == "") throw JsonError("Remote value is null or empty");
    return entry.IsString() ? FromJsonText<Model>(entry.ToString(), key.fill) : FromJson<Model>(entry, key.fill);
  } catch (const JsonError& error) {
    MyDebug::LogWarning("Failed to parse {}: {}", key.label, error.what());
    return {};
  }
}

template <class Model, const ConfigKey& Key>
void Fill(ConfigCache<Model, Key> cache, const Json* remoteConfigs) {
  cache.Save(remoteConfigs ? SafeDeserializeConfig<Model>((*remoteConfigs)[Key.name], Key) : Model());
}

template <class... Caches>
void FillEach(const Json* remoteConfigs) {
  (Fill(Caches(), remoteConfigs), ...);
}

}  // namespace

void FillModels(const Json* remoteConfigs, const Json* exchangeRates) {
  if (!remoteConfigs && !*noPrecachedConfigWarningLogged) {
    MyDebug::LogWarning("No precached remote config available, using default class values for all configs");
  }
  *noPrecachedConfigWarningLogged = !remoteConfigs;

  const Json rates = exchangeRates ? *exchangeRates : Json();
  ExchangeRatesPrefs::Save(remoteConfigs ? SafeDeserializeConfig<ExchangeRates>(rates, ExchangeRatesRemoteConfigKey)
                                         : ExchangeRates());
  FillEach<AdsConfigPrefs, EconomyPrefs, ShopConfigPrefs, NotificationPrefs, MediationConfigPrefs, AuthConfigPrefs,
           CloudSyncConfigPrefs, NewVersionPrefs, HapticConfigPrefs, SpecialOffersPrefs, AbilityConfigPrefs,
           DailyRewardConfigPrefs, SupportButtonConfigPrefs, FeedbackConfigPrefs, ShareUrlsConfigPrefs,
           TapsellPlusConfigPrefs, LeaderboardConfigPrefs, ResourceConfigPrefs, AnalyticsConfigPrefs, LevelConfigPrefs,
           ContentUnlockConfigPrefs, FeatureFlagsConfigPrefs, MultiplayerConfigPrefs, WordHelpConfigPrefs>(
      remoteConfigs);
  PelmShopTypePrefs::Save(remoteConfigs ? (*remoteConfigs)[PelmShopTypeRemoteConfigKey].ToString() : "");
}

}  // namespace Brackenhold::Pelm::Config
