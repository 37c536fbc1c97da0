// What analytics keeps in the preference store. The logger, the providers and many gates read it.
#pragma once

#include <string>
#include <string_view>

#include "foundation/analytics/constants.h"
#include "foundation/build_data/store.h"

namespace Brackenhold::inline Foundation::AnalyticsPrefs {

bool UserDebugMode();
void SetUserDebugMode(bool isOn);

/// The runs that reached the start of analytics: 1 in the first.
int SessionCount();
void SetSessionCount(int count);

BrackenholdErrorSeverity SavedLogLevel();
void SetSavedLogLevel(BrackenholdErrorSeverity level);

/// The version and the build number of the first session.
std::string InstallationVersion();
std::string InstallationBuild();
void SetInstallation(std::string_view version, std::string_view build);
std::string RecordedBuildNumber();

bool GDPRConsent();
void SetGDPRConsent(bool consent);

/// Overrides the build's store unless it is `Unknown`.
Foundation::Store Store();
void SetStore(Foundation::Store store);

std::string CustomUserId();
void SetCustomUserId(std::string_view id);

}  // namespace Brackenhold::inline Foundation::AnalyticsPrefs
