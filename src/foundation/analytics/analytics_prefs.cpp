/*
 * Maps each analytics setting to one key of the preference store. Nothing is cached: a getter
 * reads the store and a setter writes it, so a change is seen by the next reader. Booleans and
 * enums are kept as integers.
 */
#include "foundation/analytics/analytics_prefs.h"

#include "engine/storage/prefs.h"

namespace Brackenhold::inline Foundation::AnalyticsPrefs {
namespace {

// These keys name data already on players' devices. Renaming one makes its old value unreachable:
// a new session key, for instance, would make the next run look like the first.
constexpr std::string_view kUserDebugMode = "BH_Analytics_UserDebugMode";
constexpr std::string_view kSessionCount = "BH_Analytics_SessionCount";
constexpr std::string_view kSavedLogLevel = "BH_Analytics_SavedLogLevel";
constexpr std::string_view kInstallationVersion = "BH_Analytics_InstallationVersion";
constexpr std::string_view kInstallationBuild = "BH_Analytics_InstallationBuild";
constexpr std::string_view kRecordedBuildNumber = "BH_Analytics_RecordedBuildNumber";
constexpr std::string_view kGdprConsent = "BH_Analytics_GDPRConsent";
constexpr std::string_view kStore = "BH_Analytics_Store";
constexpr std::string_view kCustomUserId = "BH_Analytics_CustomUserId";

// Stores the enumerator's number, not its name. `WarningSeverity` is kept as 3, so inserting an
// enumerator before it would change what a stored 3 means. The number is cast back without a range
// check.
template <class Enum>
Enum GetEnum(std::string_view key, Enum fallback) {
  return static_cast<Enum>(Prefs::GetInt(key, static_cast<int>(fallback)));
}

}  // namespace

bool UserDebugMode() { return Prefs::GetInt(kUserDebugMode) == 1; }
void SetUserDebugMode(bool isOn) { Prefs::SetInt(kUserDebugMode, isOn); }

int SessionCount() { return Prefs::GetInt(kSessionCount); }
void SetSessionCount(int count) { Prefs::SetInt(kSessionCount, count); }

BrackenholdErrorSeverity SavedLogLevel() { return GetEnum(kSavedLogLevel, BrackenholdErrorSeverity::InfoSeverity); }
void SetSavedLogLevel(BrackenholdErrorSeverity level) { Prefs::SetInt(kSavedLogLevel, static_cast<int>(level)); }

std::string InstallationVersion() { return Prefs::GetString(kInstallationVersion); }
std::string InstallationBuild() { return Prefs::GetString(kInstallationBuild); }
// Both values belong to the same session; `AnalyticsManager` writes them only while the session
// count is below 1.
void SetInstallation(std::string_view version, std::string_view build) {
  Prefs::SetString(kInstallationVersion, version);
  Prefs::SetString(kInstallationBuild, build);
}
std::string RecordedBuildNumber() { return Prefs::GetString(kRecordedBuildNumber); }

// The fallback is 1, so consent counts as given until `SetGDPRConsent(false)` stores 0.
bool GDPRConsent() { return Prefs::GetInt(kGdprConsent, 1) == 1; }
void SetGDPRConsent(bool consent) { Prefs::SetInt(kGdprConsent, consent); }

// In this namespace the function hides the enum of the same name, hence the qualified
// `Foundation::Store`.
Foundation::Store Store() { return GetEnum(kStore, Foundation::Store::Unknown); }
void SetStore(Foundation::Store store) { Prefs::SetInt(kStore, static_cast<int>(store)); }

std::string CustomUserId() { return Prefs::GetString(kCustomUserId); }
void SetCustomUserId(std::string_view id) { Prefs::SetString(kCustomUserId, id); }

}  // namespace Brackenhold::inline Foundation::AnalyticsPrefs
