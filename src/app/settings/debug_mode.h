// The hidden debug mode of the settings screen.
#pragma once

#include <string_view>

#include "engine/storage/prefs.h"
#include "foundation/analytics/analytics_prefs.h"

namespace Brackenhold::App {

inline constexpr std::string_view kDebugModeKey = "DebugMode";

inline bool IsDebugMode() { return AnalyticsPrefs::UserDebugMode() || Prefs::GetInt(kDebugModeKey) == 1; }

}  // namespace Brackenhold::App
