#include "backend/data/remote_config/remote_config_prefs.h"

#include <optional>

#include "backend/core/user/user_prefs.h"
#include "engine/core/per_run.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Pelm::RemoteConfig::RemoteConfigPrefs {
namespace {

/// Read from the store at its first use, unless an answer came first: the answer of a start replaces the stored one
/// unread, which is a large text.
PerRun<std::optional<Json>> cached;

Json ReadStored() {
  Json stored = Json::TryParse(Prefs::GetString(CacheKey())).value_or(Json());
  return stored.IsObject() ? std::move(stored) : Json::Object();
}

}  // namespace

std::string PrefsPrefix() { return Core::UserPrefs::GetKeysPrefix() + "remoteconfig_"; }

std::string CacheKey() { return PrefsPrefix() + "latest_remote_config_data"; }

const Json& CachedRemoteConfigData() {
  if (!*cached) *cached = ReadStored();
  return **cached;
}

void SetCachedRemoteConfigData(Json answer) {
  Prefs::SetString(CacheKey(), answer.Dump());
  *cached = std::move(answer);
}

}  // namespace Brackenhold::Pelm::RemoteConfig::RemoteConfigPrefs
