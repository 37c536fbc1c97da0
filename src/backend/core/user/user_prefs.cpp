/*
 * Resolves the backend's settings and keeps the player's state on the device. The key prefix,
 * tokens, player record and clock offset are held in one in-memory cache; the other stored values
 * are read from the preference store at each call. Setters of cached values write both places, so
 * memory and store stay in step. The prefix holds the app id as it was when the cache was loaded,
 * and a later change of that id reaches the keys only through `ResetSetInMemoryCache`.
 */
#include "backend/core/user/user_prefs.h"

#include "backend/core/tokens/jwt_utils.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "engine/storage/settings.h"

namespace Brackenhold::Pelm::Core::UserPrefs {
namespace {

// Used without the prefix, so all app ids on a device share one clock offset.
constexpr std::string_view kDeviceOffsetKey = "BH_device_offset";
constexpr std::string_view kTokenDataName = "token_data";
constexpr std::string_view kUserInfoName = "player_info";
constexpr int kDefaultRequestTimeout = 10;

struct Cache {
  std::string prefix;
  std::optional<Core::TokenData> tokens;
  Core::UserInfo player;
  std::int64_t deviceTimeOffset = 0;
};

// Must not call `Key` or the functions built on it: they read the cache that this is still
// filling. The prefix therefore comes first, and `stored` uses it directly. With app id "abc", the
// tokens are read from "BH_pelm_abc_token_data". Unreadable text gives no tokens, an empty player
// or an offset of 0.
Cache Load() {
  Cache loaded{.prefix = "BH_pelm_" + AppID() + "_"};
  const auto stored = [&](std::string_view name) { return Prefs::GetString(loaded.prefix + std::string(name)); };
  loaded.tokens = TryFromJsonText<Core::TokenData>(stored(kTokenDataName));
  loaded.player = TryFromJsonText<Core::UserInfo>(stored(kUserInfoName)).value_or(Core::UserInfo{});
  loaded.deviceTimeOffset = Text::ParseInt64(Prefs::GetString(kDeviceOffsetKey)).value_or(0);
  return loaded;
}

PerRun<Cache> cache{Load};

const Json& SDKSettings() { return Settings::Section("backend")["SDKSettings"]; }
std::string Demo(std::string_view name) { return Settings::Section("backend")[name].ToString(); }

std::string Configured(std::string_view setting, std::string_view fallbackKey, std::string_view demoSetting) {
  const std::string value = SDKSettings()[setting].ToString();
  return value.empty() ? Prefs::GetString(fallbackKey, Demo(demoSetting)) : value;
}

std::string Key(std::string_view name) { return cache->prefix + std::string(name); }

}  // namespace

std::string AppID() { return Configured("appID", "BH_pelm_app_id", "demoAppID"); }
std::string SDKToken() { return Configured("sdkToken", "BH_pelm_sdk_token", "demoSdkToken"); }
// Compares the resolved values, so one match is enough, even where the settings name the demo
// value themselves.
bool UsesDemoValues() { return AppID() == Demo("demoAppID") || SDKToken() == Demo("demoSdkToken"); }
int RequestTimeout() { return SDKSettings()["requestTimeout"].AsInt().value_or(kDefaultRequestTimeout); }
bool DeepLinkActivated() { return SDKSettings()["deepLinkEnabled"].AsBool().value_or(false); }

const std::string& GetKeysPrefix() { return cache->prefix; }
std::string TokenDataKey() { return Key(kTokenDataName); }
std::string UserInfoKey() { return Key(kUserInfoName); }
std::string PlayerInfoSyncKey() { return Key("player_info_synced"); }

const std::optional<Core::TokenData>& TokenData() { return cache->tokens; }

void SetTokenData(std::optional<Core::TokenData> tokens) {
  // The text is made before the move below empties `tokens`. Clearing the tokens also writes a
  // text; the key is not deleted.
  Prefs::SetString(TokenDataKey(), ToJsonText(tokens));
  Prefs::Flush();
  cache->tokens = std::move(tokens);
  // Comes after the new tokens are in place, so that whatever is worked out again starts from
  // them.
  JwtUtils::InvalidateTokenCache();
}

const Core::UserInfo& UserInfoInstance() { return cache->player; }

void SetUserInfo(Core::UserInfo player) {
  Prefs::SetString(UserInfoKey(), ToJsonText(player));
  cache->player = std::move(player);
}

std::optional<PlayerInfoSyncRecord> PlayerInfoSynced() {
  return TryFromJsonText<PlayerInfoSyncRecord>(Prefs::GetString(PlayerInfoSyncKey()));
}

void SetPlayerInfoSynced(const std::optional<PlayerInfoSyncRecord>& record) {
  record ? Prefs::SetString(PlayerInfoSyncKey(), ToJsonText(*record)) : Prefs::DeleteKey(PlayerInfoSyncKey());
}

Json InternalProperties() {
  const Json stored = Json::TryParse(Prefs::GetString(Key("internal_properties"))).value_or(Json());
  // Callers can rely on an object: a stored "[1]" parses, but still gives an empty object.
  return stored.IsObject() ? stored : Json::Object();
}

void SetInternalProperties(const Json& properties) { Prefs::SetString(Key("internal_properties"), properties.Dump()); }

Json KeptZoneNames() {
  const Json stored = Json::TryParse(Prefs::GetString(Key("zone_names"))).value_or(Json());
  return stored.IsObject() ? stored : Json::Object();
}

void SetKeptZoneNames(const Json& names) { Prefs::SetString(Key("zone_names"), names.Dump()); }

std::int64_t DeviceTimeOffset() { return cache->deviceTimeOffset; }

void SetDeviceTimeOffset(std::int64_t seconds) {
  cache->deviceTimeOffset = seconds;
  Prefs::SetString(kDeviceOffsetKey, std::to_string(seconds));
}

// Assigns into the existing cache, which keeps the references handed out earlier good.
void ResetSetInMemoryCache() {
  *cache = Load();
  JwtUtils::InvalidateTokenCache();
}

}  // namespace Brackenhold::Pelm::Core::UserPrefs
