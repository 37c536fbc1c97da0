// What advertising keeps in the preference store.
#pragma once

#include <string_view>

#include "engine/storage/prefs.h"

namespace Brackenhold::Ads::AdsPrefs {

inline constexpr std::string_view kIsAdPurchasedKey = "IsAdPurchased";
inline constexpr std::string_view kInterstitialWatchCountKey = "InterstitialShowedCount";

/// The player has had interstitials and banners removed.
inline bool IsAdPurchased() { return Prefs::GetInt(kIsAdPurchasedKey) == 1; }
inline int InterstitialWatchCount() { return Prefs::GetInt(kInterstitialWatchCountKey); }

}  // namespace Brackenhold::Ads::AdsPrefs
