// Which links an ad may open: web and store links always, deep links into apps while allowed, never the device's own.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Brackenhold::Ads::House::AdLinkPolicy {

inline constexpr std::array<std::string_view, 5> WebAndStoreSchemes{"http", "https", "market", "itms-apps",
                                                                    "itms-appss"};
inline constexpr std::array<std::string_view, 16> DeviceSchemes{
    "javascript", "vbscript", "data", "file",  "content", "intent", "android-app", "about",
    "blob",       "tel",      "sms",  "smsto", "mms",     "mmsto",  "mailto",      "wtai"};
inline constexpr bool DefaultAppLinksAllowed = true;

/// The trimmed link when it may open, else none.
std::optional<std::string> Sanitize(std::optional<std::string_view> url);
bool IsAllowed(std::optional<std::string_view> url);

bool AppLinksAllowed();
void SetAppLinksAllowed(bool allowed);
/// Main thread only, like every static of the client.
void ResetStatics();

}  // namespace Brackenhold::Ads::House::AdLinkPolicy
