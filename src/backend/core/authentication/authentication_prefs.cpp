#include "backend/core/authentication/authentication_prefs.h"

#include <fmt/format.h>

#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "platform/device.h"

namespace Brackenhold::Pelm::Core::Authentication::AuthenticationPrefs {
namespace {

std::string Key(std::string_view name) { return std::string(kPrefix) + std::string(name); }
std::string TokenKey(Services::AuthType type) { return fmt::format("{}{}_{}", kPrefix, "AuthToken", type); }

}  // namespace

Services::AuthType IdentityType() { return static_cast<Services::AuthType>(Prefs::GetInt(Key("IdentityType"), 0)); }

void SetIdentityType(Services::AuthType type) { Prefs::SetInt(Key("IdentityType"), static_cast<int>(type)); }

std::string GetExternalToken(Services::AuthType type) { return Prefs::GetString(TokenKey(type)); }

void SetExternalToken(Services::AuthType type, const std::optional<std::string>& token) {
  if (token) {
    Prefs::SetString(TokenKey(type), *token);
  } else {
    Prefs::DeleteKey(TokenKey(type));
  }
}

void SetCachedPlayer(const std::string& json) { Prefs::SetString(Key("CachedPlayer"), json); }

std::optional<Json> CachedPlayerJObject() {
  const std::optional<Json> stored = Json::TryParse(Prefs::GetString(Key("CachedPlayer")));
  if (!stored || !stored->IsObject()) return std::nullopt;
  return stored;
}

std::string CachedPlayerId() { return Prefs::GetString(Key("PlayerId"), Platform::Device().uniqueId); }
void SetCachedPlayerId(const std::string& id) { Prefs::SetString(Key("PlayerId"), id); }

std::int64_t LastNotificationReadDate() {
  return Text::ParseInt64(Prefs::GetString(Key("LastNotificationReadDate"), "0")).value_or(0);
}

void SetLastNotificationReadDate(std::int64_t date) {
  Prefs::SetString(Key("LastNotificationReadDate"), std::to_string(date));
}

}  // namespace Brackenhold::Pelm::Core::Authentication::AuthenticationPrefs
