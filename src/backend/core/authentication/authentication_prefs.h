// The identity the player chose, kept across runs: its kind, the external token per kind and the cached player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/core/authentication/services/auth_type.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Core::Authentication::AuthenticationPrefs {

inline constexpr std::string_view kPrefix = "BH_Authentication_";

Services::AuthType IdentityType();
void SetIdentityType(Services::AuthType type);

/// Empty when absent.
std::string GetExternalToken(Services::AuthType type);
/// No token clears the entry.
void SetExternalToken(Services::AuthType type, const std::optional<std::string>& token);

/// JSON text; "null" once cleared.
void SetCachedPlayer(const std::string& json);
/// None when nothing, or no object, is stored.
std::optional<Json> CachedPlayerJObject();

/// The device's id until a player was cached.
std::string CachedPlayerId();
void SetCachedPlayerId(const std::string& id);

std::int64_t LastNotificationReadDate();
void SetLastNotificationReadDate(std::int64_t date);

}  // namespace Brackenhold::Pelm::Core::Authentication::AuthenticationPrefs
