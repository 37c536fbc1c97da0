// What advertising keeps in the preference store.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/prefs.h"

namespace Brackenhold::Ads::AdsPrefs {

inline constexpr std::string_view kIsAdPurchasedKey = "IsAdPurchased";
/// The key's older wording stays: remote configuration's player properties read it.
inline constexpr std::string_view kInterstitialWatchCountKey = "InterstitialShowedCount";
inline constexpr std::string_view kPreferredMediationsKey = "BH_Ads_PreferredMediations";
inline constexpr std::string_view kPreferredMediationKey = "BH_Ads_PreferredMediation";
inline constexpr std::string_view kPreferredBannerKey = "BH_Ads_PreferredBannerMediation";
inline constexpr std::string_view kPreferredInterstitialKey = "BH_Ads_PreferredInterstitialMediation";
inline constexpr std::string_view kPreferredRewardedKey = "BH_Ads_PreferredRewardedMediation";
inline constexpr std::string_view kPreferredNativeKey = "BH_Ads_PreferredNativeMediation";
inline constexpr std::string_view kDebugMediationKey = "BH_Ads_DebugMediation";

/// The player has had interstitials and banners removed.
inline bool IsAdPurchased() { return Prefs::GetInt(kIsAdPurchasedKey) == 1; }
inline void SetIsAdPurchased(bool purchased) { Prefs::SetInt(kIsAdPurchasedKey, purchased ? 1 : 0); }
/// Interstitials closed so far.
inline int InterstitialWatchCount() { return Prefs::GetInt(kInterstitialWatchCountKey); }
inline void SetInterstitialWatchCount(int count) { Prefs::SetInt(kInterstitialWatchCountKey, count); }

/// The older single-name form of the preference.
inline std::string PreferredMediation() { return Prefs::GetString(kPreferredMediationKey); }
/// Adapter names in preference order. An unreadable entry is logged and reads as none; an empty one falls back to the
/// older single name.
std::vector<std::string> PreferredMediations();
void SetPreferredMediations(const std::vector<std::string>& names);

inline std::string PreferredBanner() { return Prefs::GetString(kPreferredBannerKey); }
inline std::string PreferredInterstitial() { return Prefs::GetString(kPreferredInterstitialKey); }
inline std::string PreferredRewarded() { return Prefs::GetString(kPreferredRewardedKey); }
inline std::string PreferredNative() { return Prefs::GetString(kPreferredNativeKey); }
inline void SetPreferredBanner(std::string_view name) { Prefs::SetString(kPreferredBannerKey, name); }
inline void SetPreferredInterstitial(std::string_view name) { Prefs::SetString(kPreferredInterstitialKey, name); }
inline void SetPreferredRewarded(std::string_view name) { Prefs::SetString(kPreferredRewardedKey, name); }
inline void SetPreferredNative(std::string_view name) { Prefs::SetString(kPreferredNativeKey, name); }

/// The one adapter that the debug menu forces while user-debug mode is on.
inline std::string DebugMediation() { return Prefs::GetString(kDebugMediationKey); }
inline void SetDebugMediation(std::string_view name) { Prefs::SetString(kDebugMediationKey, name); }

/// How often the adapter has started on this device; nothing for an empty name.
int GetInitializationCount(std::string_view name);
void IncrementInitializationCount(std::string_view name);

}  // namespace Brackenhold::Ads::AdsPrefs
