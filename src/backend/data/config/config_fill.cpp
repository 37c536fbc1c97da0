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
#include "backend/data/config/fill_record.h"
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
    if (entry.IsString()) return Detail::ReadModel<Model>(Json::Parse(entry.ToString()), key.fill);
    return Detail::ReadModel<Model>(entry, key.fill);
  } catch (const JsonError& error) {
    MyDebug::LogWarning("Failed to parse {}: {}", key.label, error.what());
    return {};
  }
}

/// A model whose stored copy was made from the same entry is left as it is: the usual start gets the answer the
/// last one got, and making the shop's catalogue again takes a good part of a frame.
template <class Model, const ConfigKey& Key>
void Fill(ConfigCache<Model, Key> cache, const Json* remoteConfigs, FillRecord& record) {
  const Json* entry = remoteConfigs ? &(*remoteConfigs)[Key.name] : nullptr;
  const std::string source = entry ? entry->Dump() : "";
  if (record.Holds(Key, source)) return;
  cache.Save(entry ? SafeDeserializeConfig<Model>(*entry, Key) : Model());
  record.Note(Key, source);
}

template <class... Caches>
struct Models {
  static void Fill(const Json* remoteConfigs) {
    FillRecord record = FillRecord::Load();
    (Config::Fill(Caches(), remoteConfigs, record), ...);
    record.Store();
  }

  static void Load() { (Caches::CurrentInstance(), ...); }
};

using AllModels =
    Models<AdsConfigPrefs, EconomyPrefs, ShopConfigPrefs, NotificationPrefs, MediationConfigPrefs, AuthConfigPrefs,
           CloudSyncConfigPrefs, NewVersionPrefs, HapticConfigPrefs, SpecialOffersPrefs, AbilityConfigPrefs,
           DailyRewardConfigPrefs, SupportButtonConfigPrefs, FeedbackConfigPrefs, ShareUrlsConfigPrefs,
           TapsellPlusConfigPrefs, LeaderboardConfigPrefs, ResourceConfigPrefs, AnalyticsConfigPrefs, LevelConfigPrefs,
           ContentUnlockConfigPrefs, FeatureFlagsConfigPrefs, MultiplayerConfigPrefs, WordHelpConfigPrefs>;

}  // namespace

void FillModels(const Json* remoteConfigs, const Json* exchangeRates) {
  if (!remoteConfigs && !*noPrecachedConfigWarningLogged) {
    MyDebug::LogWarning("No precached remote config available, using default class values for all configs");
  }
  *noPrecachedConfigWarningLogged = !remoteConfigs;

  const Json rates = exchangeRates ? *exchangeRates : Json();
  ExchangeRatesPrefs::Save(remoteConfigs ? SafeDeserializeConfig<ExchangeRates>(rates, ExchangeRatesRemoteConfigKey)
                                         : ExchangeRates());
  AllModels::Fill(remoteConfigs);
  PelmShopTypePrefs::Save(remoteConfigs ? (*remoteConfigs)[PelmShopTypeRemoteConfigKey].ToString() : "");
}

void LoadStoredModels() { AllModels::Load(); }

}  // namespace Brackenhold::Pelm::Config
