// The last answer of the remote-configuration route, kept whole on the device.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/json_tree.h"

namespace Brackenhold::Pelm::RemoteConfig {

inline constexpr std::string_view UserDefinedParentKey = "remote_configs";

namespace RemoteConfigPrefs {

/// The backend client's key prefix and "remoteconfig_": where the keys of remote configuration start.
std::string PrefsPrefix();
std::string CacheKey();

/// Always an object: an empty one when nothing readable is stored. Writing ends all references into it.
const Json& CachedRemoteConfigData();
void SetCachedRemoteConfigData(Json answer);

}  // namespace RemoteConfigPrefs
}  // namespace Brackenhold::Pelm::RemoteConfig
