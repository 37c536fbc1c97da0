/*
 * Stores the identity choice as engine preferences under one shared prefix, so that it survives a
 * restart. Each write goes straight to the preference store and each read comes from it, with no
 * copy held here. A missing or malformed entry reads as a plain default instead of an error.
 * External tokens get one entry per kind, while the other values have a single entry each.
 */
#include "backend/core/authentication/authentication_prefs.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "platform/device.h"

namespace Brackenhold::Pelm::Core::Authentication::AuthenticationPrefs {
namespace {

constexpr std::string_view kIdentityTypeKey = "BH_Authentication_IdentityType";
constexpr std::string_view kCachedPlayerKey = "BH_Authentication_CachedPlayer";
constexpr std::string_view kPlayerIdKey = "BH_Authentication_PlayerId";
constexpr std::string_view kLastNotificationReadDateKey = "BH_Authentication_LastNotificationReadDate";

// The kind's name is part of the key: Google gives "BH_Authentication_AuthToken_Google". Renaming
// an enumerator would leave the tokens already stored under the old name unread.
std::string TokenKey(Services::AuthType type) { return fmt::format("{}{}_{}", kPrefix, "AuthToken", type); }

}  // namespace

Services::AuthType IdentityType() {
  // A number that names no kind of identity reads as none, as text that is no number does.
  const auto stored = static_cast<Services::AuthType>(Prefs::GetInt(kIdentityTypeKey, 0));
  const auto types = EnumValues<Services::AuthType>();
  // A stored 4 is in the list and gives Apple, while a stored 9 is not and gives Anonymous.
  return std::ranges::find(types, stored) != types.end() ? stored : Services::AuthType::Anonymous;
}

void SetIdentityType(Services::AuthType type) { Prefs::SetInt(kIdentityTypeKey, static_cast<int>(type)); }

std::string GetExternalToken(Services::AuthType type) { return Prefs::GetString(TokenKey(type)); }

void SetExternalToken(Services::AuthType type, const std::optional<std::string>& token) {
  if (token) {
    Prefs::SetString(TokenKey(type), *token);
  } else {
    Prefs::DeleteKey(TokenKey(type));
  }
}

void SetCachedPlayer(const std::string& json) { Prefs::SetString(kCachedPlayerKey, json); }

std::optional<Json> CachedPlayerJObject() {
  const std::optional<Json> stored = Json::TryParse(Prefs::GetString(kCachedPlayerKey));
  // The text "null" is valid JSON but no object, so a cleared entry ends here as a missing one
  // does.
  if (!stored || !stored->IsObject()) return std::nullopt;
  return stored;
}

std::string CachedPlayerId() { return Prefs::GetString(kPlayerIdKey, Platform::Device().uniqueId); }
void SetCachedPlayerId(const std::string& id) { Prefs::SetString(kPlayerIdKey, id); }

// Kept as decimal text, which holds the whole 64-bit range. A missing or unreadable entry gives 0,
// which is older than any positive date.
std::int64_t LastNotificationReadDate() {
  return Text::ParseInt64(Prefs::GetString(kLastNotificationReadDateKey, "0")).value_or(0);
}

void SetLastNotificationReadDate(std::int64_t date) {
  Prefs::SetString(kLastNotificationReadDateKey, std::to_string(date));
}

}  // namespace Brackenhold::Pelm::Core::Authentication::AuthenticationPrefs
