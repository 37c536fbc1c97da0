#include "backend/data/config/config_fill.h"

#include <array>
#include <utility>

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
#include "engine/storage/prefs.h"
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

std::size_t StoredSize(const ConfigKey& key) {
  const Prefs::Value* stored = Prefs::Find(PrefsKey(key.name));
  const std::string* copy = stored ? std::get_if<std::string>(stored) : nullptr;
  return copy ? copy->size() : 0;
}

/// A model whose stored copy was made from the same entry is left as it is: the usual start gets the answer the
/// last one got, and making the shop's catalogue again takes a good part of a frame. Reads the model and gives how its
/// text is written, or nothing for one left as it is, and counts the JSON read in `bytes`.
template <class Model, const ConfigKey& Key>
StagedFill::Write Read(const Json* remoteConfigs, const FillRecord& record, std::size_t& bytes) {
  const Json* entry = remoteConfigs ? &(*remoteConfigs)[Key.name] : nullptr;
  std::string source = entry ? entry->Dump() : "";
  bytes += source.size() + StoredSize(Key);
  if (record.Holds(Key, source)) return {};
  Model model = entry ? SafeDeserializeConfig<Model>(*entry, Key) : Model();
  return [model = std::move(model), source = std::move(source)](std::size_t& written) mutable -> StagedFill::Put {
    std::string text = ToJsonText(model);
    written += text.size();
    std::string digest = FillRecord::DigestOf(source, text);
    return [model = std::move(model), text = std::move(text), digest = std::move(digest)](FillRecord& made) mutable {
      ConfigCache<Model, Key>::Save(std::move(model), text);
      made.Note(Key, std::move(digest));
    };
  };
}

using Reader = StagedFill::Write (*)(const Json*, const FillRecord&, std::size_t&);

template <class Model, const ConfigKey& Key>
constexpr Reader ReaderOf(const ConfigCache<Model, Key>* /*cache*/) {
  return &Read<Model, Key>;
}

template <class... Caches>
struct Models {
  static constexpr std::array<Reader, sizeof...(Caches)> kReaders{ReaderOf(static_cast<const Caches*>(nullptr))...};

  static void Load() { (Caches::CurrentInstance(), ...); }
};

/// The shop's catalogue first, the largest by far, so that a fill made in steps reads it in a step of its own and
/// writes its text in the next.
using AllModels =
    Models<ShopConfigPrefs, AdsConfigPrefs, EconomyPrefs, NotificationPrefs, MediationConfigPrefs, AuthConfigPrefs,
           CloudSyncConfigPrefs, NewVersionPrefs, HapticConfigPrefs, SpecialOffersPrefs, AbilityConfigPrefs,
           DailyRewardConfigPrefs, SupportButtonConfigPrefs, FeedbackConfigPrefs, ShareUrlsConfigPrefs,
           TapsellPlusConfigPrefs, LeaderboardConfigPrefs, ResourceConfigPrefs, AnalyticsConfigPrefs, LevelConfigPrefs,
           ContentUnlockConfigPrefs, FeatureFlagsConfigPrefs, MultiplayerConfigPrefs, WordHelpConfigPrefs>;

std::optional<Json> CopyOf(const Json* object) { return object ? std::optional<Json>(*object) : std::nullopt; }

const Json* Of(const std::optional<Json>& object) { return object ? &*object : nullptr; }

}  // namespace

void FillModels(const Json* remoteConfigs, const Json* exchangeRates) {
  StagedFill(remoteConfigs, exchangeRates).PutInPlace();
}

StagedFill::StagedFill(const Json* remoteConfigs, const Json* exchangeRates)
    : _remoteConfigs(CopyOf(remoteConfigs)), _exchangeRates(CopyOf(exchangeRates)), _record(FillRecord::Load()) {}

bool StagedFill::MakeSome() {
  constexpr std::size_t kModels = AllModels::kReaders.size();
  std::size_t bytes = 0;
  if (_unwritten) _puts.push_back(std::exchange(_unwritten, {})(bytes));
  while (_made < kModels && bytes < kBytesAStep) {
    Write write = AllModels::kReaders[_made++](Of(_remoteConfigs), _record, bytes);
    if (!write) continue;
    // The shop's catalogue, read first, is written in a step of its own.
    if (_made == 1) {
      _unwritten = std::move(write);
      break;
    }
    _puts.push_back(write(bytes));
  }
  return _made < kModels || _unwritten;
}

void StagedFill::PutInPlace() {
  while (MakeSome()) {
  }
  if (!_remoteConfigs && !*noPrecachedConfigWarningLogged) {
    MyDebug::LogWarning("No precached remote config available, using default class values for all configs");
  }
  *noPrecachedConfigWarningLogged = !_remoteConfigs;

  const Json rates = _exchangeRates.value_or(Json());
  ExchangeRatesPrefs::Save(_remoteConfigs ? SafeDeserializeConfig<ExchangeRates>(rates, ExchangeRatesRemoteConfigKey)
                                          : ExchangeRates());
  for (const auto& put : std::exchange(_puts, {})) put(_record);
  _record.Store();
  PelmShopTypePrefs::Save(_remoteConfigs ? (*_remoteConfigs)[PelmShopTypeRemoteConfigKey].ToString() : "");
}

void LoadStoredModels() { AllModels::Load(); }

}  // namespace Brackenhold::Pelm::Config
