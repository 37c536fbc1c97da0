// The client of the backend's remote-configuration route: it sends the player's properties and keeps the answer.
#pragma once

#include <optional>

#include "backend/core/user/user_info.h"
#include "engine/core/event.h"
#include "engine/core/json_tree.h"
#include "engine/core/per_run.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::RemoteConfig {

/// At the end of every fetch that `FetchConfig` started; true on success.
inline PerRun<Event<bool>> OnServerAnswer;
inline PerRun<Event<>> OnSuccessfulFetch;

/// Starts a fetch, unless one is running. `extraProperties` is an object of the caller's own properties.
void FetchConfig(Json extraProperties = {});
/// The fetch itself. It fails with a `PelmException`, and the earlier answer then stays.
Task<> FetchRemoteConfig();

bool IsFetching();
/// Whether the last fetch of this run succeeded.
bool IsFetchedAndReady();

/// The device's properties, then the player's custom ones, then the caller's; a later one wins.
Json GetPlayerProperties();

// Objects of the last answer, which may be an earlier run's; null when it has none. Good until the next fetch ends
// or an experiment begins.
const Json* UserDefinedConfigs();
const Json* ExchangeRates();
const Json* UserInfo();

/// The player as the last fetch of this run described them.
const std::optional<Core::UserInfo>& RemoteConfigUserInfo();

}  // namespace Brackenhold::Pelm::RemoteConfig
