// What the backend client is configured with, and what it keeps on the device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/core/tokens/token_data.h"
#include "backend/core/user/player_info_sync.h"
#include "backend/core/user/user_info.h"

namespace Brackenhold::Pelm::Core::UserPrefs {

// From "SDKSettings" in the backend settings; an empty one falls back to a stored value, then to the demo value.
std::string AppID();
std::string SDKToken();
bool UsesDemoValues();
/// Seconds.
int RequestTimeout();
bool DeepLinkActivated();

/// Every module keeps its own keys under it.
const std::string& GetKeysPrefix();
std::string TokenDataKey();
std::string UserInfoKey();
std::string PlayerInfoSyncKey();

/// These two come from memory. The references stay good for the run, and show every later write.
const std::optional<Core::TokenData>& TokenData();
void SetTokenData(std::optional<Core::TokenData> tokens);
/// Empty until the first fetch.
const Core::UserInfo& UserInfoInstance();
void SetUserInfo(Core::UserInfo player);

std::optional<PlayerInfoSyncRecord> PlayerInfoSynced();
void SetPlayerInfoSynced(const std::optional<PlayerInfoSyncRecord>& record);

/// The internal properties as they were last sent; an object.
Json InternalProperties();
void SetInternalProperties(const Json& properties);

/// The time zone's names as last asked of the time zone library, with the zone and the data they came from; an object.
Json KeptZoneNames();
void SetKeptZoneNames(const Json& names);

/// Seconds to add to the device's clock to get the server's.
std::int64_t DeviceTimeOffset();
void SetDeviceTimeOffset(std::int64_t seconds);

/// Reads everything from the preference store again.
void ResetSetInMemoryCache();

}  // namespace Brackenhold::Pelm::Core::UserPrefs
