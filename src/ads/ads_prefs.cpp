#include "ads/ads_prefs.h"

#include <fmt/format.h>

#include "engine/core/json.h"
#include "engine/core/saturating.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads::AdsPrefs {
namespace {

std::string InitializationKey(std::string_view name) { return fmt::format("Mediation_{}_Initialized", name); }

}  // namespace

std::vector<std::string> PreferredMediations() {
  const std::string stored = Prefs::GetString(kPreferredMediationsKey);
  if (stored.empty()) {
    std::string single = PreferredMediation();
    return single.empty() ? std::vector<std::string>() : std::vector{std::move(single)};
  }
  const std::optional<Json> parsed = Json::TryParse(stored);
  if (!parsed) {
    MyDebug::LogError("Failed to deserialize PreferredMediations from JSON: {}", stored);
    return {};
  }
  return TryFromJson<std::vector<std::string>>(*parsed).value_or(std::vector<std::string>());
}

void SetPreferredMediations(const std::vector<std::string>& names) {
  Prefs::SetString(kPreferredMediationsKey, ToJson(names).Dump());
}

int GetInitializationCount(std::string_view name) { return name.empty() ? 0 : Prefs::GetInt(InitializationKey(name)); }

void IncrementInitializationCount(std::string_view name) {
  if (name.empty()) return;
  Prefs::SetInt(InitializationKey(name), SaturatingAdd(GetInitializationCount(name), 1));
}

}  // namespace Brackenhold::Ads::AdsPrefs
