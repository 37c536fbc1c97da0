// The hidden debug mode of the settings screen.
#pragma once

#include <string_view>

#include "engine/storage/prefs.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::App {

inline constexpr std::string_view kDebugModeKey = "DebugMode";

inline bool IsDebugMode() { return AnalyticsPrefs::UserDebugMode() || Prefs::GetInt(kDebugModeKey) == 1; }

/// Modules that read the log level or the user-debug flag only when they start follow at the next start.
inline void SetDebugMode(bool on) {
  Prefs::SetInt(kDebugModeKey, on ? 1 : 0);
  MyDebug::SetLogLevel(on ? MyDebug::Severity::DebugSeverity : MyDebug::Severity::InfoSeverity);
  AnalyticsPrefs::SetUserDebugMode(on);
}

}  // namespace Brackenhold::App
