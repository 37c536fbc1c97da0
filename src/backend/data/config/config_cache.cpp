/*
 * Backs the loads and saves of `ConfigCache` with one string preference for each config key, and
 * logs the texts on their way.
 */
#include "backend/data/config/config_cache.h"

#include "engine/storage/prefs.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::Config {

// The name "economy" gives "BH_RemoteConfig_economy"; changing the prefix or a name leaves the
// copies already on devices unread.
std::string PrefsKey(std::string_view name) { return "BH_RemoteConfig_" + std::string(name); }

std::string Detail::ReadStoredCopy(const ConfigKey& key) {
  std::string text = Prefs::GetString(PrefsKey(key.name));
  MyDebug::Verbose("Stored {}: {}", key.label, text);
  return text;
}

void Detail::WriteStoredCopy(const ConfigKey& key, const std::string& text) {
  MyDebug::Verbose("Storing {}: {}", key.label, text);
  Prefs::SetString(PrefsKey(key.name), text);
}

// Fetches the text again because `Load` has lost its own by the time it catches the error.
void Detail::ReportUnreadableCopy(const ConfigKey& key, const JsonError& error) {
  MyDebug::LogError("Cannot read the stored {} ({}): {}", key.StoredLabel(), error.what(),
                    Prefs::GetString(PrefsKey(key.name)));
}

}  // namespace Brackenhold::Pelm::Config
